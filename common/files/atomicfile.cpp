#include "atomicfile.h"

#include "common/platform/systemerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace common {

namespace {

bool fail(QString *error, const QString &what)
{
    if (error)
        *error = what;
    return false;
}

bool failWithErrno(QString *error)
{
    return fail(error, systemErrorText(errno));
}

// A folder the user cannot write takes no new file, so a file there that the
// user may write is rewritten where it stands. The room is claimed first, so a
// full disk fails before a byte of the old file changes; only a crash in the
// middle of the write itself can leave a mix here.
bool writeInPlace(const QString &path, const FilePieces &produce, QString *error)
{
    QByteArray data;
    produce([&data](QByteArrayView piece) { data.append(piece); });
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failWithErrno(error);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    // Growing the file to its new length (zeros past the old end) claims the
    // room and passes the file size limit, or fails with the old bytes intact.
    if (!data.isEmpty() && ::fallocate(fd, 0, 0, data.size()) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return failWithErrno(error);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            rlim_t(data.size()) > limit.rlim_cur) {
            errno = EFBIG;
            return failWithErrno(error);
        }
    }
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, data.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failWithErrno(error);
        done += n;
    }
    if (::ftruncate(fd, data.size()) != 0 || ::fsync(fd) != 0)
        return failWithErrno(error);
    return true;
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
    // replaced, as what it holds could not have been kept, and the folder
    // is synced after the rename so that the rename itself lasts through a
    // power cut.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !info.isReadable())
        return fail(error, QStringLiteral("the file: %1").arg(systemErrorText(EACCES)));
    if (info.isFile() && info.isWritable()) {
        const QString target = info.canonicalFilePath(); // a link is followed
        if (::access(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                     W_OK | X_OK) != 0)
            return writeInPlace(target, produce, error);
    }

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

} // namespace common
