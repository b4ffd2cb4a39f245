#pragma once

#include <QByteArray>
#include <QString>

namespace quillfare {

// The desktop's default handlers, found and started in our own process through
// GIO, by the freedesktop MIME-applications rules (mimeapps.list and the
// desktop entries in the XDG folders). Each returns a classic result
// (ShellResult in openplan.h): accepted once the handler has started,
// never waiting for it; NoAssociation when there is no handler; otherwise the
// code of what kept the handler from starting.

// An existing file or folder, by its content type. `path` is absolute.
int openDocument(const QString &path);

// An address, unchanged, by the handler of its scheme.
int openAddress(const QString &address);

// The default handler for folders, with no folder given.
int startFileManager();

// The name of the application openDocument() would start for `path`
// ("Text Editor"), empty when there is none. The same for an address's scheme.
QString documentHandlerName(const QString &path);
QString addressHandlerName(const QString &address);

// The application of a desktop entry file, with no files, through the entry
// (its Exec, Path, Terminal, D-Bus activation). `startupId`, when given, goes
// into the application's environment as DESKTOP_STARTUP_ID for this launch.
int startApplication(const QString &desktopFile, const QByteArray &startupId = {});

// One of the entry's own actions (its "Actions" key: "new-private-window"),
// through GIO. NoAssociation when the entry has no such action.
int startApplicationAction(const QString &desktopFile, const QString &action,
                           const QByteArray &startupId = {});

} // namespace quillfare
