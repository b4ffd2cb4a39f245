#pragma once

#include <QString>

namespace common {

// Whether someone other than this user (and root) could put another file at
// `path`, an absolute path: every folder on the way (links followed, each
// where it is found) must belong to this user or root and be writable by
// neither its group nor others, and sticky folders (/tmp) count as others'.
// The file itself, if there, must belong to this user or root and be
// writable by neither group nor others. Returns why not in a few words
// ("/tmp is open to other users"), or an empty text when nobody else can.
QString whyOthersCouldReplace(const QString &path);

} // namespace common
