#pragma once

#include <QString>

namespace gorvenne {

// The application's title: its task bar entry and the caption of its notices.
inline QString applicationTitle()
{
    return QStringLiteral("Gorvenne: El Gran Oraculo.");
}

} // namespace gorvenne
