#pragma once

// The rules of the recent-target list, entry 0 the most recently accepted.

#include <QStringList>

namespace quillfare {

// The first entry equal to `target` as a whole when case is ignored, or -1.
qsizetype findRecentTarget(const QStringList &entries, QStringView target);

// Moves the first entry that matches to the top, taking the target's exact
// text, or puts the target on top when none matches. Other copies stay.
void promoteRecentTarget(QStringList &entries, const QString &target);

} // namespace quillfare
