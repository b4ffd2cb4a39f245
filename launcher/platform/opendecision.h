#pragma once

#include <QString>

namespace quillfare {

// The classic results of an open request: above 32 is accepted.
namespace ShellResult {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
constexpr int Accepted = 42;
} // namespace ShellResult

// What an open request does with its target, decided before anything starts.
struct OpenPlan
{
    enum Kind
    {
        Fail,        // nothing starts; failCode says why
        Opener,      // hand `argument` to the desktop's opener (xdg-open)
        Program,     // start `program` directly, with `argument` as its argv[0]
        FileManager, // start the user's file manager with no arguments
    };
    Kind kind = Fail;
    int failCode = ShellResult::FileNotFound;
    QString program;
    QString argument;
};

// Decides an open request for a verb (empty for the target's default action,
// or "open") and a target, relative paths taken from our current folder:
// - "open" with "Explorer.exe": the file manager;
// - a bare name found on PATH: that program (PATH first, so a file of the same
//   name in the current folder cannot stand in for it);
// - an existing folder, or an existing file we may read but not run: the opener;
// - an existing file we may run: that program;
// - a URL (scheme of two or more letters): the opener;
// - anything else fails: not found (2), a folder on the way missing (3), no
//   access (5), a verb we do not know (31).
// The opener's argument is the target unchanged, except that one beginning with
// "-" gets "./" in front so it cannot be taken for an option.
OpenPlan planOpen(const QString &verb, const QString &target);

// The result for an opener that ended within its grace period with this status
// (xdg-open: 0 done, 1 bad use, 2 file missing, 3 no tool, 4 action failed).
int openerExitResult(int exitCode);

// The result for a program that could not be started (errno of the failed
// step; `inFolder` when entering its working folder failed).
int startFailureResult(int error, bool inFolder);

} // namespace quillfare
