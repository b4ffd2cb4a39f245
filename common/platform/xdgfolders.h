#pragma once

// The freedesktop base folders both programs keep their files in.

#include <QString>

namespace common {

// $XDG_CONFIG_HOME when it is an absolute path, else <home>/.config (the
// rule for an unset, empty or relative value). Given the variable's value and
// the home folder, for tests.
QString xdgConfigHome(const QString &variable, const QString &home);
// The same for this process's environment and home folder.
QString xdgConfigHome();
// $XDG_STATE_HOME by the same rule, else <home>/.local/state.
QString xdgStateHome(const QString &variable, const QString &home);
QString xdgStateHome();

} // namespace common
