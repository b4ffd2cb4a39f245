#include "atomicfile.h"

#include "common/platform/systemerror.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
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

// A save's new contents are named ".<name>.save-XXXXXX" for the moment before
// the rename. Where the file system has no unnamed files, QSaveFile writes
// them under that name with a tail of its own (".<name>.save-XXXXXX.YYYYYY").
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

bool isRandomTail(QByteArrayView tail)
{
    if (tail.size() != temporaryRandomLength)
        return false;
    for (const char c : tail) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool isTemporaryNameOf(QByteArrayView candidate, QByteArrayView fileName)
{
    const qsizetype prefix = 1 + fileName.size() + temporaryTag.size();
    if (candidate.size() < prefix + temporaryRandomLength || !candidate.startsWith('.') ||
        candidate.sliced(1, fileName.size()) != fileName ||
        candidate.sliced(1 + fileName.size(), temporaryTag.size()) != temporaryTag)
        return false;
    const QByteArrayView ours = candidate.sliced(prefix, temporaryRandomLength);
    const QByteArrayView rest = candidate.sliced(prefix + temporaryRandomLength);
    return isRandomTail(ours) &&
           (rest.isEmpty() || (rest.startsWith('.') && isRandomTail(rest.sliced(1))));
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
// there leads to. What a save may replace is decided here alone.
struct Target
{
    QByteArray path;
    std::optional<struct stat> existing; // the file there now, if any
};

std::optional<Target> resolveTarget(const QByteArray &path, QString *error)
{
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT)
            return Target{path, std::nullopt};
        failWithErrno(error);
        return std::nullopt;
    }
    Target target{path, std::nullopt};
    const bool link = S_ISLNK(info.st_mode);
    // What another user put there is not written through or over: in a
    // folder others may write (a shared one, or a program's beside ours),
    // a link of theirs could send our save to any file of ours.
    if (link && info.st_uid != ::geteuid() && info.st_uid != 0) {
        fail(error, QStringLiteral("it is a link another user made"));
        return std::nullopt;
    }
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
    if (info.st_uid != ::geteuid()) {
        fail(error, link ? QStringLiteral("it is a link to a file of another user's")
                         : QStringLiteral("it belongs to another user"));
        return std::nullopt;
    }
    target.existing = info;
    return target;
}

bool sameFile(int fd, int dirFd, const char *name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A temporary name of `fileName`'s that nothing in `folder` has now.
std::optional<QByteArray> unusedTemporary(const QByteArray &folder, const QByteArray &fileName)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        QByteArray candidate = folder + '/' + temporaryNameFor(fileName);
        struct stat info = {};
        if (::lstat(candidate.constData(), &info) != 0 && errno == ENOENT)
            return candidate;
    }
    return std::nullopt;
}

constexpr qsizetype gatherSize = 1 << 16;

void syncFolder(const QByteArray &folder)
{
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// QSaveFile writes the new contents unnamed where it can, syncs them and gives
// them our temporary name only once complete; the rename over the target is
// ours, so that whatever a killed save leaves has a name the clean-up knows.
bool replace(const Target &target, NewFileAccess access, const FilePieces &produce, QString *error)
{
    const QByteArray folder = folderOf(target.path);
    const std::optional<QByteArray> temporary = unusedTemporary(folder, nameOf(target.path));
    if (!temporary) {
        errno = EEXIST;
        return failWithErrno(error);
    }
    QSaveFile file(QFile::decodeName(*temporary));
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    // A descriptor of our own keeps the file locked until our rename (QSaveFile
    // closes its own at commit), so a clean-up never takes it for a stale one.
    const int held = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (held < 0)
        return failWithErrno(error);
    const auto release = qScopeGuard([held] { ::close(held); });
    ::flock(held, LOCK_EX);
    // Set before the first byte goes in, so the file is never more open than it
    // ends: an existing file's permissions exactly, whatever the umask; a new
    // one's as asked (QSaveFile's own are 0666 less the umask).
    if ((target.existing && ::fchmod(held, target.existing->st_mode & 0777) != 0) ||
        (!target.existing && access == NewFileAccess::OwnerOnly && ::fchmod(held, 0600) != 0))
        return failWithErrno(error);

    // A write cut short (a full disk) Qt tells only as "Unknown error": the
    // system's reason is in errno right after the call that failed.
    int refused = 0;
    const auto write = [&file, &refused](QByteArrayView bytes) {
        if (refused == 0 && file.write(bytes.data(), bytes.size()) != bytes.size())
            refused = errno;
    };
    // A document comes in many small pieces (a line, its end), each of which
    // would cost a pass through QIODevice: they go out gathered.
    QByteArray gathered;
    gathered.reserve(gatherSize);
    produce([&write, &gathered](QByteArrayView piece) {
        if (gathered.size() + piece.size() > gatherSize) {
            write(gathered);
            gathered.resize(0);
        }
        if (piece.size() >= gatherSize)
            write(piece);
        else
            gathered.append(piece);
    });
    write(gathered);
    // QSaveFile's commit would go on past a failed last write-out or sync.
    if (!file.flush() && refused == 0)
        refused = errno;
    if (refused != 0)
        return fail(error, systemErrorText(refused));
    if (::fsync(held) != 0)
        return failWithErrno(error);
    if (!file.commit())
        return fail(error, file.errorString());

    auto removeTemporary = qScopeGuard([&temporary] { ::unlink(temporary->constData()); });
    if (!sameFile(held, AT_FDCWD, temporary->constData())) {
        removeTemporary.dismiss(); // not ours
        return fail(error, QStringLiteral("its new contents were replaced while it was saved"));
    }
    if (::rename(temporary->constData(), target.path.constData()) != 0)
        return failWithErrno(error);
    removeTemporary.dismiss();
    // The rename itself must last through a power cut.
    syncFolder(folder);
    return true;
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
    if (target->existing) {
        // A file we cannot read is not replaced: what it holds could not have been kept.
        if (::access(target->path.constData(), R_OK) != 0)
            return fail(error, QStringLiteral("the file: %1").arg(systemErrorText(EACCES)));
        if (::access(target->path.constData(), W_OK) != 0)
            return failWithErrno(error);
        if (::access(folderOf(target->path).constData(), W_OK | X_OK) != 0)
            return writeInPlace(target->path, produce, error);
    }
    return replace(*target, access, produce, error);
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
