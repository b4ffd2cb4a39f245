/*
 * Makes a path that cannot be read as an ordinary file, by kind; an absolute path is returned
 * untouched, and an empty string means failure or an unknown kind.
 */
#include "unreadablefile.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace report::testing {

QString makeUnreadable(const QString &path, const QString &kind)
{
    if (kind.startsWith(QLatin1Char('/')))
        return kind;
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path) ? path : QString();
    return kind == QLatin1String("missing") ? path : QString();
}

} // namespace report::testing
