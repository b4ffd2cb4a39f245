#pragma once

#include <QByteArray>
#include <QString>

namespace quillfare {

// Shows the file or folder that `target` names (a path, "~/...", a "file:"
// address, or a program found on PATH) in the file manager, selected in the
// folder that holds it: through the org.freedesktop.FileManager1 service where
// a file manager offers it on the session bus, else by opening that folder
// with the default handler for folders. Never waits for the file manager.
// Returns a classic result (openplan.h): a target that is not there fails
// as the open request does.
int showInFolder(const QString &target, const QByteArray &startupId = {});

} // namespace quillfare
