#pragma once

namespace gorvenne {

// Whether the window system composites windows, so that a window with an
// alpha channel shows what lies behind it where it is transparent: every
// Wayland session, and X11 while a compositing manager runs. Asked of the
// window system once, at the first call (Program asks at start, before any
// window): a window's alpha channel is decided when it is made, so a manager
// started later could not change it anyway.
bool windowSystemComposites();

} // namespace gorvenne
