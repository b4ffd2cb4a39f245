#include "launchererror.h"

#include <cstdio>

namespace quillfare {

LauncherError::LauncherError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

void noteOnStandardError(const QString &what)
{
    const QByteArray line = "Quillfare: " + what.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace quillfare
