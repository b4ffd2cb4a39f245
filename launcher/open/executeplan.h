#pragma once

// The one decision of what a text opens, taken for Execute, "Re-Abrir", a
// catalogue entry and the field's "what Enter will do" row alike: planOpen()'s
// rules first, and for a text that names no file, folder, program or
// address, in this order: the name of exactly one installed application, a
// search keyword ("wiki Tierra"), a calculation ("12*(3+4)", copied).

#include "openplan.h"

#include <chrono>

class QWidget;

namespace quillfare {

// How long the decision may wait for a calculation: Enter cannot do without
// its result.
inline constexpr std::chrono::milliseconds executeWait{1000};

OpenPlan planExecute(const QString &verb, const QString &target,
                     std::chrono::milliseconds wait = executeWait);

// Carries a plan out as the open request does (shellopen.h): a Copy puts
// the result on the clipboard. Returns the classic result.
int carryOut(const OpenPlan &plan, const QString &target, QWidget *owner, const QString &parameters,
             const QString &workingFolder);

} // namespace quillfare
