#include "atomicfile.h"

#include "common/platform/systemerror.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

constexpr QByteArrayView temporaryTag = ".save-";
constexpr int temporaryRandomLength = 6;
constexpr char temporaryRandomChars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray temporaryNameFor(QByteArrayView fileName)
{
    QByteArray name = '.' + fileName.toByteArray() + temporaryTag.toByteArray();
    for (int i = 0; i < temporaryRandomLength; ++i)
        name += temporaryRandomChars[QRandomGenerator::global()->bounded(
            int(sizeof temporaryRandomChars - 1))];
    return name;
}

bool isTemporaryNameOf(QByteArrayView candidate, QByteArrayView fileName)
{
    const qsizetype prefix = 1 + fileName.size() + temporaryTag.size();
    if (candidate.size() != prefix + temporaryRandomLength || !candidate.startsWith('.') ||
        candidate.sliced(1, fileName.size()) != fileName ||
        candidate.sliced(1 + fileName.size(), temporaryTag.size()) != temporaryTag)
        return false;
    for (const char c : candidate.sliced(prefix)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.first(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

// The file a save of `path` replaces: the path itself, or the file a link
// there leads to.
struct Target
{
    QByteArray path;
    bool exists = false;
    mode_t mode = 0;
};

std::optional<Target> resolveTarget(const QByteArray &path, QString *error)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT)
            return Target{path};
        failWithErrno(error);
        return std::nullopt;
    }
    Target target{path, true, 0};
    const bool link = S_ISLNK(info.st_mode);
    if (link) {
        char *resolved = ::realpath(path.constData(), nullptr);
        if (!resolved) {
            fail(error, QStringLiteral("it is a link to a file that is not there"));
            return std::nullopt;
        }
        target.path = resolved;
        std::free(resolved);
        if (::stat(target.path.constData(), &info) != 0) {
            failWithErrno(error);
            return std::nullopt;
        }
    }
    if (!S_ISREG(info.st_mode)) {
        const QString what = S_ISDIR(info.st_mode) ? QStringLiteral("a folder")
                                                   : QStringLiteral("not a regular file");
        fail(error, link ? QStringLiteral("it is a link to %1").arg(what)
                         : QStringLiteral("it is %1").arg(what));
        return std::nullopt;
    }
    target.mode = info.st_mode;
    return target;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Gathers the many small pieces of a document into few writes.
class BufferedWriter
{
public:
    explicit BufferedWriter(int fd) : m_fd(fd) { m_buffer.reserve(capacity); }
    void put(QByteArrayView piece)
    {
        if (m_errno != 0 || piece.isEmpty())
            return;
        if (m_buffer.size() + piece.size() > capacity && !flush())
            return;
        if (piece.size() >= capacity) {
            if (!writeAll(m_fd, piece.data(), piece.size()))
                m_errno = errno;
            return;
        }
        m_buffer.append(piece);
    }
    // 0, or the errno of the first write that failed.
    int finish()
    {
        flush();
        return m_errno;
    }

private:
    static constexpr qsizetype capacity = 1 << 16;
    bool flush()
    {
        if (m_errno == 0 && !writeAll(m_fd, m_buffer.constData(), m_buffer.size()))
            m_errno = errno;
        m_buffer.resize(0);
        return m_errno == 0;
    }
    int m_fd;
    int m_errno = 0;
    QByteArray m_buffer;
};

bool sameFile(int fd, int dirFd, const char *name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

constexpr int nameAttempts = 64;

// A new file in `folder` under a temporary name of `fileName`'s, created by us
// and locked; -1 with errno set when none can be made.
int createNamedTemporary(const QByteArray &folder, const QByteArray &fileName, mode_t mode,
                         QByteArray *made)
{
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray candidate = folder + '/' + temporaryNameFor(fileName);
        const int fd = ::open(candidate.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A cleaner may have found the file in the moment before it was
        // locked and removed it: then make another.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, AT_FDCWD, candidate.constData())) {
            *made = candidate;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives an unnamed file a temporary name of `fileName`'s in `folder`.
bool nameUnnamed(int fd, const QByteArray &folder, const QByteArray &fileName, QByteArray *made)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QByteArray candidate = folder + '/' + temporaryNameFor(fileName);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(),
                     AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(fd, "", AT_FDCWD, candidate.constData(), AT_EMPTY_PATH) == 0) {
            *made = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void syncFolder(const QByteArray &folder)
{
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

enum class Outcome
{
    Saved,
    Failed,
    TryNamed // the unnamed way is not there on this file system
};

Outcome failed(QString *error)
{
    failWithErrno(error);
    return Outcome::Failed;
}

// Writes the new contents to a file of their own and renames it over the target.
Outcome replace(const Target &target, mode_t mode, bool unnamed, const FilePieces &produce,
                QString *error)
{
    const QByteArray folder = folderOf(target.path);
    const QByteArray fileName = nameOf(target.path);
    QByteArray temporary;
    int fd = -1;
    if (unnamed) {
        // No name until it is complete: a save killed while writing leaves nothing.
        fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
            return Outcome::TryNamed;
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    } else {
        fd = createNamedTemporary(folder, fileName, mode, &temporary);
    }
    if (fd < 0)
        return failed(error);
    const auto cleanUp = qScopeGuard([&] {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        ::close(fd); // releases the lock last
    });

    BufferedWriter writer(fd);
    produce([&writer](QByteArrayView piece) { writer.put(piece); });
    if (const int written = writer.finish(); written != 0) {
        errno = written;
        return failed(error);
    }
    // An existing file's permissions are kept exactly, whatever the umask.
    if ((target.exists && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0)
        return failed(error);
    if (unnamed && !nameUnnamed(fd, folder, fileName, &temporary)) {
        if (errno == ENOENT || errno == EPERM)
            return Outcome::TryNamed; // neither /proc nor the right to link by descriptor
        return failed(error);
    }
    if (::rename(temporary.constData(), target.path.constData()) != 0)
        return failed(error);
    temporary.clear();
    // The rename itself must last through a power cut.
    syncFolder(folder);
    return Outcome::Saved;
}

// A folder the user cannot write takes no new file, so a file there that the
// user may write is rewritten where it stands. The room is claimed first, so a
// full disk fails before a byte of the old file changes; only a crash in the
// middle of the write itself can leave a mix here.
bool writeInPlace(const QByteArray &path, const FilePieces &produce, QString *error)
{
    QByteArray data;
    produce([&data](QByteArrayView piece) { data.append(piece); });
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failWithErrno(error);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return failWithErrno(error);
    if (!S_ISREG(info.st_mode)) // swapped since it was looked at
        return fail(error, QStringLiteral("it is not a regular file"));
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

// One temporary file of ours, removed if no save holds it. Opened without
// following a link and without waiting on anything that is not a file.
bool removeIfStale(int dirFd, const char *name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1)
        return false;
    // Held, the lock keeps a running save's file from being taken for stale.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, dirFd, name))
        return false;
    return ::unlinkat(dirFd, name, 0) == 0;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error,
                         NewFileAccess access)
{
    return writeFileAtomically(
        path, [data](const std::function<void(QByteArrayView)> &put) { put(data); }, error, access);
}

bool writeFileAtomically(const QString &path, const FilePieces &produce, QString *error,
                         NewFileAccess access)
{
    const std::optional<Target> target = resolveTarget(QFile::encodeName(path), error);
    if (!target)
        return false;
    if (target->exists) {
        // A file we cannot read is not replaced: what it holds could not have been kept.
        if (::access(target->path.constData(), R_OK) != 0)
            return fail(error, QStringLiteral("the file: %1").arg(systemErrorText(EACCES)));
        if (::access(target->path.constData(), W_OK) != 0)
            return failWithErrno(error);
        if (::access(folderOf(target->path).constData(), W_OK | X_OK) != 0)
            return writeInPlace(target->path, produce, error);
    }
    const mode_t mode = target->exists                       ? (target->mode & 0777)
                        : access == NewFileAccess::OwnerOnly ? 0600
                                                             : 0666;
    Outcome outcome = replace(*target, mode, true, produce, error);
    if (outcome == Outcome::TryNamed)
        outcome = replace(*target, mode, false, produce, error);
    return outcome == Outcome::Saved;
}

int removeStaleTemporaries(const QString &path)
{
    // Saves through a link put their temporaries beside the file it leads to.
    QByteArray file = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(file.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char *resolved = ::realpath(file.constData(), nullptr)) {
            file = resolved;
            std::free(resolved);
        }
    }
    const QByteArray fileName = nameOf(file);
    const int dirFd =
        ::open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (isTemporaryNameOf(entry->d_name, fileName) && removeIfStale(dirFd, entry->d_name))
            ++removed;
    }
    return removed;
}

} // namespace common
