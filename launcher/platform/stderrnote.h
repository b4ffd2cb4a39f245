#pragma once

#include <QString>

namespace quillfare {

// What the launcher says without a box, where a box would be too much (a key
// taken by another program, no runtime folder): one line on standard error,
// "Quillfare: <what>".
void noteOnStandardError(const QString &what);

} // namespace quillfare
