// The settings file as it may be found on a machine: far too large, a link to
// something else, a pipe; what a killed save leaves beside it; who may read a
// file the launcher makes.
#include "childprocess.h"
#include "recent/recentstore.h"
#include "settings/launchererror.h"
#include "settings/settingsfile.h"
#include "testfiles.h"

#include "common/files/atomicfile.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace quillfare;

namespace {

QString raisedBy(const std::function<void()> &step)
{
    try {
        step();
    } catch (const LauncherError &error) {
        return error.message();
    }
    return QString();
}

// What identifies a file's state: it is the same file, unchanged, when these are.
QString fingerprint(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("<none>");
    return QStringLiteral("%1 %2 %3 %4.%5")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_ino)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

QStringList makeList(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("/srv/share/%1/%2.txt").arg(i).arg(QString(40, u'x'));
    return list;
}

} // namespace

class TestOutsideFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_case = 0;
    mode_t m_umask = 0;

    QString folder()
    {
        const QString path = m_dir.filePath(QString::number(++m_case));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase() { m_umask = ::umask(022); }
    void cleanupTestCase() { ::umask(m_umask); }

    // A file beyond the bound is refused whole, with the usual error, by the
    // read of a start and of a save alike, and is left exactly as it was.
    void tooLarge()
    {
        const QString path = folder() + QStringLiteral("/Quillfare.ini");
        writeBytes(path, "[Recent]\nCount=3000000\n0=a\n");
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), maxSettingsFileSize + 1), 0);
        const QString before = fingerprint(path);
        const QString error =
            QStringLiteral("Unable to read %1: it is larger than 64 MiB").arg(path);

        SettingsFile file(path);
        QCOMPARE(raisedBy([&] { file.read(); }), error);
        QStringList entries{QStringLiteral("left over")};
        QCOMPARE(raisedBy([&] { loadRecentTargets(file, entries); }), error);
        QCOMPARE(entries, QStringList());
        QCOMPARE(raisedBy([&] { saveRecentTargets(file, {QStringLiteral("new")}); }), error);
        QCOMPARE(raisedBy([&] { WriteIniValue(file, "Options", "Hotkey", "F12"); }), error);
        QCOMPARE(fingerprint(path), before);
        QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{QStringLiteral("Quillfare.ini")});
    }

    // Up to the bound the file is read; a long list loads whole.
    void withinTheBound()
    {
        const QString atBound = folder() + QStringLiteral("/Quillfare.ini");
        writeBytes(atBound, "[Recent]\nCount=1\n0=a\n");
        QCOMPARE(::truncate(QFile::encodeName(atBound).constData(), maxSettingsFileSize), 0);
        SettingsFile file(atBound);
        QCOMPARE(file.read().value(u"Recent", u"0"), QStringLiteral("a"));

        const QString path = folder() + QStringLiteral("/Quillfare.ini");
        const QStringList list = makeList(100000);
        SettingsFile big(path);
        saveRecentTargets(big, list);
        QVERIFY(QFileInfo(path).size() > 6'000'000);
        QStringList loaded;
        loadRecentTargets(big, loaded);
        QCOMPARE(loaded.size(), list.size());
        QCOMPARE(loaded, list);
    }

    // What stands at the settings file's path, and whether a save goes through.
    void whatIsAtThePath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::newRow("plain file") << "file" << true;
        QTest::newRow("link to a plain file") << "link to file" << true;
        QTest::newRow("link to a link to a plain file") << "link to link" << true;
        QTest::newRow("link to nothing") << "link to nothing" << false;
        QTest::newRow("link to a folder") << "link to folder" << false;
        QTest::newRow("link to a pipe") << "link to pipe" << false;
        QTest::newRow("pipe") << "pipe" << false;
        if (::geteuid() == 0)
            QTest::newRow("link to a device") << "link to device" << false;
    }

    // A save replaces only what the reader takes: a plain file, or one a link
    // leads to (the link stays). Anything else is refused untouched, and a pipe
    // never holds up the read or the save.
    void whatIsAtThePath()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        const QString dir = folder();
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

        SettingsFile file(path);
        const QString error = raisedBy([&] { saveRecentTargets(file, {QStringLiteral("new")}); });
        if (!saved) {
            QCOMPARE(error, QStringLiteral("Unable to write to %1").arg(path));
            QCOMPARE(fingerprint(path), pathBefore);
            QCOMPARE(fingerprint(target), targetBefore);
            QCOMPARE(file.read().keyCount(u"Recent"), 0);
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(path), QByteArray("[Recent]\nCount=1\n0=new\n"));
        if (kind != u"file") {
            QVERIFY(QFileInfo(path).isSymLink()); // the link stays, the file it names changed
            QCOMPARE(readBytes(target), QByteArray("[Recent]\nCount=1\n0=new\n"));
        }
    }

    // A file the launcher makes is its owner's only; one that was there keeps
    // its permissions; a document saved by the same code follows the umask.
    void permissions()
    {
        const QString dir = folder();
        const QString made = dir + QStringLiteral("/Quillfare.ini");
        SettingsFile file(made);
        saveRecentTargets(file, {QStringLiteral("a")});
        QCOMPARE(modeOf(made), mode_t(0600));

        const QString existing = dir + QStringLiteral("/Other.ini");
        writeBytes(existing, "[Recent]\nCount=0\n");
        QVERIFY(::chmod(QFile::encodeName(existing).constData(), 0640) == 0);
        SettingsFile other(existing);
        saveRecentTargets(other, {QStringLiteral("b")});
        QCOMPARE(modeOf(existing), mode_t(0640));

        const QString document = dir + QStringLiteral("/page.QRP");
        QVERIFY(common::writeFileAtomically(document, QByteArrayView("x")));
        QCOMPARE(modeOf(document), mode_t(0644));
    }

    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, held, link, pipe, folder, another user's
        QTest::addColumn<bool>("removed");
        QTest::newRow("left by a killed save") << ".Quillfare.ini.save-Ab3dE9"
                                               << "file" << true;
        QTest::newRow("a save running now") << ".Quillfare.ini.save-Run123"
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
        const QString dir = folder();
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

    // The name a save gives its new contents for the moment before the rename
    // is one the clean-up knows; the save itself leaves nothing behind.
    void saveNamesWhatCleanUpKnows()
    {
        const QString dir = folder();
        const QString path = dir + QStringLiteral("/Quillfare.ini");
        writeBytes(path, "[Recent]\nCount=0\n");
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir).constData(), IN_CREATE) >= 0);
        SettingsFile file(path);
        saveRecentTargets(file, {QStringLiteral("a")});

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

QTEST_GUILESS_MAIN(TestOutsideFiles)

#include "tst_outsidefiles.moc"
