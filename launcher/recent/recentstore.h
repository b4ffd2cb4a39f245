#pragma once

// The recent-target list in the settings file: section "Recent", key "Count"
// and one key per entry, "0" being the most recent.
//
// Loading reads the file once and writes it at most once (missing keys get
// their defaults); saving reads it once and replaces it once. Keys at or above
// Count are left in the file untouched.
//
// Count is trusted up to the number of keys the section holds: a larger Count
// (which no save of ours writes) is lowered to that number and written back,
// so a damaged file can neither hang the start nor make it write without bound.

#include "settings/settingsfile.h"

#include <QStringList>

#include <functional>

namespace quillfare {

inline constexpr QStringView recentSection = u"Recent";
inline constexpr QStringView recentCountKey = u"Count";

// Fills `entries` from the file. On an error (a "Count" that is not a number,
// or a file that cannot take the keys it lacks) `entries` keeps what was
// loaded before the failing step and the error is raised. When the load has
// to write the file, `alsoWrite` adds its own keys first, so the file is saved
// once for both; `alsoRead` sees the document as read, before any change.
void loadRecentTargets(SettingsFile &file, QStringList &entries,
                       const std::function<void(IniDocument &)> &alsoWrite = {},
                       const std::function<void(const IniDocument &)> &alsoRead = {});

// Writes Count and every entry in one replace of the file; `alsoWrite` adds
// its own keys to the same write.
void saveRecentTargets(SettingsFile &file, const QStringList &entries,
                       const std::function<void(IniDocument &)> &alsoWrite = {});

} // namespace quillfare
