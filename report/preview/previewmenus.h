#pragma once

// The preview's menu bar, so that every command is reached from the keyboard:
// Alt and a menu's access key, then the command's; each also has its own
// shortcut, shown beside it.

class QMainWindow;

namespace report {

// Puts the window's commands (its actions, found by their object names) under
// "&File", "&Edit", "&View" and "&Go", in the toolbar's order. A command the
// table does not place goes at the end of "&File", so none is left out.
void buildPreviewMenus(QMainWindow &preview);

} // namespace report
