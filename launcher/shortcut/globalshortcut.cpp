/*
 * Chooses how to obtain the key from the window system the program runs under, and returns the
 * object that will emit activated(). On X11 the grab succeeds or fails before bind() returns, so a
 * failure gives null. On Wayland the object is returned while the desktop's answer is still
 * pending, and a refusal arrives later through its signals. Either way the reason goes through
 * sayUnavailable().
 */
#include "globalshortcut.h"

#include "common/diagnostics.h"
#include "common/platform/windowsystem.h"
#include "kdeshortcut.h"
#include "portalshortcut.h"
#include "settings/launchererror.h"
#include "shortcutholder.h"
#include "x11shortcut.h"

#include <QGuiApplication>

namespace quillfare {
namespace {

void sayUnavailable(const QString &why)
{
    noteOnStandardError(why + QLatin1String("; bind a key of your desktop to the command "
                                            "Quillfare to show the window instead"));
}

} // namespace

GlobalShortcut *GlobalShortcut::bind(QKeyCombination keys, QObject *parent, const Taken &taken)
{
    switch (common::windowSystem()) {
    case common::WindowSystem::X11:
        // Without a connection the case breaks out to the message at the end, the same one an
        // unknown platform gets.
        if (xcb_connection_t *connection = common::x11Connection()) {
            auto *shortcut = new X11Shortcut(connection, keys, parent);
            QString why;
            if (shortcut->grab(&why)) {
                qCDebug(common::lcShortcut) << "grabbed on X11:" << keys;
                return shortcut;
            }
            // Read before the delete, because the answer lives in the shortcut object.
            const bool heldByAnother = shortcut->heldByAnother();
            delete shortcut;
            sayUnavailable(why);
            if (heldByAnother && taken)
                taken(desktopShortcutHolder(keys));
            return nullptr;
        }
        break;
    case common::WindowSystem::Wayland: {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (KdeShortcut::serviceAvailable(bus)) {
            qCDebug(common::lcShortcut) << "asking KDE's shortcut service for" << keys;
            auto *shortcut = new KdeShortcut(bus, keys, parent);
            // Connected before start(), which can emit unavailable() from within the call, as
            // PortalShortcut does when there is no session bus.
            connect(shortcut, &GlobalShortcut::unavailable, shortcut, sayUnavailable);
            if (taken)
                connect(shortcut, &GlobalShortcut::taken, shortcut, taken);
            shortcut->start();
            return shortcut;
        }
        qCDebug(common::lcShortcut) << "asking the desktop's portal for" << keys;
        auto *shortcut = new PortalShortcut(bus, keys, parent);
        connect(shortcut, &GlobalShortcut::unavailable, shortcut, sayUnavailable);
        if (taken)
            connect(shortcut, &GlobalShortcut::taken, shortcut, taken);
        shortcut->start();
        return shortcut;
    }
    case common::WindowSystem::Offscreen:
        return nullptr;
    case common::WindowSystem::Other:
        break;
    }
    sayUnavailable(QStringLiteral("no global shortcut on the %1 platform")
                       .arg(QGuiApplication::platformName()));
    return nullptr;
}

} // namespace quillfare
