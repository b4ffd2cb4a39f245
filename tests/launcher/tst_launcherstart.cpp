// The launcher's start beyond FormCreate: the global shortcut's key in the
// settings file, what pressing it does, and a later start of the same copy
// handed over to the running one.
#include "common/modalseam.h"
#include "errorboxes.h"
#include "launcherapp.h"
#include "platform/singleinstance.h"
#include "settings/settingsfile.h"
#include "settings/settingslocation.h"
#include "testfiles.h"
#include "tfrmmain.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace quillfare;
using namespace common;

namespace {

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
