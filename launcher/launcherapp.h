#pragma once

#include <memory>

class QApplication;

namespace quillfare {

class TfrmMain;

// What the launcher sets on the application before any window: the style
// "Iceberg Classico", the title "Quillfare", the program's icon.
void setUpApplication(QApplication &app);

// The launcher's start inside a running QApplication, in order: no window shown
// at start, setUpApplication(), frmMain, then its
// FormCreate (an error there ends in the error box; the window is kept and
// stays hidden). Closing frmMain ends the event loop.
std::unique_ptr<TfrmMain> startLauncher(QApplication &app);

} // namespace quillfare
