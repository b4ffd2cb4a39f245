#include "diagnostics.h"

namespace common {

// QtWarningMsg: debug and info messages are off until a rule switches them on.
Q_LOGGING_CATEGORY(lcOpen, "quillfare.open", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "quillfare.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTray, "quillfare.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShortcut, "quillfare.shortcut", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInstance, "quillfare.instance", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAutostart, "quillfare.autostart", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSearch, "quillfare.search", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindow, "gorvenne.window", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPrint, "gorvenne.print", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReport, "gorvenne.report", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLanguage, "common.language", QtWarningMsg)

} // namespace common
