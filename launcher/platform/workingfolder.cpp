#include "workingfolder.h"

#include <QDir>

namespace quillfare {
namespace {

bool isSchemeChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'+' || c == u'-' || c == u'.';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

bool hasUrlScheme(const QString &target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 2 || !isAsciiLetter(target.front()))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        if (!isSchemeChar(target.at(i)))
            return false;
    }
    return true;
}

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
