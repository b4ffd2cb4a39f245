// Saving a file as a whole, and reading one that comes from outside: what may
// stand at the path, who may read what a save makes, what a failed save
// leaves, and what a killed save leaves beside the file.
#include "childprocess.h"
#include "filestate.h"

#include "common/files/atomicfile.h"
#include "common/files/outsidefile.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using common::FileReadError;
using common::NewFileAccess;

namespace {

// "save <path> <bytes>": saves as a program does; prints why not.
int childMain(const QStringList &args)
{
    if (args.value(0) != u"save")
        return 2;
    const QByteArray data = args.value(2).toUtf8();
    QString why;
    if (!common::writeFileAtomically(args.value(1), QByteArrayView(data), &why)) {
        std::printf("%s", qPrintable(why));
        return 1;
    }
    return 0;
}

// The names of the files made in `folder` while `step` runs.
QStringList createdDuring(const QString &folder, const std::function<void()> &step)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return {QStringLiteral("<no inotify>")};
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    if (::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE) < 0)
        return {QStringLiteral("<no watch>")};
    step();
    QStringList created;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0)
                created << QFile::decodeName(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return created;
}

// Whether a child can run with /proc hidden, in a mount namespace of its own.
bool canHideProc()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
                 QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs none /proc && test ! -e /proc/self")});
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

    ChildFolders m_folders; // a fresh one per case, owned by the user a child runs as
    mode_t m_umask = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folders.isValid());
        m_umask = ::umask(022);
    }
    void cleanupTestCase() { ::umask(m_umask); }

    // What stands at the path: the reader and the save take the same things.
    void whatIsAtThePath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<FileReadError>("read");
        QTest::newRow("plain file") << "file" << true << FileReadError::None;
        QTest::newRow("link to a plain file") << "link to file" << true << FileReadError::None;
        QTest::newRow("link to a link to a plain file")
            << "link to link" << true << FileReadError::None;
        QTest::newRow("link to nothing") << "link to nothing" << false << FileReadError::CannotOpen;
        QTest::newRow("link to a folder") << "link to folder" << false << FileReadError::Folder;
        QTest::newRow("link to a pipe") << "link to pipe" << false << FileReadError::NotRegular;
        QTest::newRow("pipe") << "pipe" << false << FileReadError::NotRegular;
        if (::geteuid() == 0)
            QTest::newRow("link to a device")
                << "link to device" << false << FileReadError::NotRegular;
    }

    // A save replaces only a plain file, or one a link leads to (the link
    // stays). Anything else is refused untouched, and a pipe holds up neither
    // the read nor the save.
    void whatIsAtThePath()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        QFETCH(FileReadError, read);
        const QString dir = m_folders.next();
        const QString path = dir + QStringLiteral("/Quillfare.ini");
        const QString target = dir + QStringLiteral("/elsewhere");
        const QByteArray old("[Recent]\nCount=1\n0=old\n");
        const QByteArray encodedTarget = QFile::encodeName(target);
        if (kind == u"file") {
            writeBytes(path, old);
        } else {
            if (kind == u"link to file" || kind == u"link to link")
                writeBytes(target, old);
            else if (kind == u"link to folder")
                QVERIFY(QDir().mkdir(target));
            else if (kind == u"link to pipe" || kind == u"pipe")
                QCOMPARE(::mkfifo(kind == u"pipe" ? QFile::encodeName(path).constData()
                                                  : encodedTarget.constData(),
                                  0600),
                         0);
            else if (kind == u"link to device") // a null device of our own, not the system's
                QCOMPARE(::mknod(encodedTarget.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
            if (kind == u"link to link") {
                QVERIFY(QFile::link(target, dir + QStringLiteral("/middle")));
                QVERIFY(QFile::link(dir + QStringLiteral("/middle"), path));
            } else if (kind != u"pipe") {
                QVERIFY(QFile::link(target, path));
            }
        }
        const QString pathBefore = fingerprint(path);
        const QString targetBefore = fingerprint(target);
        const QStringList entriesBefore = entriesOf(dir);

        const QByteArray fresh("[Recent]\nCount=1\n0=new\n");
        QString why;
        QCOMPARE(common::writeFileAtomically(path, QByteArrayView(fresh), &why), saved);
        const common::FileReadResult result = common::readOutsideFile(path, 1 << 20);
        QCOMPARE(result.error, read);
        QCOMPARE(entriesOf(dir), entriesBefore);
        if (!saved) {
            QVERIFY(!why.isEmpty());
            QCOMPARE(fingerprint(path), pathBefore);
            QCOMPARE(fingerprint(target), targetBefore);
            QVERIFY(!result.detail.isEmpty());
            return;
        }
        QCOMPARE(result.bytes, fresh);
        if (kind != u"file") {
            QVERIFY(QFileInfo(path).isSymLink()); // the link stays, the file it names changed
            QCOMPARE(readBytes(target), fresh);
        }
    }

    void permissions_data()
    {
        QTest::addColumn<int>("existing"); // its mode, or -1 for no file
        QTest::addColumn<NewFileAccess>("access");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("expected");
        QTest::newRow("new document") << -1 << NewFileAccess::Umask << 022 << 0644;
        QTest::newRow("new document, private umask") << -1 << NewFileAccess::Umask << 077 << 0600;
        QTest::newRow("new settings file") << -1 << NewFileAccess::OwnerOnly << 022 << 0600;
        QTest::newRow("new settings file, open umask")
            << -1 << NewFileAccess::OwnerOnly << 0 << 0600;
        QTest::newRow("existing file, settings") << 0640 << NewFileAccess::OwnerOnly << 022 << 0640;
        QTest::newRow("existing file, document") << 0604 << NewFileAccess::Umask << 022 << 0604;
        QTest::newRow("existing file open to all, private umask")
            << 0666 << NewFileAccess::Umask << 077 << 0666;
    }

    // A new file follows the umask or is its owner's only, as asked; one that
    // was there keeps its permissions exactly.
    void permissions()
    {
        QFETCH(int, existing);
        QFETCH(NewFileAccess, access);
        QFETCH(int, umask);
        QFETCH(int, expected);
        const QString path = m_folders.next() + QStringLiteral("/file");
        if (existing >= 0) {
            writeBytes(path, "old");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existing)), 0);
        }
        const mode_t before = ::umask(mode_t(umask));
        const bool saved =
            common::writeFileAtomically(path, QByteArrayView("new"), nullptr, access);
        ::umask(before);
        QVERIFY(saved);
        QCOMPARE(readBytes(path), QByteArray("new"));
        QCOMPARE(modeOf(path), mode_t(expected));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("full disk") << "full disk"
                                   << "File too large";
        QTest::newRow("full disk, read-only folder") << "full disk, read-only folder"
                                                     << "File too large";
        QTest::newRow("read-only file") << "read-only file"
                                        << "Permission denied";
        QTest::newRow("file we may not read") << "unreadable file"
                                              << "the file: Permission denied";
        QTest::newRow("new file in a read-only folder") << "read-only folder, no file"
                                                        << "Permission denied";
        QTest::newRow("missing folder") << "missing folder"
                                        << "No such file or directory";
        // Neither written over nor through, however open: another user's file
        // or link in a folder they may write could stand for any file of ours.
        if (::geteuid() == 0) {
            QTest::newRow("file of another user's, open to all") << "others' file"
                                                                 << "it belongs to another user";
            QTest::newRow("link another user made to a file of ours")
                << "others' link"
                << "it is a link another user made";
        }
    }

    // A save that fails says why in the system's words and leaves the old file
    // as it was, with nothing beside it. Run as a child (as root: as nobody,
    // so that permissions hold) with the file size limit as the full disk.
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, why);
        const QString folder = m_folders.next();
        const QString path = folder + (fault == u"missing folder" ? QStringLiteral("/gone/file")
                                                                  : QStringLiteral("/file"));
        const QByteArray old("the old contents\n");
        const QByteArray encoded = QFile::encodeName(path);
        const QString ours = folder + QStringLiteral("/ours");
        if (fault == u"others' link") {
            writeBytes(ours, old);
            handToChild(ours);
            QVERIFY(QFile::link(ours, path));
            handToChild(path, secondUser());
        } else if (!fault.contains(u"no file") && fault != u"missing folder") {
            writeBytes(path, old);
            handToChild(path, fault == u"others' file" ? secondUser() : nobody);
            if (fault == u"others' file")
                QCOMPARE(::chmod(encoded.constData(), 0666), 0);
        }
        if (fault == u"read-only file")
            QCOMPARE(::chmod(encoded.constData(), 0444), 0);
        if (fault == u"unreadable file")
            QCOMPARE(::chmod(encoded.constData(), 0200), 0);
        if (fault.contains(u"read-only folder"))
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

        const ChildResult result =
            runChild({QStringLiteral("save"), path, QString(5000, u'n')},
                     {.unprivileged = true,
                      .maxFileSize = fault.startsWith(u"full disk") ? 1024 : RLIM_INFINITY});
        QCOMPARE(result.output, why);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(readBytes(path), fault == u"missing folder" || fault.contains(u"no file")
                                      ? QByteArray("<no file>")
                                      : old);
        if (fault == u"others' link") {
            QCOMPARE(readBytes(ours), old);
            QVERIFY(QFileInfo(path).isSymLink());
        }
        QStringList left{QStringLiteral("file")};
        if (fault == u"missing folder" || fault.contains(u"no file"))
            left.clear();
        else if (fault == u"others' link")
            left.append(QStringLiteral("ours"));
        QCOMPARE(entriesOf(folder), left);
    }

    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, held, link, pipe, folder, another user's
        QTest::addColumn<bool>("removed");
        QTest::newRow("left by a killed save") << ".Quillfare.ini.save-Ab3dE9"
                                               << "file" << true;
        QTest::newRow("left by a killed save without unnamed files")
            << ".Quillfare.ini.save-Ab3dE9.xYzwVu"
            << "file" << true;
        QTest::newRow("a save running now") << ".Quillfare.ini.save-Run123"
                                            << "held" << false;
        QTest::newRow("a save running now without unnamed files")
            << ".Quillfare.ini.save-Run123.aBcDeF"
            << "held" << false;
        QTest::newRow("the user's copy") << "Quillfare.ini.save-Ab3dE9"
                                         << "file" << false;
        QTest::newRow("the user's backup") << "Quillfare.ini.backup"
                                           << "file" << false;
        QTest::newRow("another file's") << ".Other.ini.save-Ab3dE9"
                                        << "file" << false;
        QTest::newRow("too short a tail") << ".Quillfare.ini.save-Ab3dE"
                                          << "file" << false;
        QTest::newRow("not our letters") << ".Quillfare.ini.save-Ab3d.9"
                                         << "file" << false;
        QTest::newRow("a second tail too short") << ".Quillfare.ini.save-Ab3dE9.xYzwV"
                                                 << "file" << false;
        QTest::newRow("a second tail not ours") << ".Quillfare.ini.save-Ab3dE9.backup~"
                                                << "file" << false;
        QTest::newRow("a link in its place") << ".Quillfare.ini.save-Lnk123"
                                             << "link" << false;
        QTest::newRow("a pipe in its place") << ".Quillfare.ini.save-Pip123"
                                             << "pipe" << false;
        QTest::newRow("a folder in its place") << ".Quillfare.ini.save-Dir123"
                                               << "folder" << false;
        if (::geteuid() == 0)
            QTest::newRow("another user's file") << ".Quillfare.ini.save-Oth123"
                                                 << "another user's" << false;
    }

    // Only what our own killed saves of this very file left goes; everything
    // else beside it stays, whatever its name.
    void staleTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        const QString dir = m_folders.next();
        const QString path = dir + QStringLiteral("/Quillfare.ini");
        writeBytes(path, "[Recent]\nCount=0\n");
        const QString other = dir + u'/' + name;
        const QByteArray encoded = QFile::encodeName(other);
        int held = -1;
        if (kind == u"file" || kind == u"held" || kind == u"another user's") {
            writeBytes(other, "[Recent]\nCount=1\n0=half");
            QVERIFY(::chmod(encoded.constData(), 0600) == 0);
            if (kind == u"another user's")
                handToChild(other);
            if (kind == u"held") {
                held = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
                QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
            }
        } else if (kind == u"link") {
            writeBytes(dir + QStringLiteral("/kept"), "kept");
            QVERIFY(QFile::link(dir + QStringLiteral("/kept"), other));
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(other));
        }
        const auto release = qScopeGuard([held] {
            if (held >= 0)
                ::close(held);
        });

        QCOMPARE(common::removeStaleTemporaries(path), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(other) || QFileInfo(other).isSymLink(), !removed);
        QVERIFY(QFile::exists(path));
    }

    void saveNamesWhatCleanUpKnows_data()
    {
        QTest::addColumn<bool>("unnamedFiles");
        QTest::newRow("unnamed files") << true;
        // Without /proc an unnamed file cannot be named, as on a file system
        // without them: QSaveFile then writes under a name from the start.
        QTest::newRow("named files only") << false;
    }

    // The one name a save gives its new contents is one the clean-up knows;
    // the save itself leaves nothing behind.
    void saveNamesWhatCleanUpKnows()
    {
        QFETCH(bool, unnamedFiles);
#if defined(__SANITIZE_ADDRESS__)
        if (!unnamedFiles)
            QSKIP("a sanitizer's runtime reads its options and threads from /proc");
#endif
        if (!unnamedFiles && !canHideProc())
            QSKIP("no mount namespace of our own here");
        // Ours, not handed to another user: a child in a user namespace of its
        // own could not write a folder whose owner has no place in it.
        QTemporaryDir own;
        const QString dir = own.path();
        const QString path = dir + QStringLiteral("/Quillfare.ini");
        writeBytes(path, "[Recent]\nCount=0\n");
        const QByteArray fresh("[Recent]\nCount=1\n0=a\n");
        int status = -1;
        const QStringList created = createdDuring(dir, [&] {
            if (unnamedFiles) {
                status = common::writeFileAtomically(path, QByteArrayView(fresh)) ? 0 : 1;
                return;
            }
            // A mount namespace of the child's own, /proc hidden in it.
            QProcess child;
            child.start(QStringLiteral("unshare"),
                        {QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                         QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("mount -t tmpfs none /proc && exec \"$@\""),
                         QStringLiteral("sh"), QCoreApplication::applicationFilePath(),
                         QStringLiteral("--child"), QStringLiteral("save"), path,
                         QString::fromUtf8(fresh)});
            child.waitForFinished(60000);
            status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        });
        QCOMPARE(status, 0);
        QCOMPARE(readBytes(path), fresh);
        QCOMPARE(created.size(), 1);
        QVERIFY2(created.first().startsWith(QStringLiteral(".Quillfare.ini.save-")),
                 qPrintable(created.first()));
        QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("Quillfare.ini")});
        // Left behind by a save killed at that moment, it would go.
        writeBytes(dir + u'/' + created.first(), "[Recent]\nCount=1\n0=half");
        QCOMPARE(common::removeStaleTemporaries(path), 1);
        QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("Quillfare.ini")});
    }
};

int main(int argc, char *argv[])
{
    return testOrChild<TestAtomicFile>(argc, argv, childMain);
}

#include "tst_atomicfile.moc"
