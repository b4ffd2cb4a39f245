#pragma once

// What Enter will do, in one line, for the plan the open request takes
// (executeplan.h): "Enter: open with Text Editor", "Enter: run /usr/bin/htop",
// "Enter: open in Firefox", "Enter: search Wikipedia", "Enter: copy 84", or
// why nothing can open the text. Asks GIO for the handlers' names and the
// file system for what a path is: run it away from the window's thread.

#include "openplan.h"

namespace quillfare {

QString describeEnter(const OpenPlan &plan, const QString &text);

// "Nothing can open “<text>”: <why>".
QString nothingCanOpen(const QString &text, const QString &why);

} // namespace quillfare
