// The autostart entry: what it starts for awkward program folders (run as the
// desktop runs it, through GIO, and checked with desktop-file-validate), the
// user's switch kept across rewrites, the folder rule, and the two failures.
#include "autostart/autostart.h"
#include "autostart/desktopentry.h"
#include "childprocess.h"
#include "desktoplaunch.h"
#include "safefolder.h"
#include "settings/launchererror.h"
#include "standins.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillfare;

namespace {

// "entry <folder> <program folder>": writes the entry as a start does, with
// XDG_CONFIG_HOME=<folder>; says any error on standard output.
int childMain(const QStringList &args)
{
    // An unknown or missing command gives 2, so it cannot be taken for the 1 of a LauncherError.
    if (args.value(0) != u"entry")
        return 2;
    // Set before the entry is written, because the autostart folder is worked out from this
    // variable.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(args.value(1)));
    try {
        writeStartAtSignIn(args.value(2));
    } catch (const LauncherError &error) {
        // The message goes to standard output, which keeps it apart from the line that the
        // launcher itself writes on standard error; the tests check the two separately.
        std::printf("%s", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

} // namespace

// The entry is written in two ways. Most tests call RunOnStartup in this process, which writes for
// whatever folder it is given; the last two run writeStartAtSignIn in a child, which first judges
// whether the program's folder is safe. The child lets them check its standard error and exit
// code, and puts a time limit on a call that might block.
class TestAutostart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void awkwardFolders_data();
    void awkwardFolders();
    void userSwitchKept_data();
    void userSwitchKept();
    void folderRule();
    void failures_data();
    void failures();
    void entryOnlyForSafePrograms_data();
    void entryOnlyForSafePrograms();
    void pipeAtTheEntry();

private:
    QString readEntry() const;

    // A pointer, because QtTest uses one object for the whole run while each row needs an empty
    // folder of its own: init makes it and cleanup deletes it.
    QTemporaryDir *m_dir = nullptr;
    QByteArray m_oldConfig;
    QByteArray m_oldHome;
};

// QtTest calls this before every test function and every data row. Only the temporary folder
// exists afterwards; "config" below it is not created, so a test can put a file in its place.
void TestAutostart::init()
{
    m_dir = new QTemporaryDir;
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_oldHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", (m_dir->path() + QLatin1String("/config")).toUtf8());
}

// This runs after a failed row too, so a changed HOME or XDG_CONFIG_HOME does not reach the next
// one.
void TestAutostart::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("HOME", m_oldHome);
    delete m_dir;
}

QString TestAutostart::readEntry() const
{
    QFile file(m_dir->path() + QLatin1String("/config/autostart/Quillfare.desktop"));
    // A missing entry reads as empty text, in which no key is found, so the caller's comparisons
    // fail with a clear value.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Folders below a temporary one, where a stand-in "Quillfare" records how it was run.
void TestAutostart::awkwardFolders_data()
{
    // Each folder is put below the scratch folder before use, so "/opt/quillfare" never means the
    // real /opt.
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/quillfare";
    QTest::newRow("trailing slash") << "/opt/quillfare/";
    QTest::newRow("spaces") << "/home/ana/Mis programas/Quill fare";
    QTest::newRow("double quotes") << "/home/ana/\"citas\"";
    QTest::newRow("single quotes") << "/home/ana/it's";
    // The entry must name the folder literally: $HOME and ${x} are part of its name and are not to
    // be replaced by values.
    QTest::newRow("dollar") << "/home/$HOME/${x}";
    QTest::newRow("backquotes") << "/home/`touch x`";
    QTest::newRow("backslashes") << "/home/a\\b\\\\c\\";
    // In an Exec line %f and %U stand for files and addresses and %% for one percent sign, so each
    // % of the path has to be doubled to survive.
    QTest::newRow("percent and field codes") << "/home/100%/%f %U %%";
    QTest::newRow("shell words") << "/tmp/a;b|c&d>e<f*g?h#i(j)~k";
    QTest::newRow("leading blank in a part") << "/tmp/ x";
    QTest::newRow("non-ASCII") << "/home/ñandú/программы";
}

void TestAutostart::awkwardFolders()
{
    QFETCH(QString, folder);
    StandIns recorder(StandIns::Path::LeaveAlone);
    folder.prepend(recorder.scratch());
    QVERIFY(QDir().mkpath(folder));
    // The program is not in the folder yet; it is added only before the launch below. RunOnStartup
    // writes the entry from the path alone.
    RunOnStartup(QStringLiteral("Quillfare"), autostartCommandLine(folder));

    const QString text = readEntry();
    const auto keys = desktopentry::readGroup(text, QStringLiteral("Desktop Entry"));
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Quillfare"));
    // There is to be exactly one slash before the name: both /opt/quillfare and /opt/quillfare/
    // lead to /opt/quillfare/Quillfare.
    QString expected = folder;
    if (!expected.endsWith(u'/'))
        expected += u'/';
    expected += QLatin1String("Quillfare");
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(),
             "desktop-file-validate is missing (scripts/deps.sh installs it)");
    QProcess validate;
    validate.start(validator,
                   {m_dir->path() + QLatin1String("/config/autostart/Quillfare.desktop")});
    QVERIFY(validate.waitForFinished(30000));
    const QByteArray complaints =
        validate.readAllStandardOutput() + validate.readAllStandardError();
    // Exit code 0 is not enough, as the validator may also print remarks about an entry it
    // accepts; those fail the row too.
    QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), complaints.constData());

    recorder.add(QStringLiteral("Quillfare"), folder);
    // This applies to the one row named. Abort leaves the function at the failed comparison, so
    // the row does not go on to wait for a call that cannot come. Should the launch succeed there
    // one day, QtTest reports an unexpected pass.
    QEXPECT_FAIL("percent and field codes",
                 "GLib checks Exec's program before it turns %% into %, so it refuses a program "
                 "whose path holds %",
                 Abort);
    QCOMPARE(
        launchDesktopEntry(m_dir->path() + QLatin1String("/config/autostart/Quillfare.desktop")),
        QString());
    const auto calls = recorder.calls(QStringLiteral("Quillfare"), 5000);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().program, expected);
    // A path split at its blanks would show up here: the part after the first blank would arrive
    // as an argument.
    QCOMPARE(calls.first().arguments, QStringList());
}

// "previous" is the entry found on disk, and the other two columns are the switches expected after
// the rewrite. An empty one means that the key must not be there, as a missing key reads as an
// empty string.
void TestAutostart::userSwitchKept_data()
{
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("gnomeEnabled");
    QTest::newRow("switched off in GNOME")
        << QByteArray("[Desktop Entry]\nType=Application\nName=Quillfare\nExec=old\n"
                      "X-GNOME-Autostart-enabled=false\n")
        << ""
        << "false";
    // The old Exec is to be replaced while Hidden stays, so the user's choice survives a move of
    // the program.
    QTest::newRow("hidden by another desktop")
        << QByteArray("[Desktop Entry]\nHidden=true\nExec=/old/place/Quillfare\n") << "true"
        << "";
    QTest::newRow("switched back on")
        << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n") << ""
        << "true";
    QTest::newRow("switch in another group is not ours")
        << QByteArray("[Desktop Entry]\nName=Q\n[Desktop Action x]\nHidden=true\n") << ""
        << "";
    // Every byte written, the NUL and the control bytes after it included.
    QTest::newRow("not a desktop file") << QByteArrayLiteral("garbage\0\x01\x02") << ""
                                        << "";
}

void TestAutostart::userSwitchKept()
{
    QFETCH(QByteArray, previous);
    QFETCH(QString, hidden);
    QFETCH(QString, gnomeEnabled);
    QDir().mkpath(m_dir->path() + QLatin1String("/config/autostart"));
    QFile file(m_dir->path() + QLatin1String("/config/autostart/Quillfare.desktop"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The count is compared because one row holds a NUL and control bytes, which have to reach the
    // disk in full for the row to test what it says.
    QCOMPARE(file.write(previous), previous.size());
    // Closed first, so that the buffered bytes are on disk when RunOnStartup reads the old entry.
    file.close();

    RunOnStartup(QStringLiteral("Quillfare"), autostartCommandLine(QStringLiteral("/new/place")));
    const auto keys = desktopentry::readGroup(readEntry(), QStringLiteral("Desktop Entry"));
    // readGroup gives the value as it stands in the file, so the quotes around the path are part
    // of what is compared.
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("\"/new/place/Quillfare\""));
    QCOMPARE(keys.value(QStringLiteral("Hidden")), hidden);
    QCOMPARE(keys.value(QStringLiteral("X-GNOME-Autostart-enabled")), gnomeEnabled);
}

void TestAutostart::folderRule()
{
    QCOMPARE(autostartFolder(), m_dir->path() + QLatin1String("/config/autostart"));
    // Unset or relative: the default under HOME.
    qputenv("HOME", m_dir->path().toUtf8());
    // A relative folder is passed over and not resolved against the current one, as the XDG rules
    // ask.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    QCOMPARE(autostartFolder(), m_dir->path() + QLatin1String("/.config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(autostartFolder(), m_dir->path() + QLatin1String("/.config/autostart"));
    // A missing folder is created.
    RunOnStartup(QStringLiteral("Quillfare"), autostartCommandLine(QStringLiteral("/x")));
    // XDG_CONFIG_HOME is still unset here, so the entry goes below HOME, where neither .config nor
    // autostart existed before.
    QVERIFY(QFile::exists(m_dir->path() + QLatin1String("/.config/autostart/Quillfare.desktop")));
}

void TestAutostart::failures_data()
{
    QTest::addColumn<QString>("blocker"); // a file or folder put in the way
    QTest::addColumn<bool>("blockerIsFolder");
    QTest::addColumn<QString>("message");
    // This row and the next fail while the folder is made, and the message names the folder
    // wanted, not the file in the way. In the third the folder is there and only writing the entry
    // fails, which gives the other message.
    QTest::newRow("a file where the folder goes")
        << "config/autostart" << false << "Failed to create key %1/config/autostart";
    QTest::newRow("a file on the way to the folder")
        << "config" << false << "Failed to create key %1/config/autostart";
    QTest::newRow("a folder where the entry goes")
        << "config/autostart/Quillfare.desktop" << true << "Failed to set data for 'Quillfare'";
}

void TestAutostart::failures()
{
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsFolder);
    QFETCH(QString, message);
    const QString path = m_dir->path() + u'/' + blocker;
    if (blockerIsFolder) {
        // This also makes config/autostart above it, so the folder step succeeds and the failure
        // comes from the entry.
        QVERIFY(QDir().mkpath(path));
    } else {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    try {
        RunOnStartup(QStringLiteral("Quillfare"), autostartCommandLine(QStringLiteral("/x")));
        // Reached only when RunOnStartup returned normally; without it a failure that went
        // unnoticed would pass.
        QFAIL("no error raised");
    } catch (const LauncherError &error) {
        // arg() is called only for the messages that hold a %1, since Qt warns when there is no
        // place for the argument.
        QCOMPARE(error.message(),
                 message.contains(QLatin1String("%1")) ? message.arg(m_dir->path()) : message);
    }
}

void TestAutostart::entryOnlyForSafePrograms_data()
{
    QTest::addColumn<bool>("safe");
    QTest::newRow("program no one else can replace") << true;
    QTest::newRow("program under /tmp") << false;
}

// The entry runs as the user at every sign-in: it is written for a program no
// other user could replace, and otherwise left as it was, with one line on
// standard error.
void TestAutostart::entryOnlyForSafePrograms()
{
    QFETCH(bool, safe);
    const QString base = safeBase();
    // Only the safe row needs such a folder. The row under /tmp runs on any machine.
    if (safe && base.isEmpty())
        QSKIP("no folder of this user's that only it and root can change (the home folder)");
    // The second folder is named under /tmp outright and not taken from the system's temporary
    // folder, because the expected message speaks of /tmp. No program is put in either folder, so
    // the decision rests on the path.
    QTemporaryDir programs(safe ? base + QStringLiteral("/.qf-entry-XXXXXX")
                                : QStringLiteral("/tmp/qf-entry-XXXXXX"));
    QVERIFY(programs.isValid());
    const QString config = m_dir->filePath(QStringLiteral("config"));
    const QString entry = config + QStringLiteral("/autostart/Quillfare.desktop");
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    const QByteArray earlier("[Desktop Entry]\nType=Application\nName=Quillfare\n"
                             "Exec=\"/opt/quillfare/Quillfare\"\n");
    writeBytes(entry, earlier);

    const ChildResult result = runChild({QStringLiteral("entry"), config, programs.path()});
    // Leaving the entry alone is no failure of the start: both rows end with 0 and print nothing
    // on standard output.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, QString());
    if (safe) {
        QCOMPARE(result.errors, QString());
        // readEntry finds the child's entry because the child was given the same config folder
        // that init set for this process.
        const auto keys = desktopentry::readGroup(readEntry(), QStringLiteral("Desktop Entry"));
        QCOMPARE(keys.value(QStringLiteral("Exec")),
                 QStringLiteral("\"%1/Quillfare\"").arg(programs.path()));
        return;
    }
    QCOMPARE(readBytes(entry), earlier);
    // One line break means one line. The text is then compared only at its start, so the line may
    // go on after the reason.
    QCOMPARE(result.errors.count(u'\n'), 1);
    QVERIFY2(result.errors.startsWith(
                 QStringLiteral("Quillfare: the autostart entry is left as it is: another user "
                                "could put a program of theirs at %1/Quillfare (/tmp is shared "
                                "with other users)")
                     .arg(programs.path())),
             qPrintable(result.errors));
}

// A named pipe where the entry goes holds up neither the read of the old entry
// nor the write: the start goes on with the error, and the pipe stays as it is.
void TestAutostart::pipeAtTheEntry()
{
    const QString base = safeBase();
    // Under /tmp the entry would be left as it is before the pipe was ever touched, and the test
    // would show nothing. It therefore needs a folder that passes the safety rule.
    if (base.isEmpty())
        QSKIP("no folder of this user's that only it and root can change (the home folder)");
    QTemporaryDir programs(base + QStringLiteral("/.qf-entry-XXXXXX"));
    const QString config = m_dir->filePath(QStringLiteral("config"));
    const QString entry = config + QStringLiteral("/autostart/Quillfare.desktop");
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here, so a plain open of the old entry would hang the start.
    QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);

    QElapsedTimer clock;
    clock.start();
    // runChild gives up on a child after a minute: a blocked open ends there.
    const ChildResult result = runChild({QStringLiteral("entry"), config, programs.path()});
    // The 1 comes from the LauncherError caught in childMain. The message is the same one that a
    // folder in the entry's place gives in failures().
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.output, QStringLiteral("Failed to set data for 'Quillfare'"));
    struct stat info = {};
    // lstat looks at the name itself, so a link put there in place of the pipe would not pass for
    // it.
    QCOMPARE(::lstat(QFile::encodeName(entry).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    // The time is only reported and has no bound of its own.
    qInfo("the start with a pipe at the entry took %lld ms", clock.elapsed());
}

int main(int argc, char *argv[])
{
    // childMain is handed over here because the tests start this same program again for their
    // "entry" command.
    return testOrChild<TestAutostart>(argc, argv, childMain);
}
#include "tst_autostart.moc"
