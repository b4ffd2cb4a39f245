#include "defaulthandler.h"

#include "common/diagnostics.h"
#include "openplan.h"
#include "startedprogramsetup.h"
#include "urlscheme.h"

#include <QFile>

#include "applications/giolibrary.h" // last: see there

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillfare {
namespace {

template <typename T> using Owned = GioOwned<T>;
using Error = GErrorOwned;
using Chars = GCharsOwned;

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
// signals of any program (startedprogramsetup.h).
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
    Owned<GAppLaunchContext> context(gio.appLaunchContextNew());
    for (const char *name : launchTokenVariables)
        gio.appLaunchContextUnsetenv(context.get(), name);
    return context;
}

// Starts `handler` with one address, or with none. GIO starts the program
// detached (or asks a D-Bus activatable one to open the address, without
// waiting for its answer) and reports a failure to start at once.
int launch(GAppInfo *handler, const char *address, GAppLaunchContext *context = nullptr)
{
    GList one{};
    one.data = const_cast<char *>(address);
    GList *addresses = address ? &one : nullptr;
    GError *failure = nullptr;
    gboolean started = FALSE;
    const Gio &gio = Gio::get();
    Owned<GAppLaunchContext> ownContext;
    if (!context) {
        ownContext = launchContext();
        context = ownContext.get();
    }
    if (gio.isDesktopAppInfo(handler)) {
        // Nothing it starts reads our input.
        const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        started = gio.desktopAppInfoLaunch(reinterpret_cast<GDesktopAppInfo *>(handler), addresses,
                                           context, G_SPAWN_SEARCH_PATH, newSession, nullptr,
                                           nullptr, nullptr, nullFd, -1, -1, &failure);
        if (nullFd >= 0)
            ::close(nullFd);
    } else {
        started = gio.appInfoLaunchUris(handler, addresses, context, &failure);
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

namespace {

QString nameOf(GAppInfo *handler)
{
    return handler ? QString::fromUtf8(Gio::get().appInfoGetName(handler)) : QString();
}

Owned<GFile> fileAt(const Gio &gio, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return Owned<GFile>(gio.fileNewForPath(name.constData()));
}

// The file's content type asked of GIO; null with GIO's reason in `error`.
Owned<GFileInfo> contentTypeInfo(const Gio &gio, GFile *file, Error &error)
{
    GError *failure = nullptr;
    Owned<GFileInfo> info(gio.fileQueryInfo(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                            G_FILE_QUERY_INFO_NONE, nullptr, &failure));
    error.reset(failure);
    return info;
}

} // namespace

QString documentHandlerName(const QString &path)
{
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return {};
    const Owned<GFile> file = fileAt(gio, path);
    Error error;
    const Owned<GFileInfo> info = contentTypeInfo(gio, file.get(), error);
    const char *type = info ? gio.fileInfoContentType(info.get()) : nullptr;
    if (!type)
        return {};
    const Owned<GAppInfo> handler(gio.appInfoDefaultForType(type, FALSE));
    return nameOf(handler.get());
}

QString addressHandlerName(const QString &address)
{
    const QByteArray scheme = urlScheme(address).toLatin1();
    const Gio &gio = Gio::get();
    if (scheme.isEmpty() || !gio.ok)
        return {};
    const Owned<GAppInfo> handler(gio.appInfoDefaultForScheme(scheme.constData()));
    return nameOf(handler.get());
}

int openDocument(const QString &path)
{
    const Gio &gio = Gio::get();
    if (!gio.ok)
        return ShellResult::NoAssociation;
    const Owned<GFile> file = fileAt(gio, path);
    Error error;
    const Owned<GFileInfo> info = contentTypeInfo(gio, file.get(), error);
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

namespace {

// The desktop entry at `desktopFile`, or null with the open request's result
// in `failure` (no GIO, or an entry that is gone or cannot start).
Owned<GDesktopAppInfo> desktopEntry(const Gio &gio, const QString &desktopFile, int &failure)
{
    if (!gio.ok) {
        failure = ShellResult::NoAssociation;
        return Owned<GDesktopAppInfo>(nullptr);
    }
    const QByteArray file = QFile::encodeName(desktopFile);
    Owned<GDesktopAppInfo> application(gio.desktopAppInfoNewFromFilename(file.constData()));
    if (!application) {
        qCDebug(common::lcOpen) << "the entry" << desktopFile << "is gone or cannot start";
        failure = ShellResult::FileNotFound;
    }
    return application;
}

// This launch alone: the token or startup id that brings the application to
// the front, never the one we were given for our own window.
Owned<GAppLaunchContext> launchContextFor(const Gio &gio, const QByteArray &startupId)
{
    Owned<GAppLaunchContext> context = launchContext();
    if (!startupId.isEmpty())
        gio.appLaunchContextSetenv(context.get(), "DESKTOP_STARTUP_ID", startupId.constData());
    return context;
}

} // namespace

int startApplication(const QString &desktopFile, const QByteArray &startupId)
{
    const Gio &gio = Gio::get();
    int failure = 0;
    const Owned<GDesktopAppInfo> application = desktopEntry(gio, desktopFile, failure);
    if (!application)
        return failure;
    const Owned<GAppLaunchContext> context = launchContextFor(gio, startupId);
    qCDebug(common::lcOpen) << "starting the application" << desktopFile;
    return launch(reinterpret_cast<GAppInfo *>(application.get()), nullptr, context.get());
}

int startApplicationAction(const QString &desktopFile, const QString &action,
                           const QByteArray &startupId)
{
    const Gio &gio = Gio::get();
    int failure = 0;
    const Owned<GDesktopAppInfo> application = desktopEntry(gio, desktopFile, failure);
    if (!application)
        return failure;
    const QByteArray id = action.toUtf8();
    bool listed = false;
    for (const char *const *each = gio.desktopAppInfoListActions(application.get());
         each && *each && !listed; ++each)
        listed = id == *each;
    if (!listed)
        return ShellResult::NoAssociation;
    const Owned<GAppLaunchContext> context = launchContextFor(gio, startupId);
    qCDebug(common::lcOpen) << "starting the action" << action << "of" << desktopFile;
    // GIO reports no failure of an action's start.
    gio.desktopAppInfoLaunchAction(application.get(), id.constData(), context.get());
    return ShellResult::Accepted;
}

} // namespace quillfare
