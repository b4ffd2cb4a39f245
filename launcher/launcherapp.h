#pragma once

#include <memory>

class QApplication;

namespace quillfare {

class TfrmMain;

// The launcher's start inside a running QApplication, in order: no window shown
// at start, the style "Iceberg Classico", the title, frmMain, then its
// FormCreate (an error there ends in the error box; the window is kept and
// stays hidden). Closing frmMain ends the event loop.
std::unique_ptr<TfrmMain> startLauncher(QApplication &app);

} // namespace quillfare
