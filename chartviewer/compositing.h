#pragma once

namespace gorvenne {

// Whether the window system composites windows, so that a window with an
// alpha channel shows what lies behind it where it is transparent: every
// Wayland session, and X11 while a compositing manager runs.
bool windowSystemComposites();

} // namespace gorvenne
