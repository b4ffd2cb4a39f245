// The settings file as it may be found on a machine: far too large, or a long
// list; who may read a file the launcher makes. (What may stand at its path
// and what saves leave beside it: tests/common/tst_atomicfile.cpp.)
#include "recent/recentstore.h"
#include "settings/launchererror.h"
#include "settings/settingsfile.h"
#include "testfiles.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>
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

    // A settings file the launcher makes is its owner's only, whatever the umask.
    void madeForItsOwnerOnly()
    {
        const QString path = folder() + QStringLiteral("/Quillfare.ini");
        SettingsFile file(path);
        saveRecentTargets(file, {QStringLiteral("a")});
        QCOMPARE(modeOf(path), mode_t(0600));
    }
};

QTEST_GUILESS_MAIN(TestOutsideFiles)

#include "tst_outsidefiles.moc"
