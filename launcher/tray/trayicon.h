#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace quillfare {

class DBusMenuServer;
class StatusNotifierItem;

// The launcher's one notification-area icon. Where a StatusNotifierItem host is
// registered at the moment the icon is made (add()), it is an item of our own
// on Qt's session connection (StatusNotifierItem); otherwise Qt's XEmbed icon,
// until a host comes: a panel that starts after us (at sign-in autostart races
// it) gets our item, and the XEmbed icon goes.
// Should our item not come up (no bus name to be had), the icon is Qt's too,
// made as Qt makes it, and treated as XEmbed: a right click still brings our
// menu. The two differ in what the program hears, and the icon alone knows
// which it is; it says what each gesture asks for (showRequested,
// menuRequested), so its owner never asks:
// - XEmbed: every press and double click reaches us; a right click asks for
//   our menu, a double click for the window.
// - StatusNotifier: the host decides the gestures and shows the menu itself,
//   reading it over D-Bus from the server the owner gives once the item is
//   up (menuGoesToHost, setHostMenu()); its "activate" is our only click and
//   asks for the window.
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
    TrayIcon(const QIcon &icon, const QString &tip, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Makes the icon, of the kind the desktop offers now, and shows it.
    void add();
    void remove();
    // XEmbed until add() finds a host.
    Kind kind() const { return m_kind; }
    // Whether the tray's host shows the menu itself, read over D-Bus.
    bool hostShowsMenu() const { return m_kind == Kind::StatusNotifier; }
    bool isShown() const;
    QString toolTip() const { return m_tip; }
    // A notice the user should see once, from the tray: through the desktop's
    // notification service (org.freedesktop.Notifications) where it runs, else
    // as the XEmbed icon's balloon. Never waits for the desktop's answer.
    void notify(const QString &title, const QString &text);
    // What a StatusNotifierItem host reads as the menu; given in answer to
    // menuGoesToHost.
    void setHostMenu(DBusMenuServer *server);
    // Whether the host reads the menu from setHostMenu()'s server.
    bool servesHostMenu() const { return m_servesMenu; }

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
    // A host's token for the next activation of our window.
    void activationTokenProvided(const QByteArray &token);
    // Our own menu is to pop up at the cursor.
    void menuRequested();
    // A host shows the menu from now on: setHostMenu() gives what it reads.
    // Its calls are answered from the event loop, so the menu is in place
    // before the first arrives.
    void menuGoesToHost();

private slots:
    void hostMayHaveCome();

private:
    bool showItem();
    void watchForHost();

    Kind m_kind = Kind::XEmbed;
    QIcon m_picture;
    QString m_tip;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<StatusNotifierItem> m_item;
    bool m_servesMenu = false;
    bool m_added = false;
    bool m_watchingForHost = false;
    bool m_askingForHost = false;
};

} // namespace quillfare
