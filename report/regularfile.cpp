#include "regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QLocale>
#include <sys/stat.h>
#include <unistd.h>

namespace gorvenne {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileReadResult refused(FileReadError error, const QString &detail)
{
    FileReadResult result;
    result.error = error;
    result.detail = detail;
    return result;
}

FileReadResult tooLarge(qint64 maxSize)
{
    return refused(FileReadError::TooLarge, QStringLiteral("it is larger than %1")
                                                .arg(QLocale::c().formattedDataSize(
                                                    maxSize, 0, QLocale::DataSizeIecFormat)));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FileReadResult readRegularFile(const QString &path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    // The type is then checked on what was opened, not on the name, so a file
    // swapped for a pipe in between is still refused.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return refused(FileReadError::CannotOpen, systemReason(errno));
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0)
        return refused(FileReadError::CannotOpen, systemReason(errno));
    if (S_ISDIR(info.st_mode))
        return refused(FileReadError::Folder, QStringLiteral("it is a folder"));
    if (!S_ISREG(info.st_mode))
        return refused(FileReadError::NotRegular, QStringLiteral("it is not a regular file"));
    if (info.st_size > maxSize) {
        return tooLarge(maxSize);
    }

    // One byte more than the cap shows a file that grew since fstat.
    FileReadResult result;
    result.bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t n =
            ::read(fd.get(), result.bytes.data() + filled, size_t(result.bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(FileReadError::ReadFailed, systemReason(errno));
        if (n == 0)
            break;
        filled += n;
        if (filled == result.bytes.size() && filled <= maxSize)
            result.bytes.resize(std::min<qsizetype>(filled * 2, qsizetype(maxSize) + 1));
    }
    if (filled > maxSize) {
        return tooLarge(maxSize);
    }
    result.bytes.resize(filled);
    return result;
}

} // namespace gorvenne
