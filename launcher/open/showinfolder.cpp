/*
 * Resolves a target to a local path and asks the desktop's file manager over D-Bus to select it.
 * When nothing exists at that path, the open planner is asked only for a failure code. When no
 * file manager offers the service, or its reply is an error, the folder holding the path is opened
 * instead. That second case runs from the event loop, after the caller already has its result.
 */
#include "showinfolder.h"

#include "common/diagnostics.h"
#include "defaulthandler.h"
#include "openplan.h"
#include "urlscheme.h"
#include "workingfolder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace quillfare {
namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");

// The local path a target names, or empty.
QString pathOf(const QString &target)
{
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(target);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    if (hasUrlScheme(target))
        return {};
    const QString path = expandHome(target);
    // A bare name is looked up on PATH first, so an installed program wins over a file of the same
    // name in the current folder.
    if (!path.contains(u'/')) {
        const QString program = QStandardPaths::findExecutable(path);
        if (!program.isEmpty())
            return program;
    }
    // Cleaning drops a trailing slash: "/srv/docs/" becomes "/srv/docs", whose holding folder is
    // "/srv" and not the folder itself.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool fileManagerOnBus(const QDBusConnection &bus)
{
    const QDBusConnectionInterface *bus_ = bus.interface();
    if (!bus_)
        return false;
    // A service that is not running still counts if the bus can start it on demand. A failed query
    // yields false or an empty list.
    if (bus_->isServiceRegistered(service).value())
        return true;
    return bus_->activatableServiceNames().value().contains(service);
}

QString holdingFolder(const QString &path)
{
    const QString parent = QFileInfo(path).absolutePath();
    return parent.isEmpty() ? QStringLiteral("/") : parent;
}

} // namespace

int showInFolder(const QString &target, const QByteArray &startupId)
{
    const QString path = pathOf(target);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qCDebug(common::lcOpen) << target << "is no file or folder to show";
        // The plan is never carried out here. If it would not fail, the missing path is still
        // reported as FileNotFound.
        const OpenPlan plan = planOpen(QString(), path.isEmpty() ? target : path);
        return plan.kind == OpenPlan::Fail ? plan.failCode : int(ShellResult::FileNotFound);
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && fileManagerOnBus(bus)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}
             << QString::fromUtf8(startupId);
        // Not waited for: a file manager started for the call may take its time.
        // One that fails still leaves the folder to open.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        // The lambda holds its own copy of the path because this function has returned by the time
        // the reply arrives.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [watcher, path](QDBusPendingCallWatcher *) {
                             watcher->deleteLater();
                             if (watcher->isError()) {
                                 qCDebug(common::lcOpen) << "the file manager did not show" << path
                                                         << ":" << watcher->error().message();
                                 openDocument(holdingFolder(path));
                             }
                         });
        qCDebug(common::lcOpen) << "the file manager is asked to show" << path;
        return ShellResult::Accepted;
    }
    qCDebug(common::lcOpen) << "no file manager on the session bus: opening the folder of" << path;
    return openDocument(holdingFolder(path));
}

} // namespace quillfare
