#pragma once

#include <QString>
#include <QStringList>

namespace quillfare {

// How a detached start went.
struct SpawnOutcome
{
    enum State
    {
        Started,      // running, and not ours to watch
        FolderFailed, // could not enter the working folder; error holds errno
        ExecFailed,   // could not be started; error holds errno
    };
    State state = ExecFailed;
    int error = 0;
};

// Starts a program directly, never through a shell: `program` is the file to
// run, `arguments` are argv[0] and the rest, passed unchanged. The program runs
// in a session of its own and is not our child once started, so it is never
// waited for, never left a zombie and never killed when we end. Returns as soon
// as the program runs or has failed to start. An empty workingFolder keeps ours.
// It gets our environment and signals by the rules of startedprogramsetup.h.
SpawnOutcome startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder);

} // namespace quillfare
