#pragma once

// What reading the file system offers the text field while the user types.
// Pure functions, so reading folders can run away from the window's thread.

#include <QString>
#include <QStringList>

#include <functional>

namespace quillfare {

// Whether listedCompletions() has anything to read for `text`: an absolute
// path, "~" or a path in the home folder ("~/..."), or a bare word (a program
// on PATH).
bool needsListing(const QString &text);

// What reading the file system offers for `text`, in the form it was typed:
// - a path: the entries of the folder it names that begin with its last part
//   (case as the file system has it; folders end in "/"; hidden ones only once
//   a "." is typed), "~" kept as typed;
// - a bare word: the programs on PATH that begin with it, as a shell offers them.
// Sorted as people sort names (numbers by value, case ignored), at most `limit`,
// without `text` itself. `cancelled` is asked between entries; once it says
// yes, the result no longer matters.
QStringList listedCompletions(const QString &text, int limit,
                              const std::function<bool()> &cancelled = {});

} // namespace quillfare
