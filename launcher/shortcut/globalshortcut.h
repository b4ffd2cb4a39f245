#pragma once

// A key that reaches the launcher whichever program has the keyboard. On X11
// it is grabbed on the root window; on Wayland it is asked of the desktop:
// of KDE's own shortcut service where it runs (Plasma), else through the
// GlobalShortcuts portal. A key that cannot be had (another program holds it,
// the desktop does not grant it, no portal) is said in one line on standard
// error and is otherwise not an error: everything else works. One another
// program holds is told as well (taken), for its owner to say where the user
// sees it.

#include <QByteArray>
#include <QKeyCombination>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace quillfare {

class GlobalShortcut : public QObject
{
    Q_OBJECT
public:
    // The shortcut for this session's platform, or null where none can be had
    // (said on standard error, except on the offscreen platform of tests). A
    // key refused later (the portal answers when it will) is said then.
    // `taken` hears of a key another program holds, or the desktop did not
    // grant, with the holder's name where it can be known (else empty), now
    // or once the desktop has answered.
    using Taken = std::function<void(const QString &holder)>;
    static GlobalShortcut *bind(QKeyCombination keys, QObject *parent = nullptr,
                                const Taken &taken = {});

    // Where the platform tells a press the moment it happens (X11), `ready` is
    // asked then, before any key typed after it is handled: it readies the
    // window the press is about to show and returns it, or null when the press
    // will not show it. The keys typed until that window has the keyboard go
    // to it, none to whatever had the keyboard before.
    using Ready = std::function<QWidget *()>;
    void setReadyForKeys(Ready ready) { m_ready = std::move(ready); }

signals:
    // The key was pressed; with the token that lets the window come to the
    // front, where the desktop gives one.
    void activated(const QByteArray &activationToken);
    // The key cannot be had after all, and why.
    void unavailable(const QString &why);
    // Another program holds the key (its name, or empty when not known), or
    // the desktop did not grant it; unavailable() follows.
    void taken(const QString &holder);

protected:
    using QObject::QObject;
    Ready m_ready;
};

} // namespace quillfare
