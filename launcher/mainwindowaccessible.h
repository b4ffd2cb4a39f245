#pragma once

namespace quillfare {

// frmMain to a screen reader: a frame whose children are its controls and,
// while it is shown, PopupMenu1. Qt leaves popup menus out of the accessible
// tree, so a reader that opened the menu from the window could not walk to it.
// Its field, ComboBox1, has the name it is given rather than the text it holds.
// Call once, before frmMain is shown.
void installMainWindowAccessible();

} // namespace quillfare
