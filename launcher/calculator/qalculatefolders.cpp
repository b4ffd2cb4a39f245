#include "qalculatefolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace quillfare {
namespace {

bool hasPasswdHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    return ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
           found->pw_dir;
}

bool isSet(const char *name)
{
    return std::getenv(name) != nullptr;
}

} // namespace

bool qalculateFindsItsFolders()
{
    // The folder of old versions' files is found by HOME alone; the others
    // by the library's own variable or each by its XDG variable.
    const bool folders =
        isSet("QALCULATE_USER_DIR") ||
        (isSet("XDG_CONFIG_HOME") && isSet("XDG_DATA_HOME") && isSet("XDG_CACHE_HOME"));
    return (isSet("HOME") && folders) || hasPasswdHome();
}

} // namespace quillfare
