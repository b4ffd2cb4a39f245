#include "filemanager.h"

#include "desktopentry.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace quillfare {
namespace {

QString defaultFolderApplication()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.setProgram(xdgMime);
    query.setArguments(
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&query, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&query, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    query.start();
    // xdg-mime is a script: keep painting while it runs, but hold back input.
    if (query.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (query.state() != QProcess::NotRunning) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // It may list several, one per line or separated by ";": the first wins.
    const QString answer = QString::fromUtf8(query.readAllStandardOutput());
    return answer.section(u'\n', 0, 0).section(u';', 0, 0).trimmed();
}

QStringList applicationFolders()
{
    QStringList dataDirs;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QLatin1String("/.local/share");
    dataDirs.append(home);
    QStringList system = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    if (system.isEmpty())
        system = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    dataDirs += system;
    QStringList folders;
    for (const QString &dir : std::as_const(dataDirs))
        folders.append(dir + QLatin1String("/applications/"));
    return folders;
}

} // namespace

QStringList fileManagerCommand()
{
    const QString id = defaultFolderApplication();
    if (id.isEmpty() || id.contains(u'/') || !id.endsWith(QLatin1String(".desktop")))
        return {};
    for (const QString &folder : applicationFolders()) {
        QFile entry(folder + id);
        if (!entry.open(QIODevice::ReadOnly))
            continue;
        const auto keys = desktopentry::readGroup(QString::fromUtf8(entry.readAll()),
                                                  QStringLiteral("Desktop Entry"));
        QStringList command = desktopentry::splitExec(
            desktopentry::unescapeString(keys.value(QStringLiteral("Exec"))));
        if (command.isEmpty())
            return {};
        // A program that is not on PATH stays bare: starting it then fails as "not found".
        if (!command.first().contains(u'/')) {
            const QString found = QStandardPaths::findExecutable(command.first());
            if (!found.isEmpty())
                command.first() = found;
        }
        return command;
    }
    return {};
}

} // namespace quillfare
