#pragma once

// How a typed text is asked of plocate, and what is kept of its answer. No
// process here: the file index runs it, tests ask these directly.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillfare {

// What one question may get back: rows, bytes read, time taken.
inline constexpr int maxIndexedFiles = 200;
inline constexpr qsizetype maxLocateOutput = qsizetype(1) << 20;
inline constexpr int locateTimeLimitMs = 2000;

// The words plocate is asked for: each of three letters or more (plocate
// finds shorter ones only by reading its whole database). Empty when the text
// is no search for files: too short, a path or an address (those are
// completed from the folder itself).
QStringList locateWords(const QString &typed);

// plocate's arguments for `words` under `home`: every word anywhere in the
// path, case ignored, names separated by NUL, at most `limit` names, in the
// databases `databases` (colon-separated; plocate's own when empty). The
// words come after "--", so none is ever taken for an option.
QStringList locateArguments(const QStringList &words, const QString &home, const QString &databases,
                            int limit = maxIndexedFiles);

// The paths in plocate's NUL-separated `output` that lie in `home`, none in a
// hidden folder or hidden themselves; an unfinished last name is left out.
// `used` says how many bytes were taken, so the rest can wait for more.
QStringList locatedPaths(QByteArrayView output, const QString &home, qsizetype *used = nullptr);

// The databases plocate would search, those of them that exist: its own and
// LOCATE_PATH's (plocate itself gives up when one of them is missing). Empty
// for plocate's own alone; nullopt where there is none.
std::optional<QString> locateDatabases();

} // namespace quillfare
