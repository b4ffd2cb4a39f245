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
//
// With KeepOurs, a sticky folder such as /tmp counts as safe for what is
// already in it and belongs to this user or root, since the sticky bit keeps
// others from removing or renaming it: that is the test for a file about to
// be read or loaded, never made. A name missing there could still be taken
// by anyone.
enum class StickyFolders
{
    Shared,
    KeepOurs
};
QString whyOthersCouldReplace(const QString &path, StickyFolders sticky = StickyFolders::Shared);

} // namespace common
