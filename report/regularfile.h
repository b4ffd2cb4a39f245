#pragma once

// Reads a whole file that comes from outside, without ever blocking on it: a
// named pipe, a device or a socket is refused unopened for reading (a pipe
// with no writer would wait for one for good), and so is a folder or a file
// larger than the caller takes. Nothing is allocated before the size is known
// to be within bounds.

#include <QByteArray>
#include <QString>

namespace gorvenne {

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

FileReadResult readRegularFile(const QString &path, qint64 maxSize);

} // namespace gorvenne
