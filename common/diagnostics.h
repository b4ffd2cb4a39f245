#pragma once

// The programs' diagnostics, for a user or packager finding out why something
// did not work: one logging category per area, all silent by default. Switch
// them on with QT_LOGGING_RULES, for instance
//   QT_LOGGING_RULES="quillfare.*.debug=true" Quillfare
// Only qCDebug and qCInfo are used with them; what the user must see goes
// into a box, as always.

#include <QLoggingCategory>

namespace common {

Q_DECLARE_LOGGING_CATEGORY(lcOpen)      // quillfare.open: how a target is opened, and why not
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // quillfare.settings: where the file is, reads and saves
Q_DECLARE_LOGGING_CATEGORY(lcTray)      // quillfare.tray: the tray icon's kind and host
Q_DECLARE_LOGGING_CATEGORY(lcShortcut)  // quillfare.shortcut: the global shortcut
Q_DECLARE_LOGGING_CATEGORY(lcInstance)  // quillfare.instance: the one running copy
Q_DECLARE_LOGGING_CATEGORY(lcAutostart) // quillfare.autostart: the autostart entry
Q_DECLARE_LOGGING_CATEGORY(
    lcSearch) // quillfare.search: the applications read, the field's suggestions
Q_DECLARE_LOGGING_CATEGORY(lcWindow)   // gorvenne.window: the balloon's compositing and shape
Q_DECLARE_LOGGING_CATEGORY(lcPrint)    // gorvenne.print: the printer chosen, jobs, PDF export
Q_DECLARE_LOGGING_CATEGORY(lcReport)   // gorvenne.report: prepared reports saved and loaded
Q_DECLARE_LOGGING_CATEGORY(lcLanguage) // common.language: Qt's catalogue loaded, its direction

} // namespace common
