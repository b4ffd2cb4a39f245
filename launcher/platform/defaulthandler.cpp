#include "defaulthandler.h"

#include "opendecision.h"

#include <QFile>

// GLib's headers use "signals" as a name, which Qt defines as a keyword; no
// Qt header may follow.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace quillfare {
namespace {

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using Owned = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree
{
    void operator()(GError *error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

struct CharsFree
{
    void operator()(char *text) const { g_free(text); }
};
using Chars = std::unique_ptr<char, CharsFree>;

int launchErrorResult(const GError *error)
{
    if (error->domain != G_SPAWN_ERROR)
        return ShellResult::AssociationIncomplete; // e.g. no terminal for a terminal handler
    switch (error->code) {
    case G_SPAWN_ERROR_ACCES:
    case G_SPAWN_ERROR_PERM:
        return ShellResult::AccessDenied;
    case G_SPAWN_ERROR_NOENT:
        return ShellResult::FileNotFound;
    case G_SPAWN_ERROR_CHDIR: // the entry's Path
    case G_SPAWN_ERROR_NOTDIR:
    case G_SPAWN_ERROR_LOOP:
    case G_SPAWN_ERROR_NAMETOOLONG:
        return ShellResult::PathNotFound;
    case G_SPAWN_ERROR_NOEXEC:
    case G_SPAWN_ERROR_LIBBAD:
    case G_SPAWN_ERROR_INVAL:
    case G_SPAWN_ERROR_ISDIR:
        return ShellResult::BadFormat;
    case G_SPAWN_ERROR_FORK:
    case G_SPAWN_ERROR_NOMEM:
    case G_SPAWN_ERROR_TOO_BIG:
    case G_SPAWN_ERROR_MFILE:
    case G_SPAWN_ERROR_NFILE:
        return ShellResult::OutOfMemory;
    case G_SPAWN_ERROR_TXTBUSY:
        return ShellResult::SharingViolation;
    default:
        return ShellResult::AssociationIncomplete;
    }
}

// Runs in the started program before it executes: a session of its own, so
// that nothing aimed at ours (a terminal's Ctrl+C) reaches it.
void newSession(gpointer)
{
    ::setsid();
}

// Starts `handler` with one address, or with none. GIO starts the program
// detached (or asks a D-Bus activatable one to open the address, without
// waiting for its answer) and reports a failure to start at once.
int launch(GAppInfo *handler, const char *address)
{
    GList one{};
    one.data = const_cast<char *>(address);
    GList *addresses = address ? &one : nullptr;
    GError *failure = nullptr;
    gboolean started = FALSE;
    if (G_IS_DESKTOP_APP_INFO(handler)) {
        // Nothing it starts reads our input.
        const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        started = g_desktop_app_info_launch_uris_as_manager_with_fds(
            G_DESKTOP_APP_INFO(handler), addresses, nullptr, G_SPAWN_SEARCH_PATH, newSession,
            nullptr, nullptr, nullptr, nullFd, -1, -1, &failure);
        if (nullFd >= 0)
            ::close(nullFd);
    } else {
        started = g_app_info_launch_uris(handler, addresses, nullptr, &failure);
    }
    const Error error(failure);
    if (started)
        return ShellResult::Accepted;
    return error ? launchErrorResult(error.get()) : ShellResult::AssociationIncomplete;
}

int launchDefaultFor(const char *contentType, const char *address)
{
    const Owned<GAppInfo> handler(g_app_info_get_default_for_type(contentType, FALSE));
    if (!handler)
        return ShellResult::NoAssociation;
    return launch(handler.get(), address);
}

} // namespace

int openDocument(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const Owned<GFile> file(g_file_new_for_path(name.constData()));
    GError *failure = nullptr;
    const Owned<GFileInfo> info(g_file_query_info(file.get(),
                                                  G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, &failure));
    const Error error(failure);
    if (!info) {
        if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_NOT_FOUND))
            return ShellResult::FileNotFound;
        if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED))
            return ShellResult::AccessDenied;
        return ShellResult::NoAssociation;
    }
    const char *type = g_file_info_get_content_type(info.get());
    if (!type)
        return ShellResult::NoAssociation;
    const Chars address(g_file_get_uri(file.get()));
    return launchDefaultFor(type, address.get());
}

int openAddress(const QString &address)
{
    const QByteArray text = address.toUtf8();
    const Chars scheme(g_uri_parse_scheme(text.constData()));
    if (!scheme)
        return ShellResult::NoAssociation;
    const Owned<GAppInfo> handler(g_app_info_get_default_for_uri_scheme(scheme.get()));
    if (!handler)
        return ShellResult::NoAssociation;
    return launch(handler.get(), text.constData());
}

int startFileManager()
{
    return launchDefaultFor("inode/directory", nullptr);
}

} // namespace quillfare
