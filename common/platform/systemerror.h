#pragma once

#include <QString>

namespace common {

// The system's words for an errno value, in the user's language
// ("Permission denied").
QString systemErrorText(int error);

} // namespace common
