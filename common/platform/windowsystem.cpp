/*
 * Tells which window system Qt runs on and, on X11, talks to the server through xcb about window
 * frames and keyboard focus. The X11 queries start from x11Connection(), which is null on other
 * platforms, so there they end early without touching xcb. Asking for frame sizes and reading them
 * are separate steps: requestX11FrameExtents() waits for no sizes, and x11FrameExtents() reads
 * whatever the window's property holds at that moment.
 */
#include "windowsystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

namespace {

// Blocks for the server's reply. An unknown name is created (only_if_exists is false), so
// XCB_ATOM_NONE here means the request failed.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

std::optional<QMargins> x11FrameExtents(const QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, xcb_window_t(window.windowHandle()->winId()), extents,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    // A property that is not set comes back with another type, so the margins stay empty rather
    // than zero.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
        const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // A frame wider than any screen is no frame (a broken or hostile value).
        if (std::all_of(value, value + 4, [](uint32_t side) { return side < 4096; }))
            margins = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::free(reply);
    return margins;
}

void requestX11FrameExtents(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // winId() creates the native window if there is none yet, so this works before the window is
    // first shown.
    message.window = xcb_window_t(window.winId());
    message.type = request;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Window managers listen on the root window with these masks, so the event goes there and
    // names the window inside.
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // xcb only buffers the event; unflushed, it could wait there indefinitely.
    xcb_flush(connection);
}

bool holdsKeyboard(const QWidget &window)
{
    if (window.isActiveWindow())
        return true;
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window.isVisible() || !window.windowHandle())
        return false;
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    // Only focus on the top-level window itself counts, not on another X window inside it.
    const bool ours = reply->focus == window.windowHandle()->winId();
    std::free(reply);
    return ours;
}

bool startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    // On Wayland this is true even if the move did not start.
    return (handle && handle->startSystemMove()) || compositorPlacesWindows();
}

int titleBarChromeWidth()
{
    return compositorPlacesWindows() ? 150 : 140;
}

} // namespace common
