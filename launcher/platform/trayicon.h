#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QIcon;
class QMenu;

namespace quillfare {

// The launcher's one notification-area icon. Qt serves it over
// StatusNotifierItem (D-Bus) when a host is registered at the moment the icon is
// made, and as an XEmbed icon otherwise; the two differ in what the program
// sees, so the kind is kept:
// - XEmbed: every press and double click reaches us; we pop our menu ourselves.
// - StatusNotifier: the host decides the gestures and shows the menu itself,
//   from a copy sent over D-Bus when the icon is added (add()), so the menu
//   must be complete by then; its "activate" is our only click.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        XEmbed,
        StatusNotifier
    };

    TrayIcon(const QIcon &icon, const QString &tip, QMenu *menu, QObject *parent = nullptr);

    void add();
    void remove();
    Kind kind() const { return m_kind; }
    bool isShown() const { return m_icon.isVisible(); }
    QSystemTrayIcon &icon() { return m_icon; }

    // Whether any notification area is there right now to take the icon.
    static bool notificationAreaPresent();
    // Whether a StatusNotifierItem host is registered on the session bus.
    static bool statusNotifierHostPresent();

signals:
    void message(QSystemTrayIcon::ActivationReason reason);

private:
    Kind m_kind;
    QSystemTrayIcon m_icon;
    QMenu *m_menu;
};

} // namespace quillfare
