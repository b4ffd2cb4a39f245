// The recent list in its settings file: loading, saving, and what happens when
// the file cannot be written, when a save is cut short, or when two copies of
// the launcher save at once. Faults run in child processes (this program run
// again with --child) so that limits, privileges and kills hit only them.

#include "childprocess.h"
#include "recent/recentstore.h"
#include "recent/recenttargets.h"
#include "settings/launchererror.h"
#include "testfiles.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace quillfare;

namespace {

// Stores a list for childMain to read, or for the test to read back from it. Parent and child are
// the same program, so both ends use one QDataStream version. A failed QVERIFY returns from this
// helper alone; the caller goes on.
void writeList(const QString &path, const QStringList &list)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    stream << list;
}

// A file that cannot be opened gives an empty list and no error, so a child told to save from a
// missing list file would save an empty recent list.
QStringList readList(const QString &path)
{
    QFile file(path);
    QStringList list;
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream stream(&file);
        stream >> list;
    }
    return list;
}

// Makes `count` distinct entries whose tag tells the lists apart: makeList("a", 2) gives
// "/srv/a/0/xxx…" and "/srv/a/1/xxx…", each ending in 60 x's. The padding makes the file large:
// 3000 entries come to over 200,000 characters, which gives a kill or a rival save time to land
// inside a write.
QStringList makeList(const QString &tag, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("/srv/%1/%2/%3").arg(tag).arg(i).arg(QString(60, u'x'));
    return list;
}

// Uses a new SettingsFile for each call, so no object is carried over from an earlier save or
// load. Loading can also write, when the file lacks something, and a LauncherError passes through
// to the caller.
void loadFrom(const QString &path, QStringList &entries)
{
    SettingsFile file(path);
    loadRecentTargets(file, entries);
}

void saveTo(const QString &path, const QStringList &entries)
{
    SettingsFile file(path);
    saveRecentTargets(file, entries);
}

// The child's side: load or save and report the outcome on stdout.
int childMain(const QStringList &args)
{
    // args holds the operation, the settings path, then the list files. value() gives an empty
    // string for a missing argument, and an unknown operation does nothing and returns 0.
    const QString op = args.value(0);
    SettingsFile file(args.value(1));
    try {
        if (op == u"load") {
            QStringList entries;
            try {
                // On failure the entries loaded so far are written out before the error goes on to
                // the outer catch, so the parent can check both the message and the partial list.
                loadRecentTargets(file, entries);
            } catch (...) {
                writeList(args.value(2), entries);
                throw;
            }
            writeList(args.value(2), entries);
        } else if (op == u"save") {
            // Here the third argument is a list to read; for "load" it is the file the result is
            // written to.
            saveRecentTargets(file, readList(args.value(2)));
        } else if (op == u"loop") { // save two lists in turn, `rounds` times or until killed
            const QStringList lists[2] = {readList(args.value(2)), readList(args.value(3))};
            // A negative count loops until the process is killed. A missing or unreadable count
            // becomes 0 and saves nothing.
            const int rounds = args.value(4).toInt();
            for (int i = 0; rounds < 0 || i < rounds; ++i) {
                // Even rounds save the first list and odd rounds the second; passing the same list
                // file twice makes every save alike.
                saveRecentTargets(file, lists[i % 2]);
                if (i == 0) {
                    // Printed once the first save is complete, so a parent that waits for this
                    // output knows the loop is running. The flush is needed because stdout into a
                    // pipe is buffered and the line would otherwise stay in the child.
                    fputs("saving\n", stdout);
                    fflush(stdout);
                }
            }
        }
    } catch (const LauncherError &error) {
        // The message goes out without a line break or prefix, because unwritable() compares the
        // whole output with the expected text. Exit code 1 stands for a reported error.
        fputs(error.message().toUtf8().constData(), stdout);
        return 1;
    }
    return 0;
}

// Whether a stopped process is in the middle of saving `path`: it holds a file
// open in the same folder other than `path` itself, the new copy that replaces
// it once complete (named or, unnamed, "<folder>/#<inode> (deleted)").
bool holdsNewCopy(pid_t pid, const QString &folder, const QString &path)
{
    // The links in /proc hold resolved paths, so both paths are made canonical before comparing.
    // The closing slash keeps neighbours out: "/t/1/" matches neither "/t/10/x" nor the list file
    // "/t/1.a".
    const QString inFolder = QFileInfo(folder).canonicalFilePath() + u'/';
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System is needed to list links whose target does not exist, such as "#<inode>
    // (deleted)"; QDir::Files alone would pass over an unnamed new copy.
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(inFolder) && target != file)
            return true;
    }
    return false;
}

// Waits until a process signalled to stop has stopped (state "T" in /proc).
bool waitUntilStopped(pid_t pid, const QDeadlineTimer &deadline)
{
    // kill() can return before the stop has taken effect, and until then the child may still open
    // and close files. Polling ends at the caller's deadline, which is shared by all its stops
    // rather than renewed for each.
    while (!deadline.hasExpired()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // No stat file means that the process is gone, so waiting longer is pointless.
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The name may itself hold blanks and brackets, so the last ')' is the one that counts. In
        // "1234 (a) b) T 1" it is at 10, and 10 + 2 skips the bracket and the blank to reach "T".
        const qsizetype end = line.lastIndexOf(')'); // after the program's name
        if (end >= 0 && line.mid(end + 2, 1) == "T")
            return true;
        QThread::yieldCurrentThread();
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot with the same name plus
// "_data". Contents and ordering are checked in this process; write faults, kills and rival saves
// need childMain in a process of its own. Every test that touches a settings file takes a new
// folder, so no row sees another's file.
class TestRecentStore : public QObject
{
    Q_OBJECT

    ChildFolders m_folders; // a fresh one per case, owned by the user the child runs as

private slots:
    // When this check fails Qt Test runs none of the tests, so the others can rely on the folders
    // being there.
    void initTestCase() { QVERIFY(m_folders.isValid()); }

    // Each row gives the file's bytes before loading, the list expected, the bytes afterwards and
    // the error text. An empty "after" means the same bytes as before, and an empty "error" means
    // that loading succeeds.
    void load_data()
    {
        QTest::addColumn<QByteArray>("before"); // "<no file>" for none
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("after"); // "" for unchanged
        QTest::addColumn<QString>("error");

        // Loading is not read-only: a missing Count is written as 0, here creating the file and in
        // the next row adding the section after a blank line.
        QTest::newRow("first start") << QByteArray("<no file>") << QStringList()
                                     << QByteArray("[Recent]\nCount=0\n") << QString();
        QTest::newRow("file without the section")
            << QByteArray("[Other]\nk=v\n") << QStringList()
            << QByteArray("[Other]\nk=v\n\n[Recent]\nCount=0\n") << QString();
        QTest::newRow("three of three") << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n2=c\n")
                                        << QStringList{"a", "b", "c"} << QByteArray() << QString();
        // Index 2 is within Count but has no key, so it loads as an empty entry and the key is
        // written. The rows with a far larger Count go the other way: there Count is lowered and
        // no key is added.
        QTest::newRow("count 3 with keys 0 and 1")
            << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n") << QStringList{"a", "b", ""}
            << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n2=\n") << QString();
        QTest::newRow("count 0") << QByteArray("[Recent]\nCount=0\n0=a\n") << QStringList()
                                 << QByteArray() << QString();
        // A negative count loads as an empty list, but is left in the file as it stands.
        QTest::newRow("negative count") << QByteArray("[Recent]\nCount=-2\n0=a\n") << QStringList()
                                        << QByteArray() << QString();
        // "$2" is read as hexadecimal 2, so key 2 is already past the end and "c" is not loaded.
        QTest::newRow("hex count") << QByteArray("[Recent]\nCount=$2\n0=a\n1=b\n2=c\n")
                                   << QStringList{"a", "b"} << QByteArray() << QString();
        QTest::newRow("stale keys ignored")
            << QByteArray("[Recent]\nCount=2\n0=a\n1=b\n2=old\n3=older\n") << QStringList{"a", "b"}
            << QByteArray() << QString();
        QTest::newRow("duplicates and empty entries as stored")
            << QByteArray("[Recent]\nCount=4\n0=a\n1=\n2=A\n3=a\n")
            << QStringList{"a", "", "A", "a"} << QByteArray() << QString();
        // One surrounding pair of quotes, double or single, is taken off; the blanks inside it
        // stay part of the entry.
        QTest::newRow("quoted values")
            << QByteArray("[Recent]\nCount=3\n0=\"C:\\My Files\\x.doc\"\n1=\" padded \"\n2='x'\n")
            << QStringList{"C:\\My Files\\x.doc", " padded ", "x"} << QByteArray() << QString();
        QTest::newRow("unicode") << QByteArray("[Recent]\nCount=2\n0=/home/ana/Año/"
                                               "日本.txt\n1=https://ru.wikipedia.org/wiki/Ёж\n")
                                 << QStringList{QString::fromUtf8("/home/ana/Año/日本.txt"),
                                                QString::fromUtf8(
                                                    "https://ru.wikipedia.org/wiki/Ёж")}
                                 << QByteArray() << QString();
        // The value has 3001 characters, and the closing "w" would be missing if its end were cut
        // off.
        QTest::newRow("longer than 2047")
            << QByteArray("[Recent]\nCount=1\n0=" + QByteArray(3000, 'v') + "w\n")
            << QStringList{QString(3000, u'v') + u'w'} << QByteArray() << QString();
        // The list is expected to be empty even though loading fails, so what the caller passed in
        // must be cleared before the error is raised. The file is not corrected.
        QTest::newRow("bad count") << QByteArray("[Recent]\nCount=abc\n0=a\n") << QStringList()
                                   << QByteArray() << "''abc'' is not a valid integer value";
        QTest::newRow("empty count") << QByteArray("[Recent]\nCount=\n") << QStringList()
                                     << QByteArray() << "'''' is not a valid integer value";
        // Bounded: a Count beyond the keys the section holds is lowered to the
        // entries among as many first indices, adding none; the keys past it
        // are stale, as any past Count.
        QTest::newRow("huge count")
            << QByteArray("[Recent]\nCount=2000000000\n0=a\n1=b\n") << QStringList{"a", "b"}
            << QByteArray("[Recent]\nCount=2\n0=a\n1=b\n") << QString();
        // The same limit applies to a count in hexadecimal: 0x7fffffff is 2147483647, and the
        // lowered value is written back in decimal as 3.
        QTest::newRow("largest count, three entries")
            << QByteArray("[Recent]\nCount=0x7fffffff\n0=a\n1=b\n2=c\n")
            << QStringList{"a", "b", "c"} << QByteArray("[Recent]\nCount=3\n0=a\n1=b\n2=c\n")
            << QString();
        QTest::newRow("max count alone")
            << QByteArray("[Recent]\nCount=2147483647\n") << QStringList()
            << QByteArray("[Recent]\nCount=0\n") << QString();
        // With so few keys in the section, indices 5 and 99 lie outside the first ones looked at.
        // Only key 0 is found there, so Count becomes 1, and "f" and "z" stay in the file as stale
        // keys.
        QTest::newRow("count beyond scattered keys")
            << QByteArray("[Recent]\nCount=100\n5=f\n0=a\n99=z\n") << QStringList{"a"}
            << QByteArray("[Recent]\nCount=1\n5=f\n0=a\n99=z\n") << QString();
    }

    void load()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, after);
        QFETCH(QString, error);
        const QString path = m_folders.next() + QStringLiteral("/Quillfare.ini");
        if (before != "<no file>")
            writeBytes(path, before);

        // Starts with an entry that no row expects, so a load that appended to the list instead of
        // replacing it would fail, in the error rows too.
        QStringList loaded{"left over"};
        QString raised;
        try {
            loadFrom(path, loaded);
        } catch (const LauncherError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(loaded, entries);
        QCOMPARE(readBytes(path), after.isEmpty() ? before : after);

        // Loading again finds the file complete: nothing more to write.
        if (error.isEmpty()) {
            // The list still holds the first result here, so this also shows that a second load
            // does not double the entries.
            const QByteArray settled = readBytes(path);
            loadFrom(path, loaded);
            QCOMPARE(loaded, entries);
            QCOMPARE(readBytes(path), settled);
        }
    }

    // Unlike in load_data, "after" is always the complete expected file. "reloaded" is what a load
    // must then make of those bytes.
    void save_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("reloaded");

        QTest::newRow("new file") << QByteArray("<no file>") << QStringList{"b", "a"}
                                  << QByteArray("[Recent]\nCount=2\n0=b\n1=a\n")
                                  << QStringList{"b", "a"};
        // Saving three entries over five rewrites Count and keys 0 to 2. Keys 3 and 4 remain, and
        // the reload ignores them because Count is 3.
        QTest::newRow("3 after 5 keeps stale keys")
            << QByteArray("[Recent]\nCount=5\n0=a\n1=b\n2=c\n3=d\n4=e\n")
            << QStringList{"x", "a", "b"}
            << QByteArray("[Recent]\nCount=3\n0=x\n1=a\n2=b\n3=d\n4=e\n")
            << QStringList{"x", "a", "b"};
        QTest::newRow("cleared") << QByteArray("[Recent]\nCount=2\n0=a\n1=b\n") << QStringList()
                                 << QByteArray("[Recent]\nCount=0\n0=a\n1=b\n") << QStringList();
        // Entries with outer quotes or a leading blank are wrapped in one more pair of double
        // quotes, since loading takes one pair off. The plain "-" needs none.
        QTest::newRow("quotes and blanks survive")
            << QByteArray("<no file>") << QStringList{"\"C:\\A B\\x.exe\"", " lead", "'q'", "-"}
            << QByteArray(
                   "[Recent]\nCount=4\n0=\"\"C:\\A B\\x.exe\"\"\n1=\" lead\"\n2=\"'q'\"\n3=-\n")
            << QStringList{"\"C:\\A B\\x.exe\"", " lead", "'q'", "-"};
        // The new key 1 goes at the end of its own section, before [Other], and takes the file's
        // \r\n line ends; the comment line and the other section are kept.
        QTest::newRow("other content kept")
            << QByteArray("; mine\r\n[Recent]\r\nCount=1\r\n0=a\r\n[Other]\r\nk=v\r\n")
            << QStringList{"b", "a"}
            << QByteArray("; mine\r\n[Recent]\r\nCount=2\r\n0=b\r\n1=a\r\n[Other]\r\nk=v\r\n")
            << QStringList{"b", "a"};
    }

    void save()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, reloaded);
        const QString path = m_folders.next() + QStringLiteral("/Quillfare.ini");
        if (before != "<no file>")
            writeBytes(path, before);
        saveTo(path, entries);
        // Compared before the reload, because loading may itself write to the file and hide what
        // the save left out.
        QCOMPARE(readBytes(path), after);
        QStringList loaded;
        loadFrom(path, loaded);
        QCOMPARE(loaded, reloaded);
    }

    void promote_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("after");
        // The match at index 3 is removed and the target goes to the front in its new spelling;
        // the other entries keep their order.
        QTest::newRow("case-insensitive match at 3")
            << QStringList{"a", "b", "c", "c:\\tools\\app.exe", "d"} << "C:\\Tools\\App.exe"
            << QStringList{"C:\\Tools\\App.exe", "a", "b", "c", "d"};
        QTest::newRow("match at 0 takes the new spelling")
            << QStringList{"c:\\x.txt", "b"} << "C:\\X.TXT" << QStringList{"C:\\X.TXT", "b"};
        QTest::newRow("new target on top")
            << QStringList{"a", "b"} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("into an empty list") << QStringList() << "a" << QStringList{"a"};
        // "A" at index 1 is the first match for "a" and is taken out; the later "a" stays, so the
        // list can still hold a duplicate.
        QTest::newRow("only the first copy moves")
            << QStringList{"x", "A", "y", "a"} << "a" << QStringList{"a", "x", "y", "a"};
        QTest::newRow("whole string only")
            << QStringList{"abc", "ab"} << "AB" << QStringList{"AB", "abc"};
        QTest::newRow("non-latin case")
            << QStringList{"x", QString::fromUtf8("ÁRBOL ЁЖ")} << QString::fromUtf8("árbol ёж")
            << QStringList{QString::fromUtf8("árbol ёж"), "x"};
        QTest::newRow("blanks are part of the target")
            << QStringList{"a"} << " a" << QStringList{" a", "a"};
    }

    void promote()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, target);
        QFETCH(QStringList, after);
        // The list is changed in place, so `before` holds the result from here on.
        promoteRecentTarget(before, target);
        QCOMPARE(before, after);
    }

    // A file that cannot be written: the error names it and the old file stays as it was.
    void unwritable_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("entriesAfterLoad");
        // entriesAfterLoad is left empty for saves, where it is not looked at.
        QTest::newRow("read-only file, save") << "read-only file"
                                              << "save" << QStringList();
        // (A file the user may write in such a folder is written in place.)
        QTest::newRow("read-only folder and file, save") << "read-only folder"
                                                         << "save" << QStringList();
        QTest::newRow("folder at the path, save") << "folder"
                                                  << "save" << QStringList();
        QTest::newRow("full disk, save") << "full disk"
                                         << "save" << QStringList();
        // Loading writes only a missing key; what came before it stays loaded.
        QTest::newRow("read-only file, load") << "read-only file"
                                              << "load" << QStringList{"a", "b"};
        QTest::newRow("read-only folder, first start") << "read-only folder"
                                                       << "first start" << QStringList();
        QTest::newRow("folder at the path, first start") << "folder"
                                                         << "first start" << QStringList();
    }

    void unwritable()
    {
        QFETCH(QString, fault);
        QFETCH(QString, op);
        QFETCH(QStringList, entriesAfterLoad);
        const QString folder = m_folders.next();
        const QString path = folder + QStringLiteral("/Quillfare.ini");
        const QString listFile =
            m_folders.filePath(QStringLiteral("list-%1").arg(m_folders.count()));
        // The first entry alone is 8000 characters, more than the 4096 bytes allowed in the "full
        // disk" case, so that save cannot fit.
        writeList(listFile, QStringList{QString(8000, u'n'), QStringLiteral("a")});
        // Count is 3 but key 2 is missing, so even a load has to write. That is what makes the
        // "load" row reach the fault, after "a" and "b" have been read.
        const QByteArray old("[Recent]\nCount=3\n0=a\n1=b\n");

        // Root passes over permission bits, so without this the read-only cases would not fail
        // when the tests run as root.
        ChildLimits limits{.unprivileged = true};
        if (fault == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (op != u"first start") {
            writeBytes(path, old);
            // A file written by root would belong to root; it is handed over so that the
            // permissions set below for the owner are the ones that apply.
            if (::geteuid() == 0)
                QVERIFY(::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
        }
        if (fault == u"read-only file")
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        // Comes after the file is written, since an ordinary user could no longer create it in a
        // folder without write permission. The execute bits stay so that the child can still reach
        // the path.
        if (fault == u"read-only folder") {
            if (QFile::exists(path))
                QVERIFY(
                    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ExeOther));
        }
        if (fault == u"full disk")
            limits.maxFileSize = 4096;

        // Lies in another new folder, because the child must be able to write its result even when
        // the folder under test is read-only.
        const QString outFile = m_folders.next() + QStringLiteral("/entries");
        // "first start" is a plain load with no settings file there; the child has no operation of
        // that name.
        const ChildResult result =
            runChild({op == u"save" ? QStringLiteral("save") : QStringLiteral("load"), path,
                      op == u"save" ? listFile : outFile},
                     limits);
        QCOMPARE(result.output, QStringLiteral("Unable to write to %1").arg(path));
        QCOMPARE(result.exitCode, 1);
        // What must be unchanged depends on the setup: the folder still stands at the path, no
        // file has appeared, or the old bytes are all there.
        if (fault == u"folder")
            QVERIFY(QFileInfo(path).isDir());
        else if (op == u"first start")
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(readBytes(path), old);
        if (op != u"save")
            QCOMPARE(readList(outFile), entriesAfterLoad);
        // Nothing left behind in the folder but the settings file.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 fault == u"read-only folder" && op == u"first start"
                     ? QStringList()
                     : QStringList{QStringLiteral("Quillfare.ini")});
    }

    // A save killed mid-write leaves the old file or the new one, never a mix.
    // Each kill is made to land mid-write: the saving child is stopped at a
    // random moment and killed only if it then holds a new copy of the file
    // open, else let go on.
    void killedDuringSaves()
    {
        const QString folder = m_folders.next();
        const QString path = folder + QStringLiteral("/Quillfare.ini");
        // The second list is shorter, so saving it over the first leaves keys 2000 to 2999 behind.
        // Its file image therefore depends on the first list having been saved before it.
        const QStringList lists[2] = {makeList(QStringLiteral("a"), 3000),
                                      makeList(QStringLiteral("b"), 2000)};
        const QString listFiles[2] = {folder + QStringLiteral(".a"), folder + QStringLiteral(".b")};
        writeList(listFiles[0], lists[0]);
        writeList(listFiles[1], lists[1]);
        // The two byte images the file can hold: A's list, or B's over A's stale keys.
        saveTo(path, lists[0]);
        const QByteArray imageA = readBytes(path);
        saveTo(path, lists[1]);
        const QByteArray imageB = readBytes(path);
        // Saving the first list again must give the first image back exactly. Only then does a
        // child that alternates the two lists keep to two possible images, whichever one the
        // previous round left.
        saveTo(path, lists[0]);
        QCOMPARE(readBytes(path), imageA);

        int sawA = 0;
        int sawB = 0;
        int missed = 0;
        for (int round = 0; round < 25; ++round) {
            // Owned by a unique_ptr because a failing QVERIFY returns at once, and destroying the
            // QProcess kills the endless child.
            std::unique_ptr<QProcess> child(startChild(
                {QStringLiteral("loop"), path, listFiles[0], listFiles[1], QStringLiteral("-1")}));
            // Waits for the child's "saving" line, so the stops begin after its first save and not
            // while it is starting up.
            QVERIFY(child->waitForReadyRead(30000));
            const pid_t pid = pid_t(child->processId());
            QDeadlineTimer deadline(30000);
            bool midWrite = false;
            while (!midWrite && !deadline.hasExpired()) {
                // Not a wait for anything: it only varies where the stop lands.
                ::usleep(QRandomGenerator::global()->bounded(2000));
                QVERIFY(::kill(pid, SIGSTOP) == 0);
                QVERIFY2(waitUntilStopped(pid, deadline), "the child did not stop");
                // Meaningful only while the child is stopped; a running one could finish the save
                // between this look and the kill.
                midWrite = holdsNewCopy(pid, folder, path);
                if (!midWrite) {
                    ++missed;
                    QVERIFY(::kill(pid, SIGCONT) == 0);
                }
            }
            child->kill(); // SIGKILL ends a stopped process too
            QVERIFY(child->waitForFinished(30000));
            // Checked after the child has ended, so running out of time does not leave it looping.
            QVERIFY2(midWrite, "never caught the child in the middle of a save");
            const QByteArray bytes = readBytes(path);
            QVERIFY2(bytes == imageA || bytes == imageB,
                     qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(bytes.size())));
            (bytes == imageA ? sawA : sawB) += 1;
            // Matching bytes are not enough: the second image also carries stale keys and must
            // still load as exactly 2000 entries.
            QStringList loaded;
            loadFrom(path, loaded);
            QCOMPARE(loaded, bytes == imageA ? lists[0] : lists[1]);
        }
        // How the kills were spread is reported but not checked, since it depends on where the
        // random stops landed.
        qInfo("kills mid-write left the first list %d times, the second %d times (%d stops "
              "between writes let go)",
              sawA, sawB, missed);
    }

    // Two copies saving at once: the file always parses and holds one whole
    // list; whichever saves last decides what the next start loads.
    void twoCopiesSaving()
    {
        const QString folder = m_folders.next();
        const QString path = folder + QStringLiteral("/Quillfare.ini");
        const QStringList lists[2] = {makeList(QStringLiteral("one"), 1500),
                                      makeList(QStringLiteral("two"), 1000)};
        const QString listFiles[2] = {folder + QStringLiteral(".1"), folder + QStringLiteral(".2")};
        writeList(listFiles[0], lists[0]);
        writeList(listFiles[1], lists[1]);
        // The file must hold one of the two lists before the first read below; loading a missing
        // file would create one with Count=0, which matches neither.
        saveTo(path, lists[0]);

        // The pointers below are raw and are not deleted here, so the processes are handed to this
        // object, which goes away on an early return too.
        QObject owner;
        QProcess *copies[2];
        // Each copy gets its own list file twice, so all of its 60 saves write the same list and a
        // loaded list tells which copy saved it.
        for (int i = 0; i < 2; ++i) {
            copies[i] = startChild(
                {QStringLiteral("loop"), path, listFiles[i], listFiles[i], QStringLiteral("60")},
                {}, &owner);
        }
        int reads = 0;
        const QDeadlineTimer deadline(120000);
        while (copies[0]->state() != QProcess::NotRunning ||
               copies[1]->state() != QProcess::NotRunning) {
            QVERIFY2(!deadline.hasExpired(), "the two copies did not finish their saves");
            QStringList loaded;
            loadFrom(path, loaded);
            // A blend of the two saves, such as one list's Count with the other's entries, would
            // equal neither list.
            QVERIFY(loaded == lists[0] || loaded == lists[1]);
            ++reads;
            // Also lets QProcess notice that a copy has ended; without handling events state()
            // would not change and the loop would run into its deadline.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        for (QProcess *copy : copies) {
            QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
            // Code 0 shows that none of the copy's saves raised a LauncherError, so neither copy
            // made the other fail.
            QCOMPARE(copy->exitCode(), 0);
        }
        qInfo("%d reads while both saved", reads);

        // Both orders are tried: the shorter list is saved first, then the longer one over it, and
        // each must be what the next load returns.
        for (const int last : {1, 0}) {
            QCOMPARE(runChild({QStringLiteral("save"), path, listFiles[last]}).exitCode, 0);
            QStringList loaded;
            loadFrom(path, loaded);
            QCOMPARE(loaded, lists[last]);
        }
    }
};

// One program plays both parts: started normally it runs the tests, and started with --child it
// runs childMain.
int main(int argc, char *argv[])
{
    return testOrChild<TestRecentStore>(argc, argv, childMain);
}

#include "tst_recentstore.moc"
