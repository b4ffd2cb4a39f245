#pragma once

#include <QString>

namespace quillfare {

// The classic results of an open request: above 32 is accepted.
namespace ShellResult {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int OutOfMemory = 8;
constexpr int BadFormat = 11;
constexpr int SharingViolation = 26;
constexpr int AssociationIncomplete = 27;
constexpr int NoAssociation = 31;
constexpr int Accepted = 42;
} // namespace ShellResult

// What an open request does with its target, decided before anything starts.
struct OpenPlan
{
    enum Kind
    {
        Fail,        // nothing starts; failCode says why
        Document,    // `argument`, an absolute path, to the default handler of its type
        Address,     // `argument`, the address unchanged, to the default handler of its scheme
        Program,     // start `program` directly, with `argument` as its argv[0]
        FileManager, // start the default handler for folders with no arguments
        // Decided by planExecute() alone, for a text nothing above opens:
        Application, // `program`: the desktop entry of the one application named so
        Search,      // `argument`: a keyword's search address; `program`: the site's name
        Copy,        // `argument`: a calculation's result, for the clipboard
    };
    Kind kind = Fail;
    int failCode = ShellResult::FileNotFound;
    QString program;
    QString argument;
};

// Decides an open request for a verb (empty for the target's default action,
// or "open") and a target, relative paths taken from our current folder:
// - "open" with "Explorer.exe": the file manager;
// - "~" alone or "~/..." stands for the home folder, as in a run dialog;
// - a bare name found on PATH: that program (PATH first, so a file of the same
//   name in the current folder cannot stand in for it);
// - an existing folder, or an existing file we may read but not run: a document;
// - an existing file we may run: that program;
// - a "file:" address: the local path it names, by the rules above;
// - any other address (scheme of two or more letters): the handler of its scheme;
// - anything else fails: not found (2), a folder on the way missing (3), no
//   access (5), a verb we do not know (31).
// A document's path is absolute, so a name beginning with "-" never reaches a
// handler as an option.
OpenPlan planOpen(const QString &verb, const QString &target);

// The result for a program that could not be started (errno of the failed
// step; `inFolder` when entering its working folder failed).
int startFailureResult(int error, bool inFolder);

} // namespace quillfare
