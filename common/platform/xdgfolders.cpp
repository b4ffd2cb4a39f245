/*
 * Each folder takes one path: the overload without arguments reads the environment, the
 * two-argument one adds its fallback, and baseFolder() chooses.
 */
#include "xdgfolders.h"

#include <QDir>

namespace common {

namespace {
QString baseFolder(const QString &variable, const QString &home, QLatin1String fallback)
{
    if (QDir::isAbsolutePath(variable))
        return QDir::cleanPath(variable);
    // Joined with no separator, so the fallback must start with a slash: "/home/ana" and
    // "/.config" give "/home/ana/.config".
    return QDir::cleanPath(home + fallback);
}
} // namespace

QString xdgConfigHome(const QString &variable, const QString &home)
{
    return baseFolder(variable, home, QLatin1String("/.config"));
}

QString xdgStateHome(const QString &variable, const QString &home)
{
    return baseFolder(variable, home, QLatin1String("/.local/state"));
}

QString xdgStateHome()
{
    return xdgStateHome(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath());
}

QString xdgConfigHome()
{
    return xdgConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

} // namespace common
