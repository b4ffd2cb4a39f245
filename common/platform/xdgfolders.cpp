/*
 * Picks the configuration folder and cleans the path either way: a home of /home/a/ gives
 * /home/a/.config, without a doubled slash.
 */
#include "xdgfolders.h"

#include <QDir>

namespace common {

QString xdgConfigHome(const QString &variable, const QString &home)
{
    if (QDir::isAbsolutePath(variable))
        return QDir::cleanPath(variable);
    return QDir::cleanPath(home + QLatin1String("/.config"));
}

QString xdgConfigHome()
{
    return xdgConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

} // namespace common
