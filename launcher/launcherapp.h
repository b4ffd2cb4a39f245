#pragma once

#include <QByteArray>

#include <memory>

class QApplication;

namespace quillfare {

class SingleInstance;
class TfrmMain;

// What the launcher sets on the application before any window: the style
// "Iceberg Classico", the title "Quillfare", the program's icon.
void setUpApplication();

// The launcher's start inside a running QApplication, in order: no window shown
// at start, setUpApplication(), frmMain, then its
// FormCreate (an error there ends in the error box; the window is kept and
// stays hidden) and, when that went through, the global shortcut
// (bindLauncherShortcut). Closing frmMain ends the event loop. `instance`, the
// place this process took before the application object, starts answering
// later starts once frmMain exists: each shows the window for typing
// (TfrmMain::showForTyping).
// Some seconds after that, frmMain prepares its first showing.
// Where it could take no lock, a warning says so once the start is through.
std::unique_ptr<TfrmMain> startLauncher(QApplication &app, SingleInstance *instance = nullptr);
inline constexpr int kPrepareFirstShowingMs = 5000;

// The end after Salir (the event loop over): the running copy stops
// answering, the icon goes, and the process ends at once with `status`.
// Everything of ours is saved as it changes, so nothing is left to do; the
// rest of an ordinary exit is Qt's and the system libraries' teardown (the
// application object, the bus and X connections closed in turn, the
// libraries' destructors and the threads they wait for), which only kept the
// program alive after the icon had gone.
[[noreturn]] void endLauncher(TfrmMain &frmMain, SingleInstance &instance, int status);

// The last start-up step: the key of [Options] Hotkey (Qt's portable text,
// written as "Meta+R" when missing; empty switches it off) bound for the whole
// desktop to toggleLauncherWindow(). Raises the settings file's errors; a key
// that cannot be had is said on standard error only.
void bindLauncherShortcut(TfrmMain &frmMain);

// The global shortcut: shows the window for typing (TfrmMain::showForTyping),
// or hides it when it is shown and active.
void toggleLauncherWindow(TfrmMain &frmMain);

} // namespace quillfare
