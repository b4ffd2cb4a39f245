#pragma once

#include <QString>

namespace common {

// The program's title: the caption of its boxes and notices, its task bar
// entry, the tray icon's tip. Each program sets it once at start. It is the
// application name, not QGuiApplication::applicationDisplayName, which xcb
// would append to every window title.
void setApplicationTitle(const QString &title);
QString applicationTitle();

} // namespace common
