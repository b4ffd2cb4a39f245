#pragma once

// Replacing a file as a whole: the new contents go to a file of their own in
// the same folder, are flushed to the disk and then renamed over the old file,
// so a reader (or the next start after a crash) sees the old file or the new
// one, never a mix. A write that fails leaves the old file as it was. The one
// exception: a writable file in a folder the user cannot write (where no new
// file can be made) is rewritten in place, its room claimed first.
//
// Only what the outside-file reader takes is replaced: a plain file, or a
// symbolic link that leads to one (the link stays, the file it names is
// replaced). A link to nothing, to a folder, a device or a pipe, and anything
// but a plain file at the path, is refused untouched; so are a link another
// user made (root's are followed) and a file this user does not own.
//
// The new contents go through QSaveFile: written unnamed where the file system
// allows, synced, and given a name of their own (".<name>.save-XXXXXX") only
// for the moment before the rename. A save killed in that moment (or, where
// the file system has no unnamed files, while writing) leaves that file
// behind, which removeStaleTemporaries() clears. Each is locked while its save
// runs, so a running save's file is never taken for a stale one.

#include <QByteArray>
#include <QString>

#include <functional>

namespace common {

// Who may read a file that the save creates; an existing file keeps its own
// permissions.
enum class NewFileAccess
{
    Umask,    // 0666 less the umask, as any program makes its documents
    OwnerOnly // 0600: a file of settings or of the user's session
};

// False with a reason in *error when the file cannot be written: the folder
// (with no writable file in it) or an existing file is not writable (or an
// existing file not readable, as its contents could not have been kept),
// something other than a plain file stands at the path or at the end of a
// link there, or the disk refuses the data.
bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error = nullptr,
                         NewFileAccess access = NewFileAccess::Umask);

// The same for contents handed over piece by piece: `produce` calls the given
// function with each piece, in order, and each goes to the file as it comes, so
// the whole file never has to be in memory at once.
using FilePieces = std::function<void(const std::function<void(QByteArrayView)> &)>;
bool writeFileAtomically(const QString &path, const FilePieces &produce, QString *error = nullptr,
                         NewFileAccess access = NewFileAccess::Umask);

// Removes what killed saves of `path` left beside it: plain files of this
// user named as our temporaries of that file, that no running save holds.
// Nothing else is touched. Returns how many went.
int removeStaleTemporaries(const QString &path);

} // namespace common
