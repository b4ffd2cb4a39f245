#include "defaulthandler.h"

#include "opendecision.h"

#include <QFile>

// GLib's headers use "signals" as a name, which Qt defines as a keyword; no
// Qt header may follow.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace quillfare {
namespace {

// GIO, loaded at the first handler looked up rather than at start: it and
// what it pulls in (GObject, libmount, ...) cost the launcher about a sixth
// more memory at start, and most starts open nothing or only programs. GLib
// itself is loaded with Qt already and is linked as usual.
struct Gio
{
    template <typename F> bool resolve(F &function, const char *name)
    {
        function = reinterpret_cast<F>(::dlsym(handle, name));
        return function != nullptr;
    }

    Gio()
    {
        // Kept for the life of the process: what it starts may outlive any call.
        handle = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        ok = handle && resolve(objectUnref, "g_object_unref") &&
             resolve(typeCheckInstanceIsA, "g_type_check_instance_is_a") &&
             resolve(desktopAppInfoGetType, "g_desktop_app_info_get_type") &&
             resolve(desktopAppInfoLaunch, "g_desktop_app_info_launch_uris_as_manager_with_fds") &&
             resolve(appInfoLaunchUris, "g_app_info_launch_uris") &&
             resolve(appInfoDefaultForType, "g_app_info_get_default_for_type") &&
             resolve(appInfoDefaultForScheme, "g_app_info_get_default_for_uri_scheme") &&
             resolve(fileNewForPath, "g_file_new_for_path") &&
             resolve(fileQueryInfo, "g_file_query_info") &&
             resolve(fileInfoContentType, "g_file_info_get_content_type") &&
             resolve(fileGetUri, "g_file_get_uri") && resolve(ioErrorQuark, "g_io_error_quark");
    }

    static const Gio &get()
    {
        static const Gio gio;
        return gio;
    }

    void *handle = nullptr;
    bool ok = false;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_type_check_instance_is_a) typeCheckInstanceIsA = nullptr;
    decltype(&g_desktop_app_info_get_type) desktopAppInfoGetType = nullptr;
    decltype(&g_desktop_app_info_launch_uris_as_manager_with_fds) desktopAppInfoLaunch = nullptr;
    decltype(&g_app_info_launch_uris) appInfoLaunchUris = nullptr;
    decltype(&g_app_info_get_default_for_type) appInfoDefaultForType = nullptr;
    decltype(&g_app_info_get_default_for_uri_scheme) appInfoDefaultForScheme = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;
    decltype(&g_file_query_info) fileQueryInfo = nullptr;
    decltype(&g_file_info_get_content_type) fileInfoContentType = nullptr;
    decltype(&g_file_get_uri) fileGetUri = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;
};

struct ObjectUnref
{
    void operator()(gpointer object) const { Gio::get().objectUnref(object); }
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
    const Gio &gio = Gio::get();
    if (gio.typeCheckInstanceIsA(reinterpret_cast<GTypeInstance *>(handler),
                                 gio.desktopAppInfoGetType())) {
        // Nothing it starts reads our input.
        const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        started = gio.desktopAppInfoLaunch(reinterpret_cast<GDesktopAppInfo *>(handler),
                                           addresses, nullptr, G_SPAWN_SEARCH_PATH, newSession,
                                           nullptr, nullptr, nullptr, nullFd, -1, -1, &failure);
        if (nullFd >= 0)
            ::close(nullFd);
    } else {
        started = gio.appInfoLaunchUris(handler, addresses, nullptr, &failure);
    }
    const Error error(failure);
    if (started)
        return ShellResult::Accepted;
    return error ? launchErrorResult(error.get()) : ShellResult::AssociationIncomplete;
}

int launchDefaultFor(const char *contentType, const char *address)
{
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const Owned<GAppInfo> handler(gio.appInfoDefaultForType(contentType, FALSE));
    if (!handler)
        return ShellResult::NoAssociation;
    return launch(handler.get(), address);
}

} // namespace

int openDocument(const QString &path)
{
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const QByteArray name = QFile::encodeName(path);
    const Owned<GFile> file(gio.fileNewForPath(name.constData()));
    GError *failure = nullptr;
    const Owned<GFileInfo> info(gio.fileQueryInfo(file.get(),
                                                  G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                  G_FILE_QUERY_INFO_NONE, nullptr, &failure));
    const Error error(failure);
    if (!info) {
        const GQuark ioError = gio.ioErrorQuark();
        if (error && g_error_matches(error.get(), ioError, G_IO_ERROR_NOT_FOUND))
            return ShellResult::FileNotFound;
        if (error && g_error_matches(error.get(), ioError, G_IO_ERROR_PERMISSION_DENIED))
            return ShellResult::AccessDenied;
        return ShellResult::NoAssociation;
    }
    const char *type = gio.fileInfoContentType(info.get());
    if (!type)
        return ShellResult::NoAssociation;
    const Chars address(gio.fileGetUri(file.get()));
    return launchDefaultFor(type, address.get());
}

int openAddress(const QString &address)
{
    const QByteArray text = address.toUtf8();
    const Chars scheme(g_uri_parse_scheme(text.constData()));
    if (!scheme)
        return ShellResult::NoAssociation;
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const Owned<GAppInfo> handler(gio.appInfoDefaultForScheme(scheme.get()));
    if (!handler)
        return ShellResult::NoAssociation;
    return launch(handler.get(), text.constData());
}

int startFileManager()
{
    return launchDefaultFor("inode/directory", nullptr);
}

} // namespace quillfare
