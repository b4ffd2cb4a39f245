#include "settingserror.h"

#include "launchererror.h"

namespace quillfare {

void raiseUnableToWrite(const QString &path)
{
    throw LauncherError(QStringLiteral("Unable to write to %1").arg(path));
}

void raiseUnableToRead(const QString &path, const QString &why)
{
    throw LauncherError(QStringLiteral("Unable to read %1: %2").arg(path, why));
}

void raiseNotAnInteger(const QString &text)
{
    throw LauncherError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
}

} // namespace quillfare
