#include "pathownership.h"

#include "common/platform/systemerror.h"

#include <QFile>

#include <cerrno>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

// More links than this on one path is a loop, as the system counts.
constexpr int maxLinks = 40;

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

// Why another user could change what the entry `path` (a folder or the file)
// is, or empty.
bool isSticky(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

QString whyNotOurs(const QByteArray &path, const struct stat &info, StickyFolders sticky)
{
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return QStringLiteral("%1 belongs to another user").arg(shown(path));
    if (isSticky(info)) {
        if (sticky == StickyFolders::KeepOurs)
            return QString();
        return QStringLiteral("%1 is shared with other users").arg(shown(path));
    }
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 may be written by other users").arg(shown(path));
    return QString();
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray parentOf(const QByteArray &folder)
{
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.first(slash);
}

void prependParts(std::deque<QByteArray> &rest, const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!part->isEmpty() && *part != ".")
            rest.push_front(*part);
    }
}

} // namespace

QString whyOthersCouldReplace(const QString &path, StickyFolders sticky)
{
    const QByteArray name = QFile::encodeName(path);
    if (!name.startsWith('/'))
        return QStringLiteral("%1 is not an absolute path").arg(path);
    // Each name is looked up in a folder already found safe, so whoever could
    // change the answer of a lookup has been checked before it is made.
    QByteArray current("/");
    struct stat info = {};
    if (::lstat("/", &info) != 0)
        return common::systemErrorText(errno);
    if (QString why = whyNotOurs(current, info, sticky); !why.isEmpty())
        return why;
    // Whether the folder looked in is one anybody may add names to.
    bool inShared = isSticky(info);
    std::deque<QByteArray> rest;
    prependParts(rest, name);
    int links = 0;
    while (!rest.empty()) {
        const QByteArray part = rest.front();
        rest.pop_front();
        if (part == "..") {
            current = parentOf(current);
            if (::lstat(current.constData(), &info) != 0)
                return QStringLiteral("%1: %2").arg(shown(current), common::systemErrorText(errno));
            inShared = isSticky(info);
            continue;
        }
        const QByteArray next = joined(current, part);
        if (::lstat(next.constData(), &info) != 0) {
            // A missing last name can only be made by whoever may write the
            // folder, which is safe; a missing folder cannot be vouched for.
            if (errno == ENOENT && rest.empty()) {
                if (inShared)
                    return QStringLiteral("%1 is shared with other users").arg(shown(current));
                return QString();
            }
            return QStringLiteral("%1: %2").arg(shown(next), common::systemErrorText(errno));
        }
        if (S_ISLNK(info.st_mode)) {
            // In a folder anybody may add to, the link itself must be ours.
            if (inShared && info.st_uid != ::geteuid() && info.st_uid != 0)
                return QStringLiteral("%1 belongs to another user").arg(shown(next));
            if (++links > maxLinks)
                return QStringLiteral("%1: %2").arg(shown(next), common::systemErrorText(ELOOP));
            QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
            const ssize_t n = ::readlink(next.constData(), target.data(), size_t(target.size()));
            if (n < 0 || n >= target.size())
                return QStringLiteral("%1 cannot be followed").arg(shown(next));
            target.resize(n);
            if (target.startsWith('/')) {
                current = "/";
                if (::lstat("/", &info) != 0)
                    return common::systemErrorText(errno);
                inShared = isSticky(info);
            }
            prependParts(rest, target);
            continue;
        }
        if (QString why = whyNotOurs(next, info, sticky); !why.isEmpty())
            return why;
        if (!rest.empty() && !S_ISDIR(info.st_mode))
            return QStringLiteral("%1: %2").arg(shown(next), common::systemErrorText(ENOTDIR));
        current = next;
        inShared = isSticky(info);
    }
    return QString();
}

} // namespace common
