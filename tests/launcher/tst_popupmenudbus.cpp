// With a StatusNotifierItem host on the session bus the host shows a copy of
// the popup menu sent over D-Bus, so the catalogue must be complete (every
// submenu filled, every level with its access keys) by the time the icon is
// added. A private bus with a stand-in watcher plays the desktop here.
#include "catalogue/cataloguemenu.h"
#include "platform/trayicon.h"
#include "requiredtools.h"
#include "settings/settingslocation.h"
#include "standinwatcher.h"
#include "tfrmmain.h"

#include <QDBusConnection>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;

namespace {

struct Counts
{
    int submenus = 0, entries = 0, separators = 0, empty = 0;
};

void count(const QMenu *menu, Counts &c)
{
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            ++c.separators;
        } else if (const QMenu *sub = action->menu()) {
            ++c.submenus;
            c.empty += sub->actions().isEmpty();
            count(sub, c);
        } else {
            ++c.entries;
        }
    }
}

// Every item as shown, one line each, indented by its level.
void shown(const QMenu *menu, const QString &indent, QStringList &lines)
{
    for (const QAction *action : menu->actions()) {
        lines.append(indent + (action->isSeparator() ? QStringLiteral("-") : action->text()));
        if (action->menu())
            shown(action->menu(), indent + u' ', lines);
    }
}

// Opens every level, as a user going through the whole menu would.
void openAll(QMenu *menu)
{
    emit menu->aboutToShow();
    for (const QAction *action : menu->actions()) {
        if (action->menu())
            openAll(action->menu());
    }
}

} // namespace

class TestPopupMenuDBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void completeBeforeTheHostGetsIt();

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    StandInWatcher m_watcher;
};

void TestPopupMenuDBus::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + QLatin1String("/config")).toUtf8());
    setLauncherSettingsPathForTests(m_dir.filePath(QStringLiteral("Quillfare.ini")));
    const QString socket = m_dir.path() + QLatin1String("/bus");
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--address=unix:path=") + socket});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is missing");
    QTRY_VERIFY(QFile::exists(socket));
    // Nothing in this process has used the session bus yet.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).toUtf8());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    QVERIFY(
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    QVERIFY(TrayIcon::statusNotifierHostPresent());
}

void TestPopupMenuDBus::cleanupTestCase()
{
    QDBusConnection::sessionBus().unregisterService(
        QStringLiteral("org.kde.StatusNotifierWatcher"));
    m_bus.kill();
    m_bus.waitForFinished();
}

void TestPopupMenuDBus::completeBeforeTheHostGetsIt()
{
    TfrmMain form;
    Counts before;
    count(form.PopupMenu1, before);
    QVERIFY(before.empty > 0); // our own menu is filled when shown

    form.FormCreate();
    QVERIFY(form.menuGoesOverDBus());
    Counts after;
    count(form.PopupMenu1, after);
    QCOMPARE(after.empty, 0);
    // Re-Abrir, a plain item while there are no recent targets.
    QVERIFY(form.ReOpen1->actions().isEmpty());

    // With no level opened it already holds all that a user finds by opening
    // every level of our own popup, access keys and all.
    QStringList hostGets;
    shown(form.PopupMenu1, QString(), hostGets);
    TfrmMain opened;
    openAll(opened.PopupMenu1);
    QStringList userSees;
    shown(opened.PopupMenu1, QString(), userSees);
    QCOMPARE(hostGets.size(), userSees.size());
    QCOMPARE(hostGets, userSees);

    // Designed access keys in place on every level.
    const QList<QAction *> top = form.PopupMenu1->actions();
    QCOMPARE(top.at(1)->text(), QStringLiteral("&Tessavin"));
    QCOMPARE(top.at(8)->text(), QStringLiteral("Admi&nistrar Archivos"));
    const QMenu *club = top.at(0)->menu();
    QCOMPARE(club->actions().at(0)->text(), QStringLiteral("E&je"));
    const QMenu *eje = club->actions().at(0)->menu();
    QCOMPARE(eje->actions().at(3)->text(), QStringLiteral("E&tica (Vennick)"));
}

int main(int argc, char *argv[])
{
    if (const int status = missingTools({"dbus-daemon"}); status >= 0)
        return status;
    QApplication app(argc, argv);
    TestPopupMenuDBus test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_popupmenudbus.moc"
