#pragma once

#include <QStringList>

namespace quillfare {

// The user's file manager as a command with no arguments: the desktop's default
// application for folders (as xdg-mime reports it), read from its desktop
// entry. The first element is the program, found on PATH when the entry names
// it bare. Empty when there is none or its entry cannot be read.
QStringList fileManagerCommand();

} // namespace quillfare
