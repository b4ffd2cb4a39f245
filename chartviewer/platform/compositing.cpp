/*
 * Finds out whether transparent window areas can show what lies behind them, and keeps the first
 * result for the life of the process. Wayland counts as yes, offscreen and other systems as no,
 * and X11 depends on whether a per-screen selection has an owner.
 */
#include "compositing.h"

#include "common/diagnostics.h"
#include "common/platform/windowsystem.h"

#include <QByteArray>

#include <cstdlib>
#include <xcb/xcb.h>

namespace gorvenne {
namespace {

// The X screen the program runs on: the number after the display's dot.
int x11ScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    // A dot before the last colon belongs to the host name: pc.lan:0 gives screen 0, while :0.1
    // gives screen 1.
    if (dot < 0 || dot < display.lastIndexOf(':'))
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok ? screen : 0;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool x11CompositingManagerRuns()
{
    xcb_connection_t *connection = common::x11Connection();
    if (!connection)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber());
    // The 0 in the request has the server create the atom if it does not exist yet, so a missing
    // manager shows up as a selection without owner. Each reply call waits for the server.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    // Read before the replies are freed. xcb hands over malloc'ed replies, and free() accepts the
    // null of a failed request.
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return owned;
}

bool askWindowSystem()
{
    switch (common::windowSystem()) {
    case common::WindowSystem::Wayland:
        return true;
    case common::WindowSystem::X11: {
        const bool runs = x11CompositingManagerRuns();
        qCDebug(common::lcWindow) << "X11 compositing manager running:" << runs;
        return runs;
    }
    case common::WindowSystem::Offscreen:
    case common::WindowSystem::Other:
        break;
    }
    return false;
}

} // namespace

bool windowSystemComposites()
{
    static const bool composites = askWindowSystem();
    return composites;
}

} // namespace gorvenne
