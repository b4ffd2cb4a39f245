#pragma once

#include "messageboxes.h"
#include "settings/launchererror.h"

#include <exception>
#include <utility>

class QWidget;

namespace quillfare {

// Every command and the creation handler run through here: an error raised on
// the way stops the command where it arose and ends in the error box; the
// program goes on. No exception ever crosses Qt's event loop.
// Returns false when the command stopped on an error.
template <typename Command> bool runGuarded(QWidget *owner, Command &&command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const LauncherError &error) {
        showErrorBox(owner, error.message());
    } catch (const std::exception &error) {
        showErrorBox(owner, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace quillfare
