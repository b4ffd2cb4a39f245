#pragma once

// A key that reaches the launcher whichever program has the keyboard. On X11
// it is grabbed on the root window; on Wayland it is asked of the desktop
// through the GlobalShortcuts portal. A key that cannot be had (another
// program holds it, no portal) is said in one line on standard error and is
// otherwise not an error: everything else works.

#include <QByteArray>
#include <QKeyCombination>
#include <QObject>

namespace quillfare {

class GlobalShortcut : public QObject
{
    Q_OBJECT
public:
    // The shortcut for this session's platform, or null where none can be had
    // (said on standard error, except on the offscreen platform of tests). A
    // key refused later (the portal answers when it will) is said then.
    static GlobalShortcut *bind(QKeyCombination keys, QObject *parent = nullptr);

signals:
    // The key was pressed; with the token that lets the window come to the
    // front, where the desktop gives one.
    void activated(const QByteArray &activationToken);
    // The key cannot be had after all, and why.
    void unavailable(const QString &why);

protected:
    using QObject::QObject;
};

} // namespace quillfare
