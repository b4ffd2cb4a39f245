/*
 * Answers questions about the window system from Qt's platform name, which windowSystem() sorts
 * into four cases that the other functions build on. The keyboard check and window moves ask Qt
 * first, then fall back on the X server or the platform's rule.
 */
#include "windowsystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace common {

WindowSystem windowSystem()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return WindowSystem::X11;
    // A prefix test, since Qt's Wayland plugins also go by names such as wayland-egl.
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

bool holdsKeyboard(const QWidget &window)
{
    if (window.isActiveWindow())
        return true;
    xcb_connection_t *connection = x11Connection();
    // Without a window handle there is no native id to compare with the server's focus.
    if (!connection || !window.isVisible() || !window.windowHandle())
        return false;
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    const bool ours = reply->focus == window.windowHandle()->winId();
    // xcb allocates the reply with malloc and leaves freeing it to the caller.
    std::free(reply);
    return ours;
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
