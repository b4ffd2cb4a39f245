// The launcher's start beyond FormCreate: the global shortcut's key in the
// settings file, what pressing it does, and a later start of the same copy
// handed over to the running one.
#include "common/modalseam.h"
#include "errorboxes.h"
#include "launcherapp.h"
#include "settings/settingsfile.h"
#include "settings/settingslocation.h"
#include "singleinstance.h"
#include "testfiles.h"
#include "tfrmmain.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using namespace quillfare;
using namespace common;

namespace {

// Counts the saves of one file in a folder: each replaces the file by a rename.
class SaveCounter
{
public:
    explicit SaveCounter(const QString &path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).path()).constData(),
                            IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SaveCounter() { ::close(m_fd); }
    // The saves since the last call: the kernel queues each event by the time
    // the call that made it returns.
    int saves()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

std::optional<QString> valueIn(const QString &path, const QString &section, const QString &key)
{
    SettingsFile file(path);
    return file.read().value(section, key);
}

} // namespace

class TestLauncherStart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_ini;
    std::unique_ptr<ScriptedModals> m_modals;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }

    void init()
    {
        static int n = 0;
        m_ini = m_dir.filePath(QStringLiteral("Quillfare-%1.ini").arg(++n));
        setLauncherSettingsPathForTests(m_ini);
        m_modals = std::make_unique<ScriptedModals>();
    }

    void cleanup()
    {
        ModalSeam::takeRecords();
        m_modals.reset();
    }

    void hotkeyKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("hotkey"); // after the start
        QTest::newRow("first start") << QByteArray("<no file>") << "Meta+R";
        QTest::newRow("missing key") << QByteArray("[Recent]\nCount=0\n") << "Meta+R";
        QTest::newRow("switched off") << QByteArray("[Options]\nHotkey=\n") << "";
        QTest::newRow("another key")
            << QByteArray("[Options]\nHotkey=Ctrl+Alt+T\n") << "Ctrl+Alt+T";
        QTest::newRow("a key we cannot bind")
            << QByteArray("[options]\nhotkey=Meta+Rr\n") << "Meta+Rr";
    }

    // [Options] Hotkey is read like the other keys: written with its default
    // when missing, left as it is otherwise; no value of it is an error.
    void hotkeyKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, hotkey);
        if (file != "<no file>")
            writeBytes(m_ini, file);
        const auto form = startLauncher(*qApp);
        QCOMPARE(errorBoxes(), QStringList());
        QCOMPARE(valueIn(m_ini, QStringLiteral("Options"), QStringLiteral("Hotkey")),
                 std::optional<QString>(hotkey));
        QCOMPARE(valueIn(m_ini, QStringLiteral("Recent"), QStringLiteral("Count")),
                 std::optional<QString>(QStringLiteral("0")));
    }

    void savesAtStart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QByteArray>("after"); // "" for unchanged
        QTest::newRow("first start")
            << QByteArray("<no file>") << 1
            << QByteArray("[Recent]\nCount=0\n\n[Options]\nHotkey=Meta+R\n");
        QTest::newRow("nothing missing")
            << QByteArray("[Recent]\nCount=1\n0=a\n[Options]\nHotkey=F12\n") << 0 << QByteArray();
        QTest::newRow("only the hotkey missing")
            << QByteArray("[Recent]\nCount=1\n0=a\n") << 1
            << QByteArray("[Recent]\nCount=1\n0=a\n\n[Options]\nHotkey=Meta+R\n");
        QTest::newRow("list keys and the hotkey missing")
            << QByteArray("[Recent]\r\nCount=3\r\n0=a\r\n") << 1
            << QByteArray("[Recent]\r\nCount=1\r\n0=a\r\n\r\n[Options]\r\nHotkey=Meta+R\r\n");
        QTest::newRow("count missing, shortcut off")
            << QByteArray("[Options]\nHotkey=\n") << 1
            << QByteArray("[Options]\nHotkey=\n\n[Recent]\nCount=0\n");
    }

    // A start that completes the file writes what is missing in one save.
    void savesAtStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, saves);
        QFETCH(QByteArray, after);
        if (file != "<no file>")
            writeBytes(m_ini, file);
        SaveCounter counter(m_ini);
        const auto form = startLauncher(*qApp);
        QCOMPARE(errorBoxes(), QStringList());
        QCOMPARE(counter.saves(), saves);
        QCOMPARE(readBytes(m_ini), after.isEmpty() ? file : after);
    }

    // What killed saves left beside the settings file goes at the next start;
    // nothing else there does.
    void staleTemporariesGoAtStart()
    {
        const QString name = QFileInfo(m_ini).fileName();
        const QString stale = m_dir.filePath(u'.' + name + QStringLiteral(".save-Ab3dE9"));
        const QString running = m_dir.filePath(u'.' + name + QStringLiteral(".save-Run123"));
        const QString backup = m_dir.filePath(name + QStringLiteral(".backup"));
        writeBytes(m_ini, "[Recent]\nCount=1\n0=a\n[Options]\nHotkey=F12\n");
        for (const QString &path : {stale, running, backup}) {
            writeBytes(path, "[Recent]\nCount=1\n0=ha");
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        const auto release = qScopeGuard([held] { ::close(held); });

        const auto form = startLauncher(*qApp);
        QCOMPARE(errorBoxes(), QStringList());
        QCOMPARE(itemsOf(form->ComboBox1), QStringList{QStringLiteral("a")});
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(running));
        QVERIFY(QFile::exists(backup));
    }

    // A settings file larger than any list is refused at start with the usual
    // error, left untouched, and the start's later steps are skipped.
    void tooLargeAtStart()
    {
        writeBytes(m_ini, "[Recent]\nCount=2\n0=a\n1=b\n");
        QCOMPARE(::truncate(QFile::encodeName(m_ini).constData(), maxSettingsFileSize + 1), 0);
        const QFileInfo before(m_ini);
        const auto form = startLauncher(*qApp);
        QCOMPARE(
            errorBoxes(),
            QStringList{QStringLiteral("Quillfare|Unable to read %1: it is larger than 64 MiB.")
                            .arg(m_ini)});
        QCOMPARE(itemsOf(form->ComboBox1), QStringList());
        const QFileInfo after(m_ini);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }

    void withoutTheLock_data()
    {
        QTest::addColumn<bool>("lockable");
        QTest::newRow("lock taken") << true;
        QTest::newRow("no place for the lock") << false;
    }

    // A start that could take no lock runs, but says so where the user sees it.
    void withoutTheLock()
    {
        QFETCH(bool, lockable);
        const QString runtime = m_dir.filePath(
            lockable ? QStringLiteral("run") : QStringLiteral("run/") + QString(120, u'x'));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        SingleInstance instance(m_ini, runtime);
        QCOMPARE(instance.start(), SingleInstance::Outcome::Running);
        const auto form = startLauncher(*qApp, &instance);
        const QStringList expected{
            QStringLiteral("Warning|Quillfare cannot make sure that it runs only once (the "
                           "runtime folder's path is too long). Starting it again will run a "
                           "second copy with the same recent list.")};
        QCOMPARE(errorBoxes(), lockable ? QStringList() : expected);
    }

    // An error in FormCreate skips the shortcut's step as it skips the
    // autostart entry: one error box, and the file not touched again.
    void startUpErrorSkipsShortcut()
    {
        const QByteArray bad("[Recent]\nCount=abc\n");
        writeBytes(m_ini, bad);
        const auto form = startLauncher(*qApp);
        QCOMPARE(errorBoxes(), QStringList{"Quillfare|''abc'' is not a valid integer value."});
        QCOMPARE(readBytes(m_ini), bad);
    }

    // Hidden, minimised, or shown behind another window: the key shows the
    // window as "&Mostrar" does. Shown and active: the key hides it.
    void toggle()
    {
        const auto form = startLauncher(*qApp);
        TfrmMain &f = *form;
        f.Ocultar1Click();
        QVERIFY(f.isHidden());

        toggleLauncherWindow(f);
        QVERIFY(f.isVisible());
        QTRY_VERIFY(f.isActiveWindow());
        toggleLauncherWindow(f);
        QVERIFY(f.isHidden());

        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        toggleLauncherWindow(f); // hidden, another window active
        QVERIFY(f.isVisible());
        QTRY_VERIFY(f.isActiveWindow());

        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        toggleLauncherWindow(f); // shown behind the other window
        QVERIFY(f.isVisible());
        QTRY_VERIFY(f.isActiveWindow());
        toggleLauncherWindow(f); // shown and active
        QVERIFY(f.isHidden());

        f.showMinimized();
        toggleLauncherWindow(f);
        QVERIFY(f.isVisible());
        QVERIFY(!f.isMinimized());
        QVERIFY(errorBoxes().isEmpty());
    }

    // A later start of the same copy ends at once, and the running copy's
    // window is shown as "&Mostrar" shows it.
    void laterStartShowsWindow()
    {
        const QString runtime = m_dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        SingleInstance instance(m_ini, runtime);
        QCOMPARE(instance.start(), SingleInstance::Outcome::Running);
        const auto form = startLauncher(*qApp, &instance);
        form->Ocultar1Click();
        form->showMinimized();
        form->hide();

        std::atomic<int> outcome{-1};
        std::thread later([&] {
            SingleInstance second(m_ini, runtime);
            outcome = int(second.start(QByteArray()));
        });
        QTRY_VERIFY_WITH_TIMEOUT(outcome != -1, 20000);
        later.join();
        QCOMPARE(SingleInstance::Outcome(outcome.load()), SingleInstance::Outcome::HandedOver);
        QVERIFY(form->isVisible());
        QVERIFY(!form->isMinimized());
        QTRY_VERIFY(form->isActiveWindow());
    }
};

QTEST_MAIN(TestLauncherStart)
#include "tst_launcherstart.moc"
