#pragma once

// Reads a whole file that comes from outside (a settings file, a prepared
// report, an autostart entry), without ever blocking on it: a named pipe, a
// device or a socket is refused unopened for reading (a pipe with no writer
// would wait for one for good), and so is a folder or a file larger than the
// caller takes. The type is checked on what was opened, not on the name, so
// nothing can be swapped in between. Nothing is allocated before the size is
// known to be within bounds.

#include <QByteArray>
#include <QString>

namespace common {

enum class FileReadError
{
    None,
    CannotOpen, // missing, no permission, ...: the system's reason in detail
    Folder,
    NotRegular, // pipe, device, socket
    TooLarge,
    ReadFailed
};

struct FileReadResult
{
    FileReadError error = FileReadError::None;
    QByteArray bytes;
    QString detail; // why, in words, for a refused file
};

FileReadResult readOutsideFile(const QString &path, qint64 maxSize);

// The same into a buffer of the caller's, which keeps the memory it has, so
// that a file read again and again costs no fresh memory each time. On an
// error the buffer is left empty and *detail (when given) says why.
FileReadError readOutsideFile(const QString &path, qint64 maxSize, QByteArray &bytes,
                              QString *detail = nullptr);

} // namespace common
