// Where the settings file goes: beside the program where the user may write
// there (the folder, or a file already there), else under the same name in the
// user's config folder. Run as an ordinary user, since root may write anywhere:
// as root, the checks run in a child that drops to nobody.
#include "childprocess.h"
#include "settings/launchererror.h"
#include "settings/settingsfile.h"
#include "settings/settingslocation.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>

using namespace quillfare;

namespace {

// "location <executable> <XDG_CONFIG_HOME> <home>" prints the rule's answer;
// "save <settings file> <value>" writes Count=<value> and prints any error.
int childMain(const QStringList &args)
{
    // QStringList::value() gives an empty string past the end of the list, so a call without
    // arguments matches no command and ends with the 2 at the bottom.
    if (args.value(0) == u"location") {
        // Printed without a newline, since the parent compares the whole output with the expected
        // path.
        std::printf("%s",
                    qPrintable(settingsLocationFor(args.value(1), args.value(2), args.value(3))));
        return 0;
    }
    if (args.value(0) == u"running") { // the running program's file, decided as at start
        // Takes no arguments: the answer depends on the child's own executable and environment, so
        // madeConfigFolderIsPrivate() sets XDG_CONFIG_HOME before it starts the child.
        std::printf("%s", qPrintable(launcherSettingsPath()));
        return 0;
    }
    if (args.value(0) == u"save") {
        try {
            // Opened inside the try block, so that an error while opening is reported in the same
            // way as one while writing.
            SettingsFile file(args.value(1));
            WriteIniValue(file, QStringLiteral("Recent"), QStringLiteral("Count"), args.value(2));
        } catch (const LauncherError &error) {
            // The message goes to standard output because save() compares the child's output with
            // it. A save that worked prints nothing.
            std::printf("%s", qPrintable(error.message()));
            return 1;
        }
        return 0;
    }
    // Differs from the 0 of an answer and the 1 of a failed save, so a mistyped command is not
    // taken for either.
    return 2;
}

} // namespace

class TestSettingsLocation : public QObject
{
    Q_OBJECT

    // A fresh folder per case, owned by the user the child runs as, on a path
    // no other user could change (else the file never goes beside the program).
    ChildFolders m_folders{ChildFolders::Place::Safe};

    // Replaces all permissions instead of adding to them, and gives the group none. A writable
    // folder gets 0705 and a read-only one 0505; a writable file gets 0604 and a read-only one
    // 0404.
    static void setWritable(const QString &path, bool writable, bool folder)
    {
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ReadOther;
        // Without the execute bit the child could not reach anything inside the folder, and a
        // writable file in a read-only folder could not be told from a missing one.
        if (folder)
            p |= QFileDevice::ExeOwner | QFileDevice::ExeOther;
        if (writable)
            p |= QFileDevice::WriteOwner;
        // QVERIFY returns from this helper only: the case is marked as failed, but its caller goes
        // on.
        QVERIFY(QFile::setPermissions(path, p));
    }

private slots:
    // When this fails, QtTest runs none of the cases.
    void initTestCase() { QVERIFY(m_folders.isValid()); }

    void rule_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("file"); // none, writable, read-only, folder
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("xdg");      // %c: a config folder given as absolute
        QTest::addColumn<QString>("expected"); // %p: program folder, %c, %h: home

        QTest::newRow("writable folder") << true << "none"
                                         << "Quillfare"
                                         << "%c"
                                         << "%p/Quillfare.ini";
        // The folder alone decides here: once it is writable, a read-only file in it does not send
        // the settings elsewhere.
        QTest::newRow("read-only file in a writable folder") << true << "read-only"
                                                             << "Quillfare"
                                                             << "%c"
                                                             << "%p/Quillfare.ini";
        QTest::newRow("read-only folder") << false << "none"
                                          << "Quillfare"
                                          << "%c"
                                          << "%c/Quillfare/Quillfare.ini";
        QTest::newRow("read-only folder with a writable file") << false << "writable"
                                                               << "Quillfare"
                                                               << "%c"
                                                               << "%p/Quillfare.ini";
        QTest::newRow("read-only folder with a read-only file") << false << "read-only"
                                                                << "Quillfare"
                                                                << "%c"
                                                                << "%c/Quillfare/Quillfare.ini";
        // Something exists at the path, but it is no file that could hold settings, so the answer
        // is the same as with nothing there.
        QTest::newRow("read-only folder with a folder at the path") << false << "folder"
                                                                    << "Quillfare"
                                                                    << "%c"
                                                                    << "%c/Quillfare/Quillfare.ini";
        QTest::newRow("no XDG variable") << false << "none"
                                         << "Quillfare"
                                         << ""
                                         << "%h/.config/Quillfare/Quillfare.ini";
        // A relative value counts as no value: "config/here" appears nowhere in the expected path.
        QTest::newRow("relative XDG variable") << false << "none"
                                               << "Quillfare"
                                               << "config/here"
                                               << "%h/.config/Quillfare/Quillfare.ini";
        // The file is named after the program, while the folder inside the config folder stays
        // "Quillfare". Two copies under different names therefore keep separate settings.
        QTest::newRow("copy under another name") << false << "none"
                                                 << "My Copy"
                                                 << "%c"
                                                 << "%c/Quillfare/My Copy.ini";
        // The extension is replaced, not extended: "Quillfare.bin" gives "Quillfare.ini" and not
        // "Quillfare.bin.ini".
        QTest::newRow("name with an extension") << false << "none"
                                                << "Quillfare.bin"
                                                << "%c"
                                                << "%c/Quillfare/Quillfare.ini";
    }

    void rule()
    {
        QFETCH(bool, folderWritable);
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(QString, xdg);
        QFETCH(QString, expected);
        // The program gets a folder of its own below the fresh one, so that taking away write
        // permission touches nothing else.
        const QString folder = m_folders.next() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(folder));
        handToChild(folder);
        const QString executable = folder + u'/' + program;
        writeBytes(executable, "#!/bin/sh\n");
        // The planted file must lie exactly where the rule will look, so its path comes from the
        // program's own function. The expected paths in the table are written out by hand and so
        // still check the name.
        const QString beside = settingsPathFor(executable);
        if (file == u"folder") {
            QVERIFY(QDir().mkpath(beside));
        } else if (file != u"none") {
            writeBytes(beside, "[Recent]\nCount=0\n");
            handToChild(beside);
            setWritable(beside, file == u"writable", false);
        }
        // Comes after the files are made: an ordinary user could not create them in a folder
        // already read-only.
        setWritable(folder, folderWritable, true);
        const QString config = m_folders.filePath(QStringLiteral("config"));
        const QString home = m_folders.filePath(QStringLiteral("home"));

        // Only "%c" is replaced, so the empty and the relative XDG values reach the child as they
        // stand in the table.
        const ChildResult result =
            runChild({QStringLiteral("location"), executable,
                      QString(xdg).replace(QStringLiteral("%c"), config), home},
                     {.unprivileged = true});
        // Checked before the output, so that a child that failed to run is not reported as a wrong
        // path.
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QString(expected)
                                    .replace(QStringLiteral("%p"), folder)
                                    .replace(QStringLiteral("%c"), config)
                                    .replace(QStringLiteral("%h"), home));
        // Deleting a file needs write permission in its folder, so the owner gets it back for the
        // clean-up.
        setWritable(folder, true, true);
    }

    // Beside the program only where no other user could put a file of theirs
    // in its place: else another user could plant the list, the shortcut, or
    // a link our saves would follow to a file of ours.
    void othersCouldChangeThePlace_data()
    {
        QTest::addColumn<QString>("mode"); // of the program's folder
        QTest::addColumn<bool>("othersFile");
        QTest::newRow("a shared folder, sticky and open to all") << "1777" << false;
        QTest::newRow("a folder its group may write") << "775" << false;
        QTest::newRow("a folder all may write") << "777" << false;
        QTest::newRow("a file of another user's there") << "755" << true;
    }

    void othersCouldChangeThePlace()
    {
        QFETCH(QString, mode);
        QFETCH(bool, othersFile);
        if (othersFile && ::geteuid() != 0)
            QSKIP("needs root, to give a file to another user");
        const QString folder = m_folders.next() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(folder));
        handToChild(folder);
        const QString executable = folder + QStringLiteral("/Quillfare");
        writeBytes(executable, "#!/bin/sh\n");
        if (othersFile) {
            const QString beside = settingsPathFor(executable);
            writeBytes(beside, "[Recent]\nCount=1\n0=/tmp/theirs.sh\n");
            handToChild(beside, secondUser());
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode.toUInt(nullptr, 8)), 0);
        const QString config = m_folders.filePath(QStringLiteral("config"));
        const ChildResult result = runChild({QStringLiteral("location"), executable, config,
                                             m_folders.filePath(QStringLiteral("home"))},
                                            {.unprivileged = true});
        QCOMPARE(result.output, config + QStringLiteral("/Quillfare/Quillfare.ini"));
    }

    void systemFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("system");
        QTest::newRow("a package's folder") << "/usr/lib" << true;
        QTest::newRow("a program of /usr/bin") << "/usr/bin" << true;
        QTest::newRow("/opt") << "/opt" << true;
        QTest::newRow("/etc") << "/etc" << true;
        QTest::newRow("home folders") << "/home" << false;
        // Begins with the letters of "/usr", but no slash follows them. Comparing bare prefixes
        // would give the wrong answer.
        QTest::newRow("a name that begins like one") << "/usrlocal" << false;
        QTest::newRow("/tmp") << "/tmp" << false;
        // The system folders lie below the root, which does not make the root itself one of them.
        QTest::newRow("the root") << "/" << false;
        QTest::newRow("relative") << "usr/lib" << false;
    }

    void systemFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, system);
        // Only rows that expect true need the folder to exist; "/usrlocal" is tested either way.
        // QSKIP ends this row and the others still run.
        if (system && !QFileInfo::exists(folder))
            QSKIP("not on this machine");
        QCOMPARE(isSystemFolder(folder), system);
    }

    void settingsOfACopyInASystemFolder_data()
    {
        QTest::addColumn<bool>("folderIsRoots");
        // Octal digits as text, converted where chmod() is called.
        QTest::addColumn<QString>("mode"); // of the program's folder
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("asRoot"); // else as nobody
        QTest::addColumn<bool>("beside");
        // Root may write anywhere: its list would be beside the packaged
        // program, readable by every user.
        QTest::newRow("root, a package's folder") << true << "755" << false << true << false;
        // A settings file already beside the program does not win here, unlike the writable file
        // in a read-only folder in rule_data().
        QTest::newRow("root, a file from an earlier start there")
            << true << "755" << true << true << false;
        // Mode 777 lets nobody write there, and the config folder is still expected: in a system
        // folder, being able to write is not enough.
        QTest::newRow("a user, a system folder open to all")
            << true << "777" << false << false << false;
        // The same place with the folder owned by the user who runs the program: now the file
        // belongs beside it.
        QTest::newRow("a user's own folder there") << false << "755" << false << false << true;
    }

    // A program in one of the system's folders keeps its settings in the user's
    // config folder, whoever runs it, root included.
    void settingsOfACopyInASystemFolder()
    {
        QFETCH(bool, folderIsRoots);
        QFETCH(QString, mode);
        QFETCH(bool, fileThere);
        QFETCH(bool, asRoot);
        QFETCH(bool, beside);
        if (::geteuid() != 0)
            QSKIP("needs root, to make a folder of root's in a system folder");
        // /var/lib: a system hierarchy in which we may make folders, and one
        // no other user may change (/var/tmp is shared).
        QTemporaryDir system(QStringLiteral("/var/lib/qf-location-XXXXXX"));
        QVERIFY(system.isValid());
        QCOMPARE(::chmod(QFile::encodeName(system.path()).constData(), 0755), 0);
        const QString folder = system.filePath(QStringLiteral("quillfare"));
        QVERIFY(QDir().mkdir(folder));
        const QString executable = folder + QStringLiteral("/Quillfare");
        writeBytes(executable, "#!/bin/sh\n");
        if (fileThere)
            writeBytes(folder + QStringLiteral("/Quillfare.ini"), "[Recent]\nCount=0\n");
        if (!folderIsRoots)
            handToChild(folder);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode.toUInt(nullptr, 8)), 0);
        const QString config = m_folders.filePath(QStringLiteral("config"));
        const QString home = m_folders.filePath(QStringLiteral("home"));

        const QString chosen =
            asRoot ? settingsLocationFor(executable, config, home)
                   : runChild({QStringLiteral("location"), executable, config, home},
                              {.unprivileged = true})
                         .output;
        QCOMPARE(chosen, beside ? folder + QStringLiteral("/Quillfare.ini")
                                : config + QStringLiteral("/Quillfare/Quillfare.ini"));
    }

    // The config folder made for the file at start is the user's alone.
    void madeConfigFolderIsPrivate()
    {
        if (::geteuid() != 0)
            QSKIP("needs root, for a user who may not write beside this test program");
        // This folder does not exist yet, so whatever the last checks find there was made by the
        // child.
        const QString config = m_folders.next() + QStringLiteral("/config");
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const ChildResult result = runChild({QStringLiteral("running")}, {.unprivileged = true});
        // Put back before the checks, because a failing QCOMPARE returns at once and later cases
        // would inherit the changed variable.
        qputenv("XDG_CONFIG_HOME", saved);
        // The child is this same test program, so the file is named after the test's executable
        // and not "Quillfare".
        const QString expected = config + QStringLiteral("/Quillfare/") +
                                 QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                                 QStringLiteral(".ini");
        QCOMPARE(result.output, expected);
        struct stat info = {};
        QCOMPARE(
            ::stat(QFile::encodeName(config + QStringLiteral("/Quillfare")).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also holds. What remains must give the
        // group and others nothing.
        QCOMPARE(info.st_mode & 0777, 0700u);
        // The folder must belong to the child's user: one left to root with mode 0700 would shut
        // that user out.
        QCOMPARE(info.st_uid, nobody);
    }

    void save_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("saved");
        // The place beside the program is kept for a read-only file, whose
        // save then fails as it always did.
        QTest::newRow("read-only file in a writable folder") << true << false << false << false;
        // No new file can be made in the folder: the file is written where it stands.
        QTest::newRow("writable file in a read-only folder") << false << true << false << true;
        QTest::newRow("writable file in a read-only folder, full disk")
            << false << true << true << false;
    }

    // Saving where the rule puts the file: the new contents, or the error
    // naming the file and the old contents kept whole.
    void save()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileWritable);
        QFETCH(bool, fullDisk);
        QFETCH(bool, saved);
        const QString folder = m_folders.next();
        const QString path = folder + QStringLiteral("/Quillfare.ini");
        // The second key is there to show that changing Count leaves the rest of the section
        // alone.
        const QByteArray old("[Recent]\nCount=1\n0=kept\n");
        writeBytes(path, old);
        handToChild(path);
        setWritable(path, fileWritable, false);
        setWritable(folder, folderWritable, true);
        // A limit of 1024 bytes on file size stands in for the full disk. The 5000 digits exceed
        // it, while the old 24 bytes fit, so only the new contents fail.
        const QString count = fullDisk ? QString(5000, u'7') : QStringLiteral("12");

        const ChildResult result =
            runChild({QStringLiteral("save"), path, count},
                     {.unprivileged = true, .maxFileSize = fullDisk ? 1024 : RLIM_INFINITY});
        // Done before the checks, since a failing one would return and leave the folder read-only.
        setWritable(folder, true, true);
        if (saved) {
            QCOMPARE(result.output, QString());
            QCOMPARE(readBytes(path), QByteArray("[Recent]\nCount=12\n0=kept\n"));
        } else {
            QCOMPARE(result.output, QStringLiteral("Unable to write to %1").arg(path));
            QCOMPARE(readBytes(path), old);
        }
        // No temporary or backup file may stay behind, whether the save worked or failed. Hidden
        // entries are listed too, since such a file may begin with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Quillfare.ini")});
    }
};

int main(int argc, char *argv[])
{
    // One program serves as both the test and its child, so a plain QTEST_MAIN would not do:
    // childMain() has to get its turn when the program is started as the child.
    return testOrChild<TestSettingsLocation>(argc, argv, childMain);
}

#include "tst_settingslocation.moc"
