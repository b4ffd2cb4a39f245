#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillfare {

namespace {

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool fail(QString *error, const QString &what, int code)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
    return false;
}

bool writeAll(int fd, QByteArrayView data)
{
    const char *p = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool writePieces(int fd, const FilePieces &produce)
{
    constexpr qsizetype bufferSize = 64 * 1024;
    char buffer[bufferSize];
    qsizetype used = 0;
    bool ok = true;
    produce([&](QByteArrayView piece) {
        if (!ok || piece.isEmpty())
            return;
        if (used + piece.size() > bufferSize) {
            ok = writeAll(fd, QByteArrayView(buffer, used));
            used = 0;
            if (ok && piece.size() > bufferSize) {
                ok = writeAll(fd, piece);
                return;
            }
        }
        std::memcpy(buffer + used, piece.data(), static_cast<size_t>(piece.size()));
        used += piece.size();
    });
    return ok && writeAll(fd, QByteArrayView(buffer, used));
}

// A new file in `folder` that has no name yet (so a crash leaves nothing behind),
// or, where the file system cannot do that, one under a unique hidden name.
int openNewFile(const QByteArray &folder, const QByteArray &pattern, QByteArray *name, mode_t mode)
{
#ifdef O_TMPFILE
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
#endif
    QByteArray templ = folder + '/' + pattern + ".XXXXXX";
    const int named = ::mkostemp(templ.data(), O_CLOEXEC);
    if (named >= 0) {
        *name = templ;
    }
    return named;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error)
{
    return writeFileAtomically(
        path, [data](const std::function<void(QByteArrayView)> &put) { put(data); }, error);
}

bool writeFileAtomically(const QString &path, const FilePieces &produce, QString *error)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    const QByteArray file = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const QByteArray baseName = QFile::encodeName(QFileInfo(target).fileName());

    mode_t mode = 0644; // a new file; an existing one keeps its own permissions
    bool existed = false;
    struct stat st;
    if (::stat(file.constData(), &st) == 0) {
        existed = true;
        if (S_ISDIR(st.st_mode))
            return fail(error, QStringLiteral("a folder stands at the path"), EISDIR);
        // Renaming would get past a file that may not be written, and a file we
        // cannot read would lose what it holds beside our keys.
        if (::access(file.constData(), R_OK | W_OK) != 0)
            return fail(error, QStringLiteral("the file"), errno);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(error, QStringLiteral("the file"), errno);
    }

    QByteArray tempName;
    Fd fd(openNewFile(folder, '.' + baseName, &tempName, existed ? mode : 0666));
    if (fd.get() < 0)
        return fail(error, QStringLiteral("the folder"), errno);
    auto discard = [&](const QString &what) {
        const int code = errno;
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        return fail(error, what, code);
    };
    if ((existed || !tempName.isEmpty()) && ::fchmod(fd.get(), mode) != 0)
        return discard(QStringLiteral("the new file"));
    if (!writePieces(fd.get(), produce) || ::fsync(fd.get()) != 0)
        return discard(QStringLiteral("writing"));

    if (tempName.isEmpty()) {
        // Give the finished file a name of its own, then move it over the old one.
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd.get());
        for (int attempt = 0; attempt < 100 && tempName.isEmpty(); ++attempt) {
            QByteArray name = folder + "/." + baseName + '.' + QByteArray::number(::getpid()) +
                              '.' + QByteArray::number(attempt);
            if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                tempName = name;
            else if (errno != EEXIST)
                return discard(QStringLiteral("naming the new file"));
        }
        if (tempName.isEmpty())
            return fail(error, QStringLiteral("naming the new file"), EEXIST);
    }
    if (::close(fd.release()) != 0)
        return discard(QStringLiteral("writing"));
    if (::rename(tempName.constData(), file.constData()) != 0)
        return discard(QStringLiteral("replacing the file"));

    // Make the rename itself last through a power cut.
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return true;
}

} // namespace quillfare
