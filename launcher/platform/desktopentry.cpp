/*
 * Converts text between program values and the desktop file format at two levels of quoting.
 * Writing an Exec line goes through quoteExecArgument for each argument and then escapeString.
 * Reading reverses that: readGroup yields values as stored, unescapeString undoes the outer level
 * and splitExec the inner one. The functions share no state, and undoing the levels in another
 * order would misread backslashes.
 */
#include "desktopentry.h"

namespace quillfare::desktopentry {

// Only a space at the very start needs "\s", since readGroup trims values and would lose it.
// Space, a, backslash, b is stored as \sa\\b.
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

QString unescapeString(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != u'\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        const QChar next = stored.at(++i);
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else
            out += QChar(u'\\'), out += next; // not an escape of this level
    }
    return out;
}

QString quoteExecArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Percent is doubled instead of given a backslash because splitExec reads %% as one
        // percent even inside quotes: 5% $x becomes "5%% \$x".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        else if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

QStringList splitExec(const QString &exec)
{
    QStringList args;
    QString current;
    // Kept apart from `current` so that a quoted empty argument ("") still counts as one: app ""
    // %U gives two arguments, app and an empty one.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size()) {
                // Inside quotes a backslash makes the next character literal, whichever it is.
                current += exec.at(++i);
            } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
                current += u'%';
                ++i;
            } else {
                current += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                args.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        if (c == u'%' && i + 1 < exec.size()) {
            // A field code stands for nothing here (we pass no files or URLs), so an
            // argument made only of field codes disappears.
            if (exec.at(++i) == u'%') {
                current += u'%';
                inArgument = true;
            }
            continue;
        }
        inArgument = true;
        if (c == u'"')
            quoted = true;
        else
            current += c;
    }
    // A quote still open at the end drops the arguments already collected too.
    if (quoted)
        return {};
    if (inArgument)
        args.append(current);
    return args;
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
            // Each header decides anew, so a group that appears twice is read as one.
            inGroup = line == header;
            continue;
        }
        if (!inGroup)
            continue;
        // Only the first "=" separates, so A=b=c gives the value b=c; a line without "=" or with
        // nothing before it is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        if (!keys.contains(key)) // the first occurrence counts
            keys.insert(key, line.mid(eq + 1).trimmed().toString());
    }
    return keys;
}

} // namespace quillfare::desktopentry
