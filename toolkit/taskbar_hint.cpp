/*
 * Adds two skip states to an X11 window's _NET_WM_STATE property by talking to the server through
 * xcb. The names are first turned into atoms, then the current list is read, extended and written
 * back whole. Without an xcb connection, or if an atom reply fails, the property is left
 * untouched.
 */
#include "toolkit/taskbar_hint.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace vortane {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they go back through free,
// not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

}  // namespace

void KeepOutOfTaskbar(QWidget& window)
{
    // Only the xcb platform's windows are X windows; the offscreen platform
    // offers the X11 interface as well, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* const connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());

    const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    // All requests go out before the first reply is awaited, so three names cost about one round
    // trip instead of three.
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (!reply)
            return;
        atoms[i] = reply->atom;
    }
    const xcb_atom_t netWmState = atoms[0];

    // Whatever states the window has already been given stay.
    std::vector<xcb_atom_t> states;
    ReplyPointer<xcb_get_property_reply_t> current(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, id, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // A window without the property yields type None, and the list then starts empty.
    if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The length is in bytes: 8 bytes make two atoms.
        states.assign(first, first + xcb_get_property_value_length(current.get()) / sizeof(xcb_atom_t));
    }
    for (const xcb_atom_t skip : {atoms[1], atoms[2]})
        if (std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);

    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    // xcb only queues the change; the flush sends it.
    xcb_flush(connection);
}

}  // namespace vortane
