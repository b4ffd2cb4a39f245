#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class QIcon;
class QMenu;

namespace quillfare {

class DBusMenuServer;
class StatusNotifierItem;

// The launcher's one notification-area icon. Where a StatusNotifierItem host is
// registered at the moment the icon is made (add()), it is an item of our own
// on D-Bus (StatusNotifierItem); otherwise Qt's XEmbed icon. The two differ in
// what the program hears, and the icon alone knows which it is; it says what
// each gesture asks for (showRequested, menuRequested), so its owner never asks:
// - XEmbed: every press and double click reaches us; a right click asks for
//   our menu, a double click for the window.
// - StatusNotifier: the host decides the gestures and shows the menu itself,
//   reading it over D-Bus from the model the owner gives when the icon is
//   added (menuGoesToHost, setHostMenu()); its "activate" is our only click
//   and asks for the window. Should our item not come up (no bus of our own),
//   Qt's item sends a copy of the QMenu itself (menuCopiedToHost: the owner
//   completes it).
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        XEmbed,
        StatusNotifier
    };

    // Nothing is shown, nor asked of the desktop, until add().
    TrayIcon(const QIcon &icon, const QString &tip, QMenu *menu, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Makes the icon, of the kind the desktop offers now, and shows it.
    void add();
    void remove();
    // XEmbed until add() finds a host.
    Kind kind() const { return m_kind; }
    // Whether the tray's host shows a copy of the menu sent over D-Bus.
    bool hostShowsMenu() const { return m_kind == Kind::StatusNotifier; }
    bool isShown() const;
    QString toolTip() const { return m_tip; }
    // What a StatusNotifierItem host reads as the menu; given in answer to
    // menuGoesToHost. Without one, Qt sends a copy of the QMenu.
    void setHostMenu(DBusMenuServer *server) { m_hostMenu = server; }
    // Whether the host reads the menu from setHostMenu()'s server.
    bool servesHostMenu() const { return m_item != nullptr; }

    // What a gesture on the icon asks for, by the kind of tray: emits
    // showRequested or menuRequested, or nothing.
    void handle(QSystemTrayIcon::ActivationReason reason);

    // Whether any notification area is there right now to take the icon.
    static bool notificationAreaPresent();
    // The same just after add(): a host found then needs no second question
    // on the bus.
    bool areaPresent() const { return m_kind == Kind::StatusNotifier || notificationAreaPresent(); }
    // Whether a StatusNotifierItem host is registered on the session bus.
    static bool statusNotifierHostPresent();

signals:
    // A gesture on the icon, as the tray reports it.
    void message(QSystemTrayIcon::ActivationReason reason);
    void showRequested();
    // Our own menu is to pop up at the cursor.
    void menuRequested();
    // add() is about to hand the menu to a host.
    void menuGoesToHost();
    // The host reads a copy of the QMenu made by Qt, which must be complete.
    void menuCopiedToHost();

private:
    Kind m_kind = Kind::XEmbed;
    QIcon m_picture;
    QString m_tip;
    QMenu *m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon; // XEmbed, or Qt's item
    std::unique_ptr<StatusNotifierItem> m_item;
    DBusMenuServer *m_hostMenu = nullptr;
};

} // namespace quillfare
