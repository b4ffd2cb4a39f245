#include "settingslocation.h"

#include "settingsfile.h"

#include "common/diagnostics.h"
#include "common/files/pathownership.h"
#include "common/platform/xdgfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace quillfare {
namespace {

bool writable(const QString &path, int mode = W_OK)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// A plain file (after links) that this user may write.
bool writableFile(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           writable(path);
}

struct Decided
{
    QString override;
    QString path;
};

Decided &decided()
{
    static Decided d;
    return d;
}

} // namespace

bool isSystemFolder(const QString &folder)
{
    // The file system hierarchy's places for installed software and the
    // system's own data; /home, /media, /mnt, /srv, /tmp and the like are not.
    static const char *const systemTops[] = {"usr",   "opt",    "bin", "sbin", "lib",  "lib32",
                                             "lib64", "libx32", "etc", "var",  "boot", "snap"};
    const QStringView path(folder);
    if (!path.startsWith(u'/'))
        return false;
    const QStringView top = path.sliced(1).split(u'/').front();
    if (std::none_of(std::begin(systemTops), std::end(systemTops),
                     [top](const char *name) { return top == QLatin1StringView(name); }))
        return false;
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && info.st_uid == 0;
}

QString settingsLocationFor(const QString &executablePath, const QString &xdgConfigHome,
                            const QString &home)
{
    const QString beside = settingsPathFor(executablePath);
    const QString folder = QFileInfo(beside).absolutePath();
    // Beside the program only where no other user could put a file of theirs
    // in its place, the rule the autostart entry's program is held to: in a
    // shared folder (/tmp) another user could plant the list and the key, or
    // a link that our saves would follow.
    if (!isSystemFolder(folder) && (writable(folder, W_OK | X_OK) || writableFile(beside)) &&
        common::whyOthersCouldReplace(beside).isEmpty())
        return beside;
    return common::xdgConfigHome(xdgConfigHome, home) + QLatin1String("/Quillfare/") +
           QFileInfo(beside).fileName();
}

QString runningExecutablePath()
{
    // What QCoreApplication::applicationFilePath() gives on Linux, without
    // needing the application object: the second copy decides before it makes one.
    // The link is read, not followed: that needs no right to the folders on
    // the way (a program started before its user changed may not have it).
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!self.isEmpty())
        return self;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString launcherSettingsPath()
{
    Decided &d = decided();
    if (!d.override.isEmpty())
        return d.override;
    if (d.path.isEmpty()) {
        d.path = settingsLocationFor(runningExecutablePath(),
                                     qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
        qCDebug(common::lcSettings) << "settings file:" << d.path;
        // A failure here shows later, as the first write's "Unable to write".
        // A folder made here is the user's alone, as the file in it.
        const QString folder = QFileInfo(d.path).absolutePath();
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(QFileInfo(folder).absolutePath());
            ::mkdir(QFile::encodeName(folder).constData(), 0700);
        }
    }
    return d.path;
}

void setLauncherSettingsPathForTests(const QString &path)
{
    decided().override = path;
}

} // namespace quillfare
