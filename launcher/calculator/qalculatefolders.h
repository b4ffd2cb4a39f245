#pragma once

// libqalculate finds the user's folders by QALCULATE_USER_DIR or the XDG
// variables, and where one is unset by the user's passwd entry, which it
// takes without looking: a session whose user has none (a container, a user
// id with no account) would crash it. Such a session gets no calculator.

namespace quillfare {

// Whether every folder the library looks up can be found without a passwd
// entry, or the entry is there. Thread-safe; reads the environment only.
bool qalculateFindsItsFolders();

} // namespace quillfare
