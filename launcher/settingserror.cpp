#include "settingserror.h"

namespace quillfare {

void raiseUnableToWrite(const QString &path)
{
    throw SettingsError(QStringLiteral("Unable to write to %1").arg(path));
}

void raiseNotAnInteger(const QString &text)
{
    throw SettingsError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
}

} // namespace quillfare
