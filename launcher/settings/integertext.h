#pragma once

// The text-to-integer rule of the settings file's "Count": leading blanks, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x" or
// "0x". Decimal must fit a signed 32-bit integer; hexadecimal may use all 32
// bits and is taken as two's complement ("$FFFFFFFF" is -1).

#include <QString>

#include <optional>

namespace quillfare {

// The value, or nothing when the text does not convert.
std::optional<int> parseInteger(QStringView text);

// The value; raises "''<text>'' is not a valid integer value" otherwise.
int strToInt(const QString &text);

} // namespace quillfare
