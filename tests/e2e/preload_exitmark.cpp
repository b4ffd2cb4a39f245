// Loaded into the launcher (LD_PRELOAD) by the end-to-end tests: writes a mark
// into $QF_EXIT_MARK when the process goes through the C library's ordinary
// exit (the libraries' destructors run), and nothing when it ends at once.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

__attribute__((destructor)) static void markOrdinaryExit()
{
    const char *path = std::getenv("QF_EXIT_MARK");
    if (!path || !*path)
        return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        static const char mark[] = "exit\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, mark, sizeof mark - 1);
        ::close(fd);
    }
}
