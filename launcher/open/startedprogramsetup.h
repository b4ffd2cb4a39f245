#pragma once

// What a program the launcher starts takes from it, whichever way it is started
// (directly, or as a default handler through GIO): not the activation token a
// desktop handed the launcher (each token belongs to the one launch it was
// made for), and not the signals the launcher was told to ignore (a start
// from a shell's background job, nohup): the program handles them as any
// program does, as GIO's own starts have it.

#include <array>

namespace quillfare {

// The variables that carry a desktop's activation token.
inline constexpr std::array<const char *, 2> launchTokenVariables = {"XDG_ACTIVATION_TOKEN",
                                                                     "DESKTOP_STARTUP_ID"};

// Whether an environment entry ("NAME=value") is one of those.
bool isLaunchTokenEntry(const char *entry);

// In the started program's process, just before it runs: every signal that is
// ignored handled by default again, and none blocked. Async-signal-safe.
void resetSignalsForProgram();

} // namespace quillfare
