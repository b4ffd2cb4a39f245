/*
 * Writes and reads the text of desktop files. A command path goes through quoteExecArgument first
 * and escapeString second, because a reader undoes the string escapes before it splits the
 * command: /a$b becomes "/a\$b" and is stored as "/a\\$b". readGroup leaves such escapes in the
 * values it returns.
 */
#include "desktopentry.h"

namespace quillfare::desktopentry {

QString escapeString(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u' ' && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString quoteExecArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        else if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

QMap<QString, QString> readGroup(const QString &text, const QString &group)
{
    QMap<QString, QString> keys;
    const QString header = u'[' + group + u']';
    bool inGroup = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A header must match as a whole line, and the header of any other group ends the
            // reading.
            inGroup = line == header;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The first = splits the line, so a=b=c gives the key a and the value b=c. A line without
        // = or with nothing before it is passed over.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        if (!keys.contains(key)) // the first occurrence counts
            keys.insert(key, line.mid(eq + 1).trimmed().toString());
    }
    return keys;
}

} // namespace quillfare::desktopentry
