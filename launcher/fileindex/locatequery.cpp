/*
 * Turns typed text into arguments for plocate and its output back into paths, without running
 * plocate itself. The results of locateWords and locateDatabases go into locateArguments;
 * locatedPaths then filters what was printed, since plocate matches more loosely than the home
 * folder rule needs.
 */
#include "locatequery.h"

#include <QFile>
#include <QFileInfo>

namespace quillfare {

QStringList locateWords(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.startsWith(u'/') || text.startsWith(u'~') || text.contains(QLatin1String("://")))
        return {};
    QStringList words;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Short words are dropped, not the whole question: "my tax report" asks for "tax" and
        // "report".
        if (word.size() >= 3)
            words.append(word);
    }
    return words;
}

QStringList locateArguments(const QStringList &words, const QString &home, const QString &databases,
                            int limit)
{
    // -0 ends each path with a NUL, where locatedPaths splits, because a file name may hold a
    // newline. The "--" further down keeps a typed word such as "-x" from being read as an option.
    QStringList args{QStringLiteral("-0"), QStringLiteral("-i"), QStringLiteral("-l"),
                     QString::number(limit)};
    if (!databases.isEmpty())
        args << QStringLiteral("-d") << databases;
    // The home folder is one more word: plocate keeps only paths with all of them.
    args << QStringLiteral("--") << (home.endsWith(u'/') ? home : home + u'/') << words;
    return args;
}

QStringList locatedPaths(QByteArrayView output, const QString &home, qsizetype *used)
{
    const QString prefix = home.endsWith(u'/') ? home : home + u'/';
    QStringList paths;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = output.indexOf('\0', start);
        if (end < 0)
            break;
        const QString path = QFile::decodeName(output.sliced(start, end - start).toByteArray());
        start = end + 1;
        // plocate finds the home folder anywhere in a path, so with home /home/u it also returns
        // "/mnt/home/u/x", which is dropped here.
        if (!path.startsWith(prefix) || path.size() == prefix.size())
            continue;
        if (path.contains(QLatin1String("/.")))
            continue; // hidden, or in a hidden folder: caches, settings, trash
        paths.append(path);
    }
    if (used)
        *used = start;
    return paths;
}

std::optional<QString> locateDatabases()
{
    QStringList found;
    const QString own = QStringLiteral("/var/lib/plocate/plocate.db");
    QStringList candidates{own};
    candidates += qEnvironmentVariable("LOCATE_PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString &database : std::as_const(candidates)) {
        if (QFileInfo::exists(database) && !found.contains(database))
            found.append(database);
    }
    // No database at all gives nullopt, distinct from the empty string returned when only
    // plocate's own exists.
    if (found.isEmpty())
        return std::nullopt;
    // plocate's own alone needs no naming.
    return found == QStringList{own} ? QString() : found.join(u':');
}

} // namespace quillfare
