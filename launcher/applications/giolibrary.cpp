/*
 * Loads GIO at run time and fills a table of function pointers from it. The first Gio::get() runs
 * the constructor, which opens the library and looks up each function by name; later calls return
 * the same object. Callers must check ok before using the pointers, since a failed load leaves
 * some or all of them null.
 */
#include "common/diagnostics.h"

#include "giolibrary.h" // last: see there

#include <dlfcn.h>

namespace quillfare {

// F is deduced from the member, whose type comes from GIO's own declaration, so the cast gives the
// pointer the right signature. The name is not checked against it and must be that of the same
// function.
template <typename F> bool Gio::resolve(F &function, const char *name)
{
    function = reinterpret_cast<F>(::dlsym(handle, name));
    return function != nullptr;
}

Gio::Gio()
{
    // RTLD_NOW makes a library with unresolved symbols fail here and not at a later call.
    handle = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first name not found, leaving the later pointers null; ok is true
    // only when all were found.
    ok = handle && resolve(objectUnref, "g_object_unref") &&
         resolve(typeCheckInstanceIsA, "g_type_check_instance_is_a") &&
         resolve(signalConnectData, "g_signal_connect_data") &&
         resolve(desktopAppInfoGetType, "g_desktop_app_info_get_type") &&
         resolve(desktopAppInfoLaunch, "g_desktop_app_info_launch_uris_as_manager_with_fds") &&
         resolve(desktopAppInfoNewFromFilename, "g_desktop_app_info_new_from_filename") &&
         resolve(desktopAppInfoGetFilename, "g_desktop_app_info_get_filename") &&
         resolve(desktopAppInfoGetGenericName, "g_desktop_app_info_get_generic_name") &&
         resolve(desktopAppInfoGetKeywords, "g_desktop_app_info_get_keywords") &&
         resolve(desktopAppInfoGetString, "g_desktop_app_info_get_string") &&
         resolve(desktopAppInfoGetIsHidden, "g_desktop_app_info_get_is_hidden") &&
         resolve(desktopAppInfoListActions, "g_desktop_app_info_list_actions") &&
         resolve(desktopAppInfoGetActionName, "g_desktop_app_info_get_action_name") &&
         resolve(desktopAppInfoLaunchAction, "g_desktop_app_info_launch_action") &&
         resolve(appInfoLaunchUris, "g_app_info_launch_uris") &&
         resolve(appInfoGetId, "g_app_info_get_id") &&
         resolve(appInfoGetName, "g_app_info_get_name") &&
         resolve(appInfoGetExecutable, "g_app_info_get_executable") &&
         resolve(appInfoShouldShow, "g_app_info_should_show") &&
         resolve(appInfoGetAll, "g_app_info_get_all") &&
         resolve(appInfoDefaultForType, "g_app_info_get_default_for_type") &&
         resolve(appInfoDefaultForScheme, "g_app_info_get_default_for_uri_scheme") &&
         resolve(appInfoMonitorGet, "g_app_info_monitor_get") &&
         resolve(appLaunchContextNew, "g_app_launch_context_new") &&
         resolve(appLaunchContextSetenv, "g_app_launch_context_setenv") &&
         resolve(appLaunchContextUnsetenv, "g_app_launch_context_unsetenv") &&
         resolve(fileNewForPath, "g_file_new_for_path") &&
         resolve(fileQueryInfo, "g_file_query_info") &&
         resolve(fileInfoContentType, "g_file_info_get_content_type") &&
         resolve(fileGetUri, "g_file_get_uri") && resolve(ioErrorQuark, "g_io_error_quark");
    // Since the chain stops at the failure, dlerror() still describes that one.
    if (!ok) {
        // Every document, folder, address and application then ends in "can't
        // open": say why for whoever looks.
        qCDebug(common::lcOpen) << "GIO could not be loaded:" << ::dlerror();
    }
}

const Gio &Gio::get()
{
    // The language runs this initialisation once, and other threads arriving meanwhile wait for it
    // to end.
    static const Gio gio;
    return gio;
}

} // namespace quillfare
