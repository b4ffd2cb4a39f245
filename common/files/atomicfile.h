#pragma once

// Replacing a file as a whole (QSaveFile): the new contents go to a file of
// their own in the same folder, are flushed to the disk and then renamed over
// the old file, so a reader (or the next start after a crash) sees the old
// file or the new one, never a mix. A write that fails leaves the old file as
// it was. The one exception: a writable file in a folder the user cannot write
// (where no new file can be made) is rewritten in place, its room claimed first.

#include <QByteArray>
#include <QString>

#include <functional>

namespace common {

// False with a reason in *error when the file cannot be written: the folder
// (with no writable file in it) or an existing file is not writable (or an
// existing file not readable, as its contents could not have been kept), a
// folder stands at the path, or the disk refuses the data. A symbolic link at the path is followed.
bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error = nullptr);

// The same for contents handed over piece by piece: `produce` calls the given
// function with each piece, in order, and each goes to the file as it comes, so
// the whole file never has to be in memory at once.
using FilePieces = std::function<void(const std::function<void(QByteArrayView)> &)>;
bool writeFileAtomically(const QString &path, const FilePieces &produce, QString *error = nullptr);

} // namespace common
