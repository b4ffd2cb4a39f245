#pragma once

#include <QString>

namespace quillfare {

// The application title: the error box's caption and the tray icon's tip. Kept
// apart from QGuiApplication::applicationDisplayName, which xcb would append to
// every window title.
inline QString applicationTitle()
{
    return QStringLiteral("Quillfare");
}

} // namespace quillfare
