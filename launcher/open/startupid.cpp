/*
 * Builds a startup id from the last input time stored on the owner's X11 window. Each lookup is a
 * blocking round trip to the X server, and any failure ends as a time of 0, which yields an empty
 * id.
 */
#include "startupid.h"

#include "common/platform/windowsystem.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace quillfare {
namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 1 asks only for an atom that already exists, so a name nobody has used gives
    // XCB_ATOM_NONE, which cardinal() turns into 0.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A 32-bit property of one item, or 0.
quint32 cardinal(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    if (property == XCB_ATOM_NONE)
        return 0;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr),
        &std::free);
    // A missing property or one of another type comes back without a usable value, so it is
    // rejected before the read.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
}

// Qt keeps the time of the last user input on the window (_NET_WM_USER_TIME),
// or on a small window of its own that the window names.
quint32 lastUserTime(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_window_t timeWindow =
        cardinal(c, window, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    return cardinal(c, timeWindow ? timeWindow : window, atom(c, "_NET_WM_USER_TIME"),
                    XCB_ATOM_CARDINAL);
}

} // namespace

QByteArray startupIdFor(const QWidget *owner)
{
    xcb_connection_t *c = common::x11Connection();
    // internalWinId() does not create a native window as winId() would; a widget not yet shown may
    // have none.
    if (!c || !owner || !owner->window()->internalWinId())
        return {};
    const quint32 time = lastUserTime(c, xcb_window_t(owner->window()->internalWinId()));
    if (time == 0)
        return {};
    static int launches = 0;
    // The process id and the counter keep ids distinct: the third launch of process 4121 gives
    // "name-4121-3_TIME88123" for time 88123.
    return QCoreApplication::applicationName().toUtf8() + '-' +
           QByteArray::number(QCoreApplication::applicationPid()) + '-' +
           QByteArray::number(++launches) + "_TIME" + QByteArray::number(time);
}

} // namespace quillfare
