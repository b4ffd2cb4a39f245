#pragma once

// GIO, loaded at its first use rather than at start: it and what it pulls in
// (GObject, libmount, ...) are a large part of a bare tray program's memory,
// and most runs open nothing or only programs. GLib itself is loaded with Qt
// already and is linked as usual. Include this last: GLib's headers use
// "signals" as a name, which Qt defines as a keyword, so no Qt header may
// follow.

#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace quillfare {

struct Gio
{
    // Loaded once, by whichever thread asks first; kept for the life of the
    // process: what it starts may outlive any call.
    static const Gio &get();

    bool isDesktopAppInfo(gpointer object) const
    {
        return object &&
               typeCheckInstanceIsA(static_cast<GTypeInstance *>(object), desktopAppInfoGetType());
    }

    void *handle = nullptr;
    bool ok = false;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_type_check_instance_is_a) typeCheckInstanceIsA = nullptr;
    decltype(&g_signal_connect_data) signalConnectData = nullptr;
    decltype(&g_desktop_app_info_get_type) desktopAppInfoGetType = nullptr;
    decltype(&g_desktop_app_info_launch_uris_as_manager_with_fds) desktopAppInfoLaunch = nullptr;
    decltype(&g_desktop_app_info_new_from_filename) desktopAppInfoNewFromFilename = nullptr;
    decltype(&g_desktop_app_info_get_filename) desktopAppInfoGetFilename = nullptr;
    decltype(&g_desktop_app_info_get_generic_name) desktopAppInfoGetGenericName = nullptr;
    decltype(&g_desktop_app_info_get_keywords) desktopAppInfoGetKeywords = nullptr;
    decltype(&g_desktop_app_info_get_string) desktopAppInfoGetString = nullptr;
    decltype(&g_desktop_app_info_get_is_hidden) desktopAppInfoGetIsHidden = nullptr;
    decltype(&g_desktop_app_info_list_actions) desktopAppInfoListActions = nullptr;
    decltype(&g_desktop_app_info_get_action_name) desktopAppInfoGetActionName = nullptr;
    decltype(&g_desktop_app_info_launch_action) desktopAppInfoLaunchAction = nullptr;
    decltype(&g_app_info_launch_uris) appInfoLaunchUris = nullptr;
    decltype(&g_app_info_get_id) appInfoGetId = nullptr;
    decltype(&g_app_info_get_name) appInfoGetName = nullptr;
    decltype(&g_app_info_get_executable) appInfoGetExecutable = nullptr;
    decltype(&g_app_info_should_show) appInfoShouldShow = nullptr;
    decltype(&g_app_info_get_all) appInfoGetAll = nullptr;
    decltype(&g_app_info_get_default_for_type) appInfoDefaultForType = nullptr;
    decltype(&g_app_info_get_default_for_uri_scheme) appInfoDefaultForScheme = nullptr;
    decltype(&g_app_info_monitor_get) appInfoMonitorGet = nullptr;
    decltype(&g_app_launch_context_new) appLaunchContextNew = nullptr;
    decltype(&g_app_launch_context_setenv) appLaunchContextSetenv = nullptr;
    decltype(&g_app_launch_context_unsetenv) appLaunchContextUnsetenv = nullptr;
    decltype(&g_file_new_for_path) fileNewForPath = nullptr;
    decltype(&g_file_query_info) fileQueryInfo = nullptr;
    decltype(&g_file_info_get_content_type) fileInfoContentType = nullptr;
    decltype(&g_file_get_uri) fileGetUri = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;

private:
    Gio();
    template <typename F> bool resolve(F &function, const char *name);
};

struct GioObjectUnref
{
    void operator()(gpointer object) const { Gio::get().objectUnref(object); }
};
template <typename T> using GioOwned = std::unique_ptr<T, GioObjectUnref>;

struct GErrorFree
{
    void operator()(GError *error) const { g_error_free(error); }
};
using GErrorOwned = std::unique_ptr<GError, GErrorFree>;

struct GCharsFree
{
    void operator()(char *text) const { g_free(text); }
};
using GCharsOwned = std::unique_ptr<char, GCharsFree>;

} // namespace quillfare
