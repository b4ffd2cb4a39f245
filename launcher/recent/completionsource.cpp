#include "completionsource.h"

#include "open/urlscheme.h"
#include "open/workingfolder.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace quillfare {
namespace {

bool isBareWord(const QString &text)
{
    return !text.contains(u'/') && !text.startsWith(u'~') && !hasUrlScheme(text) &&
           !text.trimmed().isEmpty();
}

// The first `limit` names in the order people sort them.
QStringList firstSorted(QStringList names, int limit)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto less = [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    };
    if (names.size() > limit) {
        std::partial_sort(names.begin(), names.begin() + limit, names.end(), less);
        names.resize(limit);
    } else {
        std::sort(names.begin(), names.end(), less);
    }
    return names;
}

QStringList folderEntries(const QString &text, int limit, const std::function<bool()> &cancelled)
{
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString typedFolder = text.first(slash + 1);
    const QString start = text.sliced(slash + 1);
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (start.startsWith(u'.'))
        filters |= QDir::Hidden;
    QStringList names;
    QDirIterator it(expandHome(typedFolder), filters);
    while (it.hasNext()) {
        if (cancelled && cancelled())
            return {};
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(start))
            names.append(it.fileInfo().isDir() ? name + u'/' : name);
    }
    QStringList offered;
    for (const QString &name : firstSorted(names, limit + 1)) {
        if (typedFolder + name != text)
            offered.append(typedFolder + name);
    }
    return offered.mid(0, limit);
}

// The programs of one PATH folder, read once and again only when the folder
// changes (a program installed or removed changes its time): a word typed
// costs a look at each folder's time, not a walk of its thousands of files.
struct FolderPrograms
{
    timespec changed{};
    QStringList names;
};

QStringList programsIn(const QString &folder, const std::function<bool()> &cancelled)
{
    static std::mutex mutex;
    static QHash<QString, FolderPrograms> known;
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    // A folder changed within the clock's coarse step may change again with
    // the same time: it is read again until that time is well past.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - info.st_mtim.tv_sec >= 2;
    {
        std::lock_guard lock(mutex);
        const auto it = known.constFind(folder);
        if (settled && it != known.constEnd() && it->changed.tv_sec == info.st_mtim.tv_sec &&
            it->changed.tv_nsec == info.st_mtim.tv_nsec)
            return it->names;
    }
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        if (cancelled && cancelled())
            return {}; // not kept: read again next time
        it.next();
        names.append(it.fileName());
    }
    std::lock_guard lock(mutex);
    known.insert(folder, {info.st_mtim, names});
    return names;
}

QStringList programsOnPath(const QString &word, int limit, const std::function<bool()> &cancelled)
{
    QSet<QString> seen;
    QStringList names;
    const QStringList folders = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        if (cancelled && cancelled())
            return {};
        for (const QString &name : programsIn(folder, cancelled)) {
            if (name.startsWith(word) && name != word && !seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return firstSorted(names, limit);
}

} // namespace

bool needsListing(const QString &text)
{
    return text.startsWith(u'/') || text == u'~' || text.startsWith(QLatin1String("~/")) ||
           isBareWord(text);
}

QStringList listedCompletions(const QString &text, int limit,
                              const std::function<bool()> &cancelled)
{
    if (limit <= 0 || !needsListing(text))
        return {};
    if (text == u'~')
        return {QStringLiteral("~/")};
    if (isBareWord(text))
        return programsOnPath(text, limit, cancelled);
    return folderEntries(text, limit, cancelled);
}

} // namespace quillfare
