// Whether another user could put a file of theirs at a path: the folders on
// the way and the file itself, links followed, against paths built for each case.
#include "childprocess.h"
#include "filestate.h"
#include "safefolder.h"

#include "common/files/pathownership.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Builds a small tree of folders, files and links for each row, then compares the reason
// whyOthersCouldReplace() gives with the one expected. Rows are written before the random folder
// names exist, so steps, path and reason hold placeholders that replaceablePaths() fills in alike.
// Steps run in the order listed, so a folder has to come before what lies in it. Rows that need a
// second owner are added only when the test runs as root.
class TestPathOwnership : public QObject
{
    Q_OBJECT
private slots:
    void replaceablePaths_data();
    void replaceablePaths();
};

// Paths under a safe base folder (%B) built from a list of steps:
// "d <name> <mode>" a folder, "f <name> <mode>" a file, "l <name> <target>" a
// link, "n <name>" handed to another user; %T is a folder under /tmp.
void TestPathOwnership::replaceablePaths_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("why");   // empty: only this user and root could replace it
    QTest::addColumn<bool>("keepOurs"); // sticky folders safe for what is ours in them
    QTest::newRow("program in a folder of ours")
        << QStringList{"d app 755", "f app/Quillfare 755"} << "%B/app/Quillfare"
        << "" << false;
    // A missing file is no objection in itself: only someone who can write to the folder could
    // create it, and mode 700 leaves that to its owner.
    QTest::newRow("no program there yet") << QStringList{"d app 700"} << "%B/app/Quillfare"
                                          << "" << false;
    // In 775 the group may write while others may not; the group bit alone is enough for an
    // objection.
    QTest::newRow("folder open to the group")
        << QStringList{"d app 775", "f app/Quillfare 755"} << "%B/app/Quillfare"
        << "%B/app may be written by other users" << false;
    QTest::newRow("folder open to all") << QStringList{"d app 777"} << "%B/app/Quillfare"
                                        << "%B/app may be written by other users" << false;
    // 1755 gives neither group nor others write access, so the sticky bit by itself makes the
    // folder count as shared.
    QTest::newRow("sticky folder") << QStringList{"d app 1755"} << "%B/app/Quillfare"
                                   << "%B/app is shared with other users" << false;
    QTest::newRow("program open to the group")
        << QStringList{"d app 755", "f app/Quillfare 775"} << "%B/app/Quillfare"
        << "%B/app/Quillfare may be written by other users" << false;
    // The reason names /tmp and not %T: the fault lies in the folder above, and QTemporaryDir
    // makes its own folder for this user only.
    QTest::newRow("under /tmp") << QStringList{"f %T/Quillfare 755"} << "%T/Quillfare"
                                << "/tmp is shared with other users" << false;
    // The link's relative target counts from the folder holding the link: app/../lib/real, which
    // is lib/real.
    QTest::newRow("link to a program of ours")
        << QStringList{"d app 755", "d lib 755", "f lib/real 755", "l app/Quillfare ../lib/real"}
        << "%B/app/Quillfare"
        << "" << false;
    // The link and its folder are in order here; the reason comes from lib, so the folders on the
    // way to the target are checked as well.
    QTest::newRow("link to a program in an open folder")
        << QStringList{"d app 755", "d lib 777", "f lib/real 755", "l app/Quillfare %B/lib/real"}
        << "%B/app/Quillfare"
        << "%B/lib may be written by other users" << false;
    QTest::newRow("link to a program under /tmp")
        << QStringList{"d app 755", "f %T/real 755", "l app/Quillfare %T/real"}
        << "%B/app/Quillfare"
        << "/tmp is shared with other users" << false;
    QTest::newRow("folder that is a link to ours")
        << QStringList{"d lib 755", "l app lib"} << "%B/app/Quillfare"
        << "" << false;
    // The reverse case: the target is well placed, but anyone could swap the link in app for
    // another.
    QTest::newRow("link in an open folder")
        << QStringList{"d lib 755", "f lib/real 755", "d app 777", "l app/Quillfare ../lib/real"}
        << "%B/app/Quillfare"
        << "%B/app may be written by other users" << false;
    // The link names itself, so it never resolves; the reason ends in the system's text for ELOOP.
    QTest::newRow("links in a loop")
        << QStringList{"d app 755", "l app/Quillfare Quillfare"} << "%B/app/Quillfare"
        << "%B/app/Quillfare: Too many levels of symbolic links" << false;
    QTest::newRow("relative path") << QStringList{} << "app/Quillfare"
                                   << "app/Quillfare is not an absolute path" << false;
    // With KeepOurs the sticky bit counts in favour: in such a folder other users cannot rename or
    // delete a file that is ours. The same place is refused in the "under /tmp" row.
    QTest::newRow("kept: a file of ours under /tmp")
        << QStringList{"f %T/module.so 644"} << "%T/module.so"
        << "" << true;
    QTest::newRow("kept: a file of ours in a sticky folder")
        << QStringList{"d shared 1777", "f shared/module.so 644"} << "%B/shared/module.so"
        << "" << true;
    // Stickiness protects only what already exists; with mode 1777 anyone could create the missing
    // name first.
    QTest::newRow("kept: a name missing in a sticky folder")
        << QStringList{"d shared 1777"} << "%B/shared/module.so"
        << "%B/shared is shared with other users" << true;
    // The sticky bit guards the name, not the contents: mode 666 still lets others write into the
    // file.
    QTest::newRow("kept: a file open to others in a sticky folder")
        << QStringList{"d shared 1777", "f shared/module.so 666"} << "%B/shared/module.so"
        << "%B/shared/module.so may be written by other users" << true;
    // Giving a file to another user takes root's rights, so other runs leave these rows out.
    if (::geteuid() == 0) {
        QTest::newRow("another user's folder")
            << QStringList{"d app 755", "n app"} << "%B/app/Quillfare"
            << "%B/app belongs to another user" << false;
        QTest::newRow("another user's program")
            << QStringList{"d app 755", "f app/Quillfare 755", "n app/Quillfare"}
            << "%B/app/Quillfare"
            << "%B/app/Quillfare belongs to another user" << false;
        QTest::newRow("kept: another user's file in a sticky folder")
            << QStringList{"d shared 1777", "f shared/module.so 644", "n shared/module.so"}
            << "%B/shared/module.so"
            << "%B/shared/module.so belongs to another user" << true;
        // real.so stays ours and only the link changes hands, so the owner of the link itself has
        // to be checked, not just that of its target.
        QTest::newRow("kept: another user's link in a sticky folder")
            << QStringList{"d shared 1777", "f real.so 644", "l shared/module.so ../real.so",
                           "n shared/module.so"}
            << "%B/shared/module.so"
            << "%B/shared/module.so belongs to another user" << true;
    }
}

void TestPathOwnership::replaceablePaths()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, path);
    QFETCH(QString, why);
    QFETCH(bool, keepOurs);
    // The folders above the scratch folder are judged too, so an open one among them would change
    // the reason in every row; hence a base that passes, or a skip.
    const QString base = safeBase();
    if (base.isEmpty())
        QSKIP("no folder of this user's that only it and root can change (the home folder)");
    QTemporaryDir scratch(base + QStringLiteral("/.qf-replaceable-XXXXXX"));
    QTemporaryDir tmp(QStringLiteral("/tmp/qf-replaceable-XXXXXX"));
    QVERIFY(scratch.isValid() && tmp.isValid());
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("%B"), scratch.path())
            .replace(QStringLiteral("%T"), tmp.path());
    };
    for (const QString &step : std::as_const(steps)) {
        // Words are split at single spaces, so names and targets in the table cannot contain any.
        const QStringList words = step.split(u' ');
        // Names without a leading placeholder are taken relative to the scratch folder: "app"
        // becomes %B/app.
        const QString target =
            words[1].startsWith(u'%') ? expand(words[1]) : scratch.filePath(words[1]);
        const QByteArray name = QFile::encodeName(target);
        if (words[0] == u"d") {
            QVERIFY(QDir().mkdir(target));
            // The mode is set by chmod because the umask trims the mode given at creation: 777
            // under umask 022 would end as 755 and the row would test nothing. It is read as
            // octal, so "1777" includes the sticky bit.
            QCOMPARE(::chmod(name.constData(), words[2].toUInt(nullptr, 8)), 0);
        } else if (words[0] == u"f") {
            writeBytes(target, "#!/bin/sh\n");
            QCOMPARE(::chmod(name.constData(), words[2].toUInt(nullptr, 8)), 0);
        } else if (words[0] == u"l") {
            // The target is stored as written, apart from placeholders, so relative links stay
            // relative; it need not exist, which the loop row depends on.
            QCOMPARE(::symlink(QFile::encodeName(expand(words[2])).constData(), name.constData()),
                     0);
        } else if (words[0] == u"n") {
            handToChild(target);
        }
    }
    // The expected reason is expanded as well, because the real one holds the actual folder names;
    // an empty one stays empty and means no objection.
    QCOMPARE(common::whyOthersCouldReplace(expand(path), keepOurs ? common::StickyFolders::KeepOurs
                                                                  : common::StickyFolders::Shared),
             expand(why));
}

// Nothing here draws, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestPathOwnership)

#include "tst_pathownership.moc"
