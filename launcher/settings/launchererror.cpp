#include "launchererror.h"

namespace quillfare {

LauncherError::LauncherError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace quillfare
