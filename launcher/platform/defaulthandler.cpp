#include "defaulthandler.h"

#include "opendecision.h"
#include "startedprogram.h"
#include "urlscheme.h"

#include "common/diagnostics.h"

#include <QFile>

// GLib's headers use "signals" as a name, which Qt defines as a keyword; no
// Qt header may follow.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace quillfare {
namespace {

// GIO, loaded at the first handler looked up rather than at start: it and
// what it pulls in (GObject, libmount, ...) are a large part of a bare tray
// program's memory, and most runs open nothing or only programs. GLib itself
// is loaded with Qt already and is linked as usual.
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
             resolve(appInfoGetId, "g_app_info_get_id") &&
             resolve(appInfoDefaultForType, "g_app_info_get_default_for_type") &&
             resolve(appInfoDefaultForScheme, "g_app_info_get_default_for_uri_scheme") &&
             resolve(fileNewForPath, "g_file_new_for_path") &&
             resolve(fileQueryInfo, "g_file_query_info") &&
             resolve(fileInfoContentType, "g_file_info_get_content_type") &&
             resolve(fileGetUri, "g_file_get_uri") && resolve(ioErrorQuark, "g_io_error_quark") &&
             resolve(launchContextNew, "g_app_launch_context_new") &&
             resolve(launchContextUnsetenv, "g_app_launch_context_unsetenv");
        if (!ok) {
            // Every document, folder and address then ends in "can't open":
            // say why for whoever looks.
            qCDebug(common::lcOpen) << "GIO could not be loaded:" << ::dlerror();
        }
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
    decltype(&g_app_info_get_id) appInfoGetId = nullptr;
    decltype(&g_app_info_get_default_for_type) appInfoDefaultForType = nullptr;
    decltype(&g_app_info_get_default_for_uri_scheme) appInfoDefaultForScheme = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;
    decltype(&g_file_query_info) fileQueryInfo = nullptr;
    decltype(&g_file_info_get_content_type) fileInfoContentType = nullptr;
    decltype(&g_file_get_uri) fileGetUri = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;
    decltype(&g_app_launch_context_new) launchContextNew = nullptr;
    decltype(&g_app_launch_context_unsetenv) launchContextUnsetenv = nullptr;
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

// The errno a GSpawnError stands for (GLib makes each of these from that
// errno), or 0 for a failure that is not the system's.
int spawnErrno(int code)
{
    static constexpr struct
    {
        int spawnError;
        int error;
    } table[] = {
        {G_SPAWN_ERROR_ACCES, EACCES},
        {G_SPAWN_ERROR_PERM, EPERM},
        {G_SPAWN_ERROR_NOENT, ENOENT},
        {G_SPAWN_ERROR_CHDIR, ENOENT}, // the entry's Path
        {G_SPAWN_ERROR_NOTDIR, ENOTDIR},
        {G_SPAWN_ERROR_LOOP, ELOOP},
        {G_SPAWN_ERROR_NAMETOOLONG, ENAMETOOLONG},
        {G_SPAWN_ERROR_NOEXEC, ENOEXEC},
        {G_SPAWN_ERROR_LIBBAD, ELIBBAD},
        {G_SPAWN_ERROR_INVAL, EINVAL},
        {G_SPAWN_ERROR_ISDIR, EISDIR},
        {G_SPAWN_ERROR_FORK, EAGAIN},
        {G_SPAWN_ERROR_NOMEM, ENOMEM},
        {G_SPAWN_ERROR_TOO_BIG, E2BIG},
        {G_SPAWN_ERROR_MFILE, EMFILE},
        {G_SPAWN_ERROR_NFILE, ENFILE},
        {G_SPAWN_ERROR_TXTBUSY, ETXTBSY},
    };
    for (const auto &row : table) {
        if (row.spawnError == code)
            return row.error;
    }
    return 0;
}

int launchErrorResult(const GError *error)
{
    // Anything but a failure to start (no terminal for a terminal handler, a
    // D-Bus activatable handler that did not answer) is the handler's own.
    const int code = error->domain == G_SPAWN_ERROR ? spawnErrno(error->code) : 0;
    if (code == 0)
        return ShellResult::AssociationIncomplete;
    return startFailureResult(code, error->code == G_SPAWN_ERROR_CHDIR);
}

// Runs in the started program before it executes: a session of its own, so
// that nothing aimed at ours (a terminal's Ctrl+C) reaches it, and the
// signals of any program (startedprogram.h).
void newSession(gpointer)
{
    ::setsid();
    resetSignalsForProgram();
}

// The environment of one launch: ours, but for a token a desktop gave us for
// a launch of its own.
Owned<GAppLaunchContext> launchContext()
{
    const Gio &gio = Gio::get();
    Owned<GAppLaunchContext> context(gio.launchContextNew());
    for (const char *name : launchTokenVariables)
        gio.launchContextUnsetenv(context.get(), name);
    return context;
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
    const Owned<GAppLaunchContext> context = launchContext();
    if (gio.typeCheckInstanceIsA(reinterpret_cast<GTypeInstance *>(handler),
                                 gio.desktopAppInfoGetType())) {
        // Nothing it starts reads our input.
        const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        started = gio.desktopAppInfoLaunch(reinterpret_cast<GDesktopAppInfo *>(handler), addresses,
                                           context.get(), G_SPAWN_SEARCH_PATH, newSession, nullptr,
                                           nullptr, nullptr, nullFd, -1, -1, &failure);
        if (nullFd >= 0)
            ::close(nullFd);
    } else {
        started = gio.appInfoLaunchUris(handler, addresses, context.get(), &failure);
    }
    const Error error(failure);
    if (started)
        return ShellResult::Accepted;
    qCDebug(common::lcOpen) << "the handler" << gio.appInfoGetId(handler)
                            << "did not start:" << (error ? error->message : "no reason given");
    return error ? launchErrorResult(error.get()) : ShellResult::AssociationIncomplete;
}

int launchDefaultFor(const char *contentType, const char *address)
{
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const Owned<GAppInfo> handler(gio.appInfoDefaultForType(contentType, FALSE));
    if (!handler) {
        qCDebug(common::lcOpen) << "no default handler for" << contentType;
        return ShellResult::NoAssociation;
    }
    qCDebug(common::lcOpen) << contentType << "goes to" << gio.appInfoGetId(handler.get());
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
        qCDebug(common::lcOpen) << "cannot tell the type of" << path << ":"
                                << (error ? error->message : "no reason given");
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
    const QByteArray scheme = urlScheme(address).toLatin1();
    if (scheme.isEmpty())
        return ShellResult::NoAssociation;
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const QByteArray text = address.toUtf8();
    const Owned<GAppInfo> handler(gio.appInfoDefaultForScheme(scheme.constData()));
    if (!handler) {
        qCDebug(common::lcOpen) << "no default handler for the scheme" << scheme;
        return ShellResult::NoAssociation;
    }
    qCDebug(common::lcOpen) << scheme << "addresses go to" << gio.appInfoGetId(handler.get());
    return launch(handler.get(), text.constData());
}

int startFileManager()
{
    return launchDefaultFor("inode/directory", nullptr);
}

} // namespace quillfare
