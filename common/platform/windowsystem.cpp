#include "windowsystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <QWindow>

namespace common {

WindowSystem windowSystem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return WindowSystem::X11;
    if (platform.startsWith(QLatin1String("wayland")))
        return WindowSystem::Wayland;
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return WindowSystem::Offscreen;
    return WindowSystem::Other;
}

bool compositorPlacesWindows()
{
    return windowSystem() == WindowSystem::Wayland;
}

xcb_connection_t *x11Connection()
{
    if (!qGuiApp || windowSystem() != WindowSystem::X11)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    return (handle && handle->startSystemMove()) || compositorPlacesWindows();
}

int titleBarChromeWidth()
{
    return compositorPlacesWindows() ? 150 : 140;
}

} // namespace common
