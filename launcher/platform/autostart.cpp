#include "autostart.h"

#include "desktopentry.h"
#include "settings/launchererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillfare {
namespace {

// The keys by which desktops switch an autostart entry off.
const char *const userSwitches[] = {"Hidden", "X-GNOME-Autostart-enabled"};

} // namespace

QString autostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QLatin1String("/.config");
    return QDir::cleanPath(config + QLatin1String("/autostart"));
}

QString autostartCommandLine(const QString &programFolder)
{
    QString folder = programFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return desktopentry::quoteExecArgument(folder + QLatin1String("Quillfare"));
}

QString autostartEntryText(const QString &name, const QString &commandLine,
                           const QString &previousText)
{
    QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "Icon=quillfare\n"
                       "Terminal=false\n")
            .arg(desktopentry::escapeString(name), desktopentry::escapeString(commandLine));
    const auto previous = desktopentry::readGroup(previousText, QStringLiteral("Desktop Entry"));
    for (const char *key : userSwitches) {
        const QString k = QString::fromLatin1(key);
        const QString value = previous.value(k);
        if (value == QLatin1String("true") || value == QLatin1String("false"))
            text += k + u'=' + value + u'\n';
    }
    return text;
}

void RunOnStartup(const QString &WindowTitle, const QString &CommandLn)
{
    const QString folder = autostartFolder();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw LauncherError(QStringLiteral("Failed to create key %1").arg(folder));

    const QString path = folder + u'/' + WindowTitle + QLatin1String(".desktop");
    QString previous;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly))
        previous = QString::fromUtf8(old.read(64 * 1024));

    const QByteArray text = autostartEntryText(WindowTitle, CommandLn, previous).toUtf8();
    if (old.isOpen() && previous.toUtf8() == text && old.atEnd())
        return; // already says exactly this: nothing to write at this start
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw LauncherError(QStringLiteral("Failed to set data for '%1'").arg(WindowTitle));
}

} // namespace quillfare
