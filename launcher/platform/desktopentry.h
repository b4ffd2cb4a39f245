#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace quillfare {

// The bits of the freedesktop Desktop Entry format the launcher writes (its
// autostart entry) and reads (the file manager's entry).
namespace desktopentry {

// A value of type string as stored: backslash, newline, tab and carriage
// return escaped, and a leading space written as "\s".
QString escapeString(const QString &value);
QString unescapeString(const QString &stored);

// One Exec argument, always in double quotes, with ", `, $ and \ escaped and
// % doubled, so no character of it can be read as anything but itself. The
// result still needs escapeString() to be stored.
QString quoteExecArgument(const QString &argument);

// Splits an Exec value (already unescaped) into its arguments, drops field
// codes such as %f or %U and turns %% into %. Empty on a quoting error.
QStringList splitExec(const QString &exec);

// The keys of one group of a desktop file, values as stored. Empty when the
// group is missing.
QMap<QString, QString> readGroup(const QString &text, const QString &group);

} // namespace desktopentry
} // namespace quillfare
