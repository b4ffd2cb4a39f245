#include "recenttargets.h"

namespace quillfare {

qsizetype findRecentTarget(const QStringList &entries, QStringView target)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        if (entry.size() == target.size() && entry.compare(target, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void promoteRecentTarget(QStringList &entries, const QString &target)
{
    const qsizetype found = findRecentTarget(entries, target);
    if (found >= 0)
        entries.remove(found);
    entries.prepend(target);
}

} // namespace quillfare
