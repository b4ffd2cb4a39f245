#pragma once

#include "openplan.h"

#include <QString>

class QWidget;

namespace quillfare {

// Show modes the callers pass. Linux openers take no such hint; the argument is
// kept so each caller states its form.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// The one open request every launcher command ends in, with the arguments of
// the classic shell call: owner window (parent of anything we show), verb (empty
// or "open"), target (unchanged, one argument, never through a shell),
// parameters (extra arguments for a program started directly, split like a
// command line without a shell; ignored for documents, folders and URLs),
// working folder (for a program started directly; empty keeps ours; "~" stands
// for the home folder as in the target) and show mode. The owner's last input
// time lets an application started here come up in front (startupid.h). Returns a classic
// result: above 32 accepted, otherwise the ShellResult code of what failed:
// NoAssociation when no handler is there for the type or scheme. See planOpen()
// for what goes where and defaulthandler.h for the handlers. After all of
// planOpen()'s rules, a target that is no file, folder, program or address
// starts the one installed application of that name (applicationindex.h,
// case ignored), opens a keyword's search ("wiki Tierra") or copies a
// calculation's result to the clipboard (executeplan.h). Never waits for
// what it started.
int ShellExecuteW(QWidget *owner, const QString &verb, const QString &target,
                  const QString &parameters, const QString &workingFolder, int showMode);

} // namespace quillfare
