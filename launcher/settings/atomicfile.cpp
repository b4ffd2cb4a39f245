#include "atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillfare {

namespace {

bool fail(QString *error, const QString &what)
{
    if (error)
        *error = what;
    return false;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error)
{
    return writeFileAtomically(
        path, [data](const std::function<void(QByteArrayView)> &put) { put(data); }, error);
}

bool writeFileAtomically(const QString &path, const FilePieces &produce, QString *error)
{
    // QSaveFile writes to a file without a name, syncs it and then names it
    // over the old one (following a symbolic link, keeping an existing
    // file's permissions). Two things are ours: a file we cannot read is not
    // replaced, as what it holds beside our keys would be lost, and the folder
    // is synced after the rename so that the rename itself lasts through a
    // power cut.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !info.isReadable())
        return fail(
            error,
            QStringLiteral("the file: %1").arg(QString::fromLocal8Bit(std::strerror(EACCES))));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    bool ok = true;
    produce([&](QByteArrayView piece) {
        if (ok && !piece.isEmpty())
            ok = file.write(piece.data(), piece.size()) == piece.size();
    });
    // Qt's commit() does not report a failure to write out its own buffer.
    ok = ok && file.flush();
    if (!ok)
        return fail(error, file.errorString()); // the unfinished file goes with `file`
    if (!file.commit())
        return fail(error, file.errorString());

    const QByteArray folder = QFile::encodeName(QFileInfo(file.fileName()).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace quillfare
