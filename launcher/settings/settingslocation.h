#pragma once

// Where the launcher keeps its settings file. Beside the program, named after
// it (settingsPathFor), whenever the user can write there: the folder is
// writable, or a writable file is already there. A copy installed where the
// user cannot write (a package's /usr) keeps a file of the same name in
// $XDG_CONFIG_HOME/Quillfare/ instead, so a copy under another name still has
// its own file. So does a copy in one of the system's own folders (/usr, /opt,
// /etc, /var, ... owned by root), whoever runs it: root may write anywhere,
// and its list has no place in a folder every user reads. And so does a copy
// in a folder another user could change (a shared one such as /tmp, or one
// writable by a group), or beside a file another user owns: the rule the
// autostart entry's program is held to (common::whyOthersCouldReplace).

#include <QString>

namespace quillfare {

// The rule for an executable, given the environment's XDG_CONFIG_HOME and the
// home folder (a relative or empty XDG_CONFIG_HOME means <home>/.config).
// Looks at the file system; changes nothing.
QString settingsLocationFor(const QString &executablePath, const QString &xdgConfigHome,
                            const QString &home);

// Whether a folder (absolute, links resolved) is one of the system's own: in
// a hierarchy the system installs software and its data into, and owned by root.
bool isSystemFolder(const QString &folder);

// The running executable's full path, symbolic links resolved as Qt resolves
// them; also before the application object exists.
QString runningExecutablePath();

// The settings file of the running program, decided at the first call and kept
// for the whole run; the config folder is created (private to the user) when
// the file goes there.
QString launcherSettingsPath();
// For tests: launcherSettingsPath() returns `path` from now on (empty: the rule).
void setLauncherSettingsPathForTests(const QString &path);

} // namespace quillfare
