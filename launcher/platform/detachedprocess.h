#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace quillfare {

// How a detached start went.
struct SpawnOutcome
{
    enum State
    {
        Started,      // running; not watched (or still running when the watch ended)
        Exited,       // ended within the watch; exitCode holds its status
        Crashed,      // ended by a signal within the watch
        FolderFailed, // could not enter the working folder; error holds errno
        ExecFailed,   // could not be started; error holds errno
    };
    State state = ExecFailed;
    int error = 0;
    int exitCode = 0;
};

// Starts a program directly, never through a shell: `program` is the file to
// run, `arguments` are argv[0] and the rest, passed unchanged. The program runs
// in a session of its own and is not our child once started, so it is never
// waited for, never left a zombie and never killed when we end. An empty
// workingFolder keeps ours.
//
// With a watch time, also reports whether the program ended within it and how
// (for openers that tell failure only by their exit status). The wait keeps the
// event loop running for painting, but holds back user input so no command can
// start inside another.
SpawnOutcome startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder,
                           std::chrono::milliseconds watch = std::chrono::milliseconds(0));

} // namespace quillfare
