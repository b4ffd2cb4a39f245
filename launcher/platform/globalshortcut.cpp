#include "globalshortcut.h"

#include "portalshortcut.h"
#include "stderrnote.h"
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

GlobalShortcut *GlobalShortcut::bind(QKeyCombination keys, QObject *parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection()) {
            auto *shortcut = new X11Shortcut(x11->connection(), keys, parent);
            QString why;
            if (shortcut->grab(&why))
                return shortcut;
            delete shortcut;
            sayUnavailable(why);
            return nullptr;
        }
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        auto *shortcut = new PortalShortcut(QDBusConnection::sessionBus(), keys, parent);
        connect(shortcut, &GlobalShortcut::unavailable, shortcut, sayUnavailable);
        shortcut->start();
        return shortcut;
    }
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        sayUnavailable(QStringLiteral("no global shortcut on the %1 platform").arg(platform));
    return nullptr;
}

} // namespace quillfare
