/*
 * Finds the scheme before the first colon of a target, leaving its case as typed.
 */
#include "urlscheme.h"

namespace quillfare {
namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

} // namespace

QString urlScheme(const QString &target)
{
    const qsizetype colon = target.indexOf(u':');
    // This also rejects no colon (-1), a leading colon (0) and an empty target, so front() always
    // has a character.
    if (colon < 2 || !isAsciiLetter(target.front()))
        return {};
    for (qsizetype i = 1; i < colon; ++i) {
        if (!isSchemeChar(target.at(i)))
            return {};
    }
    return target.first(colon);
}

bool hasUrlScheme(const QString &target)
{
    return !urlScheme(target).isEmpty();
}

} // namespace quillfare
