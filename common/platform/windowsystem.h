#pragma once

// What the programs need to know of the window system they run on, asked in
// one place so that no window has to look at Qt's platform name itself.

#include <QMargins>
#include <QString>

#include <optional>

class QWidget;
struct xcb_connection_t;

namespace common {

enum class WindowSystem
{
    X11,       // Qt's xcb platform: an X server, XWayland included
    Wayland,   // Qt's own Wayland platform
    Offscreen, // tests: offscreen or minimal, no window system at all
    Other
};

WindowSystem windowSystem();

// Whether the compositor alone places and moves top-level windows, as on
// Wayland, where a program cannot put its windows anywhere itself.
bool compositorPlacesWindows();

// Qt's own connection to the X server; null on any other window system.
xcb_connection_t *x11Connection();

// The frame the X window manager gives `window`, as it says itself
// (_NET_FRAME_EXTENTS): left, top, right, bottom. None until it has said, and
// on any other window system. Asked of the server, not of Qt, whose own idea
// of the frame is worked out from the window tree and is wrong while the
// window manager is still building its frame (KWin's is 1x1 then).
std::optional<QMargins> x11FrameExtents(const QWidget &window);
// Asks the window manager to say, before `window` is mapped, the frame it will
// give it (_NET_REQUEST_FRAME_EXTENTS); it answers by setting the window's
// _NET_FRAME_EXTENTS. Makes the native window if need be. Nothing off X11.
void requestX11FrameExtents(QWidget &window);

// Whether `window` has the keyboard. On X11 the server is asked: Qt learns of
// an activation only when it next handles its queued window events, so a key
// read in the same pass as the activation (a global shortcut's) would still
// find the window inactive.
bool holdsKeyboard(const QWidget &window);

// Hands a left-button move of `window` to the window system, as a title bar
// would. True when the window system now moves it, or alone may move it (a
// compositor that refuses leaves the window where it is); false where the
// program has to follow the mouse itself (X11 without a window manager,
// offscreen).
bool startSystemMove(QWidget *window);

// The width a title bar takes beside its caption (the window's icon and its
// buttons), so that a small box can be made wide enough to show its whole
// caption. Qt's own title bar, drawn where the compositor draws none, is a
// little wider than a window manager's.
int titleBarChromeWidth();

} // namespace common
