#pragma once

#include <QString>

namespace quillfare {

// The URL scheme a target begins with: a letter, at least one more scheme
// character (letters, digits, "+", "-", "."), then ":". One letter before ":"
// is a drive letter, not a scheme. Empty when the target has none.
QString urlScheme(const QString &target);

// Whether urlScheme() finds one.
bool hasUrlScheme(const QString &target);

} // namespace quillfare
