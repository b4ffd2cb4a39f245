#include "desktoplaunch.h"

#include <QFile>

// GLib's headers use "signals" as a name; no Qt header may follow.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

QString launchDesktopEntry(const QString &path)
{
    GDesktopAppInfo *entry = g_desktop_app_info_new_from_filename(QFile::encodeName(path));
    if (!entry)
        return QStringLiteral("GLib does not take %1 as an application").arg(path);
    GError *error = nullptr;
    const bool started = g_app_info_launch(G_APP_INFO(entry), nullptr, nullptr, &error);
    g_object_unref(entry);
    QString complaint;
    if (!started)
        complaint = error ? QString::fromUtf8(error->message) : QStringLiteral("failed");
    if (error)
        g_error_free(error);
    return complaint;
}
