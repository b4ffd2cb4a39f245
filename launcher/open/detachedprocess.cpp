#include "detachedprocess.h"

#include "startedprogramsetup.h"

#include <QFile>

#include <cerrno>
#include <csignal>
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
    int state;
    int error;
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

[[noreturn]] void runProgram(const char *path, char *const argv[], char *const envp[],
                             const char *folder, int errorFd, int nullFd)
{
    // Nothing started from here reads our input.
    if (nullFd >= 0)
        ::dup2(nullFd, STDIN_FILENO);
    resetSignalsForProgram();
    // Our descriptors stay ours.
    syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);

    int step = SpawnOutcome::FolderFailed;
    if (folder && ::chdir(folder) != 0) {
        const int report[2] = {step, errno};
        writeAll(errorFd, report, sizeof report);
        _exit(127);
    }
    ::execve(path, argv, envp);
    step = SpawnOutcome::ExecFailed;
    const int report[2] = {step, errno};
    writeAll(errorFd, report, sizeof report);
    _exit(127);
}

[[noreturn]] void goBetween(const char *path, char *const argv[], char *const envp[],
                            const char *folder, int reportFd, int nullFd)
{
    ::setsid();
    Report report{SpawnOutcome::Started, 0};
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        report = {SpawnOutcome::ExecFailed, errno};
        writeAll(reportFd, &report, sizeof report);
        _exit(0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(execPipe[0]);
        runProgram(path, argv, envp, folder, execPipe[1], nullFd);
    }
    ::close(execPipe[1]);
    if (child < 0) {
        report = {SpawnOutcome::ExecFailed, errno};
    } else {
        // The pipe closes on a successful exec; a failure writes its step and errno first.
        int failure[2];
        if (readFull(execPipe[0], failure, sizeof failure) == ssize_t(sizeof failure)) {
            ::waitpid(child, nullptr, 0);
            report = {failure[0], failure[1]};
        }
    }
    writeAll(reportFd, &report, sizeof report);
    _exit(0);
}

} // namespace

SpawnOutcome startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder)
{
    // Everything the forked side needs is prepared before the fork.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray folder = QFile::encodeName(workingFolder);
    std::vector<QByteArray> argBytes;
    argBytes.reserve(size_t(arguments.size()));
    for (const QString &a : arguments)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Our environment, but for a token a desktop gave us for a launch of its own.
    std::vector<char *> envp;
    for (char **entry = environ; *entry; ++entry) {
        if (!isLaunchTokenEntry(*entry))
            envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    const char *folderArg = workingFolder.isEmpty() ? nullptr : folder.constData();

    int reportPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        return {SpawnOutcome::ExecFailed, errno};
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t between = ::fork();
    if (between == 0) {
        ::close(reportPipe[0]);
        goBetween(path.constData(), argv.data(), envp.data(), folderArg, reportPipe[1], nullFd);
    }
    ::close(reportPipe[1]);
    if (nullFd >= 0)
        ::close(nullFd);
    if (between < 0) {
        const int error = errno;
        ::close(reportPipe[0]);
        return {SpawnOutcome::ExecFailed, error};
    }

    // The go-between reports as soon as the program runs or has failed, then ends.
    Report report{SpawnOutcome::ExecFailed, EIO};
    if (readFull(reportPipe[0], &report, sizeof report) != ssize_t(sizeof report))
        report = {SpawnOutcome::ExecFailed, EIO};
    ::close(reportPipe[0]);
    while (::waitpid(between, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {SpawnOutcome::State(report.state), report.error};
}

} // namespace quillfare
