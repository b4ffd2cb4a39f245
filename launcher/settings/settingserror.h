#pragma once

// The failures of the settings file and its "Count", raised as the
// launcher's error type so that they end in the error box.

#include <QString>

namespace quillfare {

[[noreturn]] void raiseUnableToWrite(const QString &path);
[[noreturn]] void raiseUnableToRead(const QString &path, const QString &why);
[[noreturn]] void raiseNotAnInteger(const QString &text);

} // namespace quillfare
