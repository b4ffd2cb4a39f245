/*
 * Decodes strerror's bytes in the locale's encoding into a QString.
 */
#include "systemerror.h"

#include <cstring>

namespace common {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace common
