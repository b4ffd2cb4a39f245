// Two screens side by side (the offscreen platform's own configuration): the
// shortcut and a later start bring the window up centred on the screen that
// holds the pointer, wherever it was last; "&Mostrar" keeps its last place.
#include "commandguard.h"
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "launcherapp.h"
#include "settings/settingslocation.h"
#include "standinhandlers.h"
#include "tfrmmain.h"

#include <QCursor>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;

class TestPointerScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QScreen *screenNamed(const QString &name)
    {
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == name)
                return screen;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        setLauncherSettingsPathForTests(m_dir.filePath(QStringLiteral("Quillfare.ini")));
        StandInHandlers::instance();
        setUpApplication();
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }

    void centredOnThePointersScreen()
    {
        common::ScriptedModals modals;
        TfrmMain f;
        runGuarded(nullptr, [&] { f.FormCreate(); });
        f.Ocultar1Click(); // shown at start where there is no notification area
        QScreen *left = screenNamed(QStringLiteral("left"));
        QScreen *right = screenNamed(QStringLiteral("right"));
        QVERIFY(left && right);

        for (QScreen *screen : {right, left, right}) {
            QCursor::setPos(screen->geometry().topLeft() + QPoint(40, 30));
            QCOMPARE(QGuiApplication::screenAt(QCursor::pos()), screen);
            f.showForTyping();
            QVERIFY(f.isVisible());
            const QRect area = screen->availableGeometry();
            QCOMPARE(f.frameGeometry().topLeft(),
                     common::centredOn(area, f.frameGeometry().size()));
            f.Ocultar1Click();
        }

        // "&Mostrar" keeps the last place, as it always has.
        f.move(f.pos() + QPoint(-100, 50));
        const QPoint moved = f.pos();
        f.Mostrar1Click();
        QCOMPARE(f.pos(), moved);
    }
};

int main(int argc, char **argv)
{
    // Two screens: "left" at 0,0 and "right" beside it, of another size.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 1024,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1280, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    TestPointerScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointerscreen.moc"
