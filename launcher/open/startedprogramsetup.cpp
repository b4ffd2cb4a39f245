/*
 * Recognises activation token entries in an environment and puts signal handling back to its
 * defaults before a program runs.
 */
#include "startedprogramsetup.h"

#include <csignal>
#include <cstring>

namespace quillfare {

bool isLaunchTokenEntry(const char *entry)
{
    for (const char *name : launchTokenVariables) {
        const size_t length = std::strlen(name);
        // The "=" check rejects longer names: "DESKTOP_STARTUP_ID=x" matches,
        // "DESKTOP_STARTUP_ID2=x" does not.
        if (std::strncmp(entry, name, length) == 0 && entry[length] == '=')
            return true;
    }
    return false;
}

void resetSignalsForProgram()
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Handlers go with exec by themselves; an ignored signal stays ignored.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current = {};
        // SIGKILL and SIGSTOP cannot be changed, and numbers the system refuses are skipped.
        if (signal != SIGKILL && signal != SIGSTOP && sigaction(signal, nullptr, &current) == 0 &&
            current.sa_handler == SIG_IGN)
            sigaction(signal, &byDefault, nullptr);
    }
}

} // namespace quillfare
