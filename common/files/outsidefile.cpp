/*
 * Reads a whole file into memory under a size cap, giving an error code and, if asked, the reason
 * in words. The path is opened once and the rest is asked of the descriptor, so type, size and
 * contents belong to the same file. Size is checked by fstat before the buffer is sized and again
 * by the bytes counted, as a file may grow in between.
 */
#include "outsidefile.h"

#include "common/platform/systemerror.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

FileReadError refused(FileReadError error, QString *detail, const QString &why)
{
    if (detail)
        *detail = why;
    return error;
}

FileReadError tooLarge(qint64 maxSize, QString *detail)
{
    return refused(
        FileReadError::TooLarge, detail,
        QStringLiteral("it is larger than %1")
            .arg(QLocale::c().formattedDataSize(maxSize, 0, QLocale::DataSizeIecFormat)));
}

// Closes the descriptor on each early return of the read. Copying is barred, as two owners would
// close the same number twice.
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

FileReadError readInto(const QString &path, qint64 maxSize, QByteArray &bytes, QString *detail)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return refused(FileReadError::CannotOpen, detail, systemErrorText(errno));
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0)
        return refused(FileReadError::CannotOpen, detail, systemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        return refused(FileReadError::Folder, detail, QStringLiteral("it is a folder"));
    if (!S_ISREG(info.st_mode))
        return refused(FileReadError::NotRegular, detail,
                       QStringLiteral("it is not a regular file"));
    if (info.st_size > maxSize)
        return tooLarge(maxSize, detail);

    // One byte more than the cap shows a file that grew since fstat.
    const qsizetype cap = maxSize < std::numeric_limits<qsizetype>::max()
                              ? qsizetype(maxSize) + 1
                              : std::numeric_limits<qsizetype>::max();
    // The spare byte lets the closing read return 0 before the buffer has to grow, and gives a
    // file reported as 0 bytes a buffer to read into.
    bytes.resize(std::min<qsizetype>(qsizetype(info.st_size) + 1, cap));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(FileReadError::ReadFailed, detail, systemErrorText(errno));
        if (n == 0)
            break;
        filled += n;
        // Full but within the limit: there may be more. With maxSize 100 the cap is 101, so 44
        // grows to 88 and 88, past half the cap, to 101. Testing against the half first keeps the
        // doubling from overflowing.
        if (filled == bytes.size() && filled <= maxSize)
            bytes.resize(std::min<qsizetype>(filled > cap / 2 ? cap : filled * 2, cap));
    }
    if (filled > maxSize)
        return tooLarge(maxSize, detail);
    bytes.resize(filled);
    return FileReadError::None;
}

} // namespace

FileReadError readOutsideFile(const QString &path, qint64 maxSize, QByteArray &bytes,
                              QString *detail)
{
    const FileReadError error = readInto(path, maxSize, bytes, detail);
    // Bytes read before a failure are dropped, so a part is not taken for the whole.
    if (error != FileReadError::None)
        bytes.resize(0);
    return error;
}

FileReadResult readOutsideFile(const QString &path, qint64 maxSize)
{
    FileReadResult result;
    result.error = readOutsideFile(path, maxSize, result.bytes, &result.detail);
    return result;
}

} // namespace common
