#pragma once

#include <QMap>
#include <QString>

namespace quillfare {

// The bits of the freedesktop Desktop Entry format the launcher writes and
// reads back: its autostart entry.
namespace desktopentry {

// A value of type string as stored: backslash, newline, tab and carriage
// return escaped, and a leading space written as "\s".
QString escapeString(const QString &value);

// One Exec argument, always in double quotes, with ", `, $ and \ escaped and
// % doubled, so no character of it can be read as anything but itself. The
// result still needs escapeString() to be stored.
QString quoteExecArgument(const QString &argument);

// The keys of one group of a desktop file, values as stored. Empty when the
// group is missing.
QMap<QString, QString> readGroup(const QString &text, const QString &group);

} // namespace desktopentry
} // namespace quillfare
