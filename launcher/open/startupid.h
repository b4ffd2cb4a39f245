#pragma once

#include <QByteArray>

class QWidget;

namespace quillfare {

// The startup id that lets an application we start come up in front of the
// window the user asked from (DESKTOP_STARTUP_ID of the freedesktop startup
// notification rules): on X11 it carries the time of the user's last key press
// or click in `owner`'s window, which is what window managers weigh against
// stealing the focus. Empty elsewhere, or when the time cannot be had.
QByteArray startupIdFor(const QWidget *owner);

} // namespace quillfare
