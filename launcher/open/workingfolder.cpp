/*
 * Expands the home shorthand and cuts a working folder out of a target's text, without touching
 * the disk.
 */
#include "workingfolder.h"

#include "urlscheme.h"

#include <QDir>

namespace quillfare {
QString expandHome(const QString &target)
{
    if (target == u'~' || target.startsWith(QLatin1String("~/")))
        return QDir::homePath() + target.sliced(1);
    return target;
}

QString workingFolderFor(const QString &target)
{
    if (hasUrlScheme(target))
        return target.left(target.lastIndexOf(u':'));
    const qsizetype slash = target.lastIndexOf(u'/');
    if (slash == 0)
        return QStringLiteral("/");
    if (slash > 0)
        return target.left(slash);
    const qsizetype colon = target.lastIndexOf(u':');
    if (colon >= 0)
        return target.left(colon);
    return {};
}

} // namespace quillfare
