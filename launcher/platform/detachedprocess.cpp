/*
 * Starts a program that is no child of ours, yet still learns whether it started. startDetached
 * forks a go-between, which forks again; the grandchild executes the program while the go-between
 * sends one Report back through a pipe and exits. A failure to start travels from the grandchild
 * over a second pipe first. With a watch time the go-between also polls for an early exit or crash
 * before it reports.
 */
#include "detachedprocess.h"

#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace quillfare {
namespace {

// What the go-between process reports through its pipe.
struct Report
{
    // Crosses the pipe as raw bytes between two forks of the same binary. `error` is an errno; for
    // a crash, `exitCode` holds the signal number.
    int state;
    int error;
    int exitCode;
};

// Only async-signal-safe calls from here on: we run in a fork of a threaded process.
void writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= size_t(n);
    }
}

// Returns less than `size` when the other end closes early or the read fails; callers compare the
// count to tell a whole message from none.
ssize_t readFull(int fd, void *data, size_t size)
{
    char *p = static_cast<char *>(data);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, p + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

// The monotonic clock keeps the watch deadline right when the wall clock is changed.
long long nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Leaves only by execve or _exit. Descriptors from 3 up are marked close-on-exec instead of
// closed, because errorFd must stay usable until execve succeeds. The copy dup2 makes on standard
// input lacks that mark, so the program keeps it.
[[noreturn]] void runProgram(const char *path, char *const argv[], const char *folder, int errorFd,
                             int nullFd)
{
    // Nothing started from here reads our input.
    if (nullFd >= 0)
        ::dup2(nullFd, STDIN_FILENO);
    // A blocked signal mask and ignored signals survive execve, so both are reset or the program
    // would inherit ours.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // Our descriptors stay ours.
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);

    int step = SpawnOutcome::FolderFailed;
    if (folder && ::chdir(folder) != 0) {
        const int report[2] = {step, errno};
        writeAll(errorFd, report, sizeof report);
        _exit(127);
    }
    ::execve(path, argv, environ);
    // Reached only if execve failed, as it doesn't return on success.
    step = SpawnOutcome::ExecFailed;
    const int report[2] = {step, errno};
    writeAll(errorFd, report, sizeof report);
    _exit(127);
}

[[noreturn]] void goBetween(const char *path, char *const argv[], const char *folder, int reportFd,
                            int nullFd, long long watchMs)
{
    ::setsid();
    Report report{SpawnOutcome::Started, 0, 0};
    // Tells success from failure without a message for success: a successful execve closes the
    // write end, so the read below gets end of file. This needs our own copy of that end closed
    // first, or the read would never end.
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        report = {SpawnOutcome::ExecFailed, errno, 0};
        writeAll(reportFd, &report, sizeof report);
        _exit(0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(execPipe[0]);
        runProgram(path, argv, folder, execPipe[1], nullFd);
    }
    ::close(execPipe[1]);
    if (child < 0) {
        report = {SpawnOutcome::ExecFailed, errno, 0};
    } else {
        int failure[2];
        // A full pair means the program never ran: failure[0] is the failed step, failure[1] its
        // errno.
        if (readFull(execPipe[0], failure, sizeof failure) == ssize_t(sizeof failure)) {
            ::waitpid(child, nullptr, 0);
            report = {failure[0], failure[1], 0};
        } else if (watchMs > 0) {
            const long long deadline = nowMs() + watchMs;
            for (;;) {
                int status = 0;
                const pid_t done = ::waitpid(child, &status, WNOHANG);
                if (done == child) {
                    if (WIFEXITED(status))
                        report = {SpawnOutcome::Exited, 0, WEXITSTATUS(status)};
                    else
                        report = {SpawnOutcome::Crashed, 0, WTERMSIG(status)};
                    break;
                }
                // Still running at the deadline, so the report stays at Started.
                if (nowMs() >= deadline)
                    break;
                const timespec pause{0, 10 * 1000 * 1000};
                ::nanosleep(&pause, nullptr);
            }
        }
    }
    writeAll(reportFd, &report, sizeof report);
    // Once we are gone the program is adopted by init or a subreaper, which reaps it. _exit skips
    // the exit handlers and buffers copied from the parent.
    _exit(0);
}

} // namespace

SpawnOutcome startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder, std::chrono::milliseconds watch)
{
    // Everything the forked side needs is prepared before the fork.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray folder = QFile::encodeName(workingFolder);
    std::vector<QByteArray> argBytes;
    argBytes.reserve(size_t(arguments.size()));
    for (const QString &a : arguments)
        argBytes.push_back(a.toLocal8Bit());
    // These pointers lead into `argBytes`, which must stay unchanged until the fork. The list is
    // passed on as it stands, so its first element is what the program sees as argv[0].
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const char *folderArg = workingFolder.isEmpty() ? nullptr : folder.constData();

    int reportPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        return {SpawnOutcome::ExecFailed, errno, 0};
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t between = ::fork();
    if (between == 0) {
        ::close(reportPipe[0]);
        goBetween(path.constData(), argv.data(), folderArg, reportPipe[1], nullFd, watch.count());
    }
    ::close(reportPipe[1]);
    if (nullFd >= 0)
        ::close(nullFd);
    if (between < 0) {
        const int error = errno;
        ::close(reportPipe[0]);
        return {SpawnOutcome::ExecFailed, error, 0};
    }

    // An unwatched start reports as soon as the program runs or fails: read at
    // once. A watched one may take the watch time: wait without freezing the window.
    if (watch.count() > 0) {
        // Ends when the pipe has a report or is closed, or when the guard fires: a watch of 3 s
        // gives a guard of 13 s. User input is held back meanwhile, so a click can't start
        // something else from inside this call.
        QEventLoop loop;
        QSocketNotifier ready(reportPipe[0], QSocketNotifier::Read);
        QObject::connect(&ready, &QSocketNotifier::activated, &loop, [&loop] { loop.quit(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.quit(); });
        guard.start(watch + std::chrono::seconds(10));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Stands when the go-between ended without a whole report; set again below because a partial
    // read may have overwritten some of it.
    Report report{SpawnOutcome::ExecFailed, EIO, 0};
    if (readFull(reportPipe[0], &report, sizeof report) != ssize_t(sizeof report))
        report = {SpawnOutcome::ExecFailed, EIO, 0};
    ::close(reportPipe[0]);
    // Reaps the go-between, which exits right after reporting, so that it doesn't remain a zombie.
    while (::waitpid(between, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {SpawnOutcome::State(report.state), report.error, report.exitCode};
}

} // namespace quillfare
