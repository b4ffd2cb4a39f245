#pragma once

#include "opendecision.h"

#include <QString>

#include <chrono>

class QWidget;

namespace quillfare {

// Show modes the callers pass. Linux openers take no such hint; the argument is
// kept so each caller states its form.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// How long an opener may take to report failure by its exit status. One still
// running after this is taken as having accepted (xdg-open may run as long as
// the program it opened).
constexpr std::chrono::milliseconds OpenerGracePeriod{1500};

// The one open request every launcher command ends in, with the arguments of
// the classic shell call: owner window (parent of anything we show), verb (empty
// or "open"), target (unchanged, one argument, never through a shell),
// parameters (extra arguments for a program started directly, split like a
// command line without a shell; ignored for documents, folders and URLs),
// working folder (for a program started directly; empty keeps ours) and show
// mode. Returns a classic result: above 32 accepted, otherwise
// ShellResult::FileNotFound, PathNotFound, AccessDenied or NoAssociation. See
// planOpen() for what goes where. Never waits for what it started.
int ShellExecuteW(QWidget *owner, const QString &verb, const QString &target,
                  const QString &parameters, const QString &workingFolder, int showMode);

} // namespace quillfare
