#pragma once

#include <QString>

namespace quillfare {

// A target of exactly "~", or beginning with "~/", names the home folder, as
// in the run dialogs of Linux desktops; any other text comes back unchanged.
QString expandHome(const QString &target);

// The working folder derived from a target, for Execute and "Re-Abrir":
// - a web address: the text before its last ":" (its scheme alone when no port
//   or later colon follows);
// - otherwise the text before the last "/", with "/" itself for a target in the
//   root folder; a trailing "/" is simply dropped;
// - with no "/" but a ":", the text before the last ":";
// - a bare name: no folder (empty).
// ":" is a legal character in Linux file names, so it only cuts a path that has no "/".
QString workingFolderFor(const QString &target);

} // namespace quillfare
