/*
 * Reports whether a given process shows a viewable X window whose title contains given text, using
 * XCB. The constructor connects to the default display and interns three atoms once. The
 * destructor frees them and disconnects. IsShown scans the root's children and their children,
 * reads each window's pid property, and for a match reads the UTF-8 name and the map state. Every
 * query is a blocking request and reply, and each malloc'ed reply is freed through TReply. If
 * connecting fails, FConnection stays null and IsShown always returns false.
 */
#include "WindowAppearance.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// Each atom stays XCB_ATOM_NONE when the server has no atom of that name.
struct TWindowAppearance::TAtoms {
    xcb_atom_t Pid = XCB_ATOM_NONE;
    xcb_atom_t Name = XCB_ATOM_NONE;
    xcb_atom_t Utf8 = XCB_ATOM_NONE;
};

namespace {

// XCB allocates replies with malloc, so std::free releases them when the reply goes out of scope.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
TReply<T> Owned(T *reply)
{
    return TReply<T>(reply, &std::free);
}

// only_if_exists is 1, so no atom is created: an unknown name or a failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads at most 1024 32-bit units (4096 bytes) from offset 0. An absent property has type NONE. A
// property of another type comes back with no value, so both cases give empty bytes.
QByteArray Property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The child ids are copied out before the reply is freed.
QList<xcb_window_t> Children(xcb_connection_t *connection, xcb_window_t window)
{
    const auto reply = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!reply)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(reply.get());
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(reply.get()));
}

// Viewable means mapped with every ancestor mapped; an unmapped window, or one under an unmapped
// parent, gives false.
bool Viewable(xcb_connection_t *connection, xcb_window_t window)
{
    const auto reply = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

TWindowAppearance::TWindowAppearance()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, and that object must still be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    FConnection = connection;
    FAtoms = new TAtoms{Atom(connection, "_NET_WM_PID"), Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING")};
}

TWindowAppearance::~TWindowAppearance()
{
    delete FAtoms;
    if (FConnection)
        xcb_disconnect(FConnection);
}

bool TWindowAppearance::IsShown(qint64 pid, const QString &titlePart)
{
    if (!FConnection)
        return false;
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    // A window manager reparents each client into a frame of its own: look one level down too.
    QList<xcb_window_t> windows = Children(FConnection, root);
    // tops is fixed before the loop, so only the root's direct children are expanded. A root with
    // 3 frames of 1 client each yields 6 windows, and the appended clients are not descended into.
    for (qsizetype i = 0, tops = windows.size(); i < tops; ++i)
        windows += Children(FConnection, windows[i]);
    for (const xcb_window_t window : windows) {
        const QByteArray owner = Property(FConnection, window, FAtoms->Pid, XCB_ATOM_CARDINAL);
        // The pid property must be exactly one 32-bit CARDINAL, and it is compared against the pid
        // truncated to 32 bits.
        if (owner.size() != 4 || *reinterpret_cast<const quint32 *>(owner.constData()) != quint32(pid))
            continue;
        const QString title = QString::fromUtf8(Property(FConnection, window, FAtoms->Name, FAtoms->Utf8));
        // The map state is asked for last, only for windows whose pid and title already match.
        if (title.contains(titlePart) && Viewable(FConnection, window))
            return true;
    }
    return false;
}
