#include "settingslocation.h"

#include "settingsfile.h"

#include "common/diagnostics.h"
#include "common/platform/xdgfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString settingsLocationFor(const QString &executablePath, const QString &xdgConfigHome,
                            const QString &home)
{
    const QString beside = settingsPathFor(executablePath);
    const QString folder = QFileInfo(beside).absolutePath();
    if (writable(folder, W_OK | X_OK) || writableFile(beside))
        return beside;
    return common::xdgConfigHome(xdgConfigHome, home) + QLatin1String("/Quillfare/") +
           QFileInfo(beside).fileName();
}

QString runningExecutablePath()
{
    // What QCoreApplication::applicationFilePath() gives on Linux, without
    // needing the application object: the second copy decides before it makes one.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists() && self.isSymLink())
        return self.canonicalFilePath();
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
        QDir().mkpath(QFileInfo(d.path).absolutePath());
    }
    return d.path;
}

void setLauncherSettingsPathForTests(const QString &path)
{
    decided().override = path;
}

} // namespace quillfare
