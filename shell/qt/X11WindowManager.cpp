// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11WindowManager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#define KAVENTO_HAVE_XCB 1
#endif

namespace kavento::x11 {

bool active() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#if KAVENTO_HAVE_XCB
namespace {

// Motif window-manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kMwmHintsFunctions = 1u << 0;
constexpr std::uint32_t kMwmFuncAll = 1u << 0;
constexpr std::uint32_t kMwmFuncResize = 1u << 1;
constexpr std::uint32_t kMwmFuncMove = 1u << 2;
constexpr std::uint32_t kMwmFuncMinimize = 1u << 3;
constexpr std::uint32_t kMwmFuncMaximize = 1u << 4;
constexpr std::uint32_t kMwmFuncClose = 1u << 5;
constexpr std::uint32_t kMwmFuncEvery =
    kMwmFuncResize | kMwmFuncMove | kMwmFuncMinimize | kMwmFuncMaximize | kMwmFuncClose;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Qt's connection and the window's id, or nothing before the native window exists.
struct Target {
    xcb_connection_t* connection;
    xcb_window_t id;
};

std::optional<Target> targetOf(const QWidget* window) {
    xcb_connection_t* c = connection();
    if (!c || !window->internalWinId()) {
        return std::nullopt;
    }
    return Target{c, static_cast<xcb_window_t>(window->internalWinId())};
}

xcb_atom_t askAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// An atom lasts as long as the display: those of Qt's connection are asked of the server once,
// not at every look at a window (a round trip each, several times in every showing).
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    static xcb_connection_t* cachedFor = nullptr;
    static std::map<std::string, xcb_atom_t, std::less<>> cached;
    if (connection != kavento::x11::connection()) {
        return askAtom(connection, name);
    }
    if (cachedFor != connection) {
        cached.clear();
        cachedFor = connection;
    }
    if (const auto known = cached.find(std::string_view(name)); known != cached.end()) {
        return known->second;
    }
    const xcb_atom_t atom = askAtom(connection, name);
    if (atom != XCB_ATOM_NONE) {
        cached.emplace(name, atom);
    }
    return atom;
}

// Reads a property of 32-bit values; empty when the window does not have it.
std::vector<std::uint32_t> readCardinals(xcb_connection_t* connection, xcb_window_t id, xcb_atom_t property,
                                         xcb_atom_t type, std::uint32_t count) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, property, type, 0, count), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// True once the window is mapped, with all its ancestors: the window manager has taken it on.
bool viewable(const Target& target) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        target.connection, xcb_get_window_attributes(target.connection, target.id), nullptr);
    const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return result;
}

// The X server counts device pixels; Qt places windows in logical ones (a scaled screen).
int logical(std::int64_t devicePixels, const QWidget* window) {
    return qRound(static_cast<qreal>(devicePixels) / window->devicePixelRatioF());
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometry);
    return root;
}

// How long a showing waits at most for the window manager to announce a frame.
constexpr int kFrameExtentsWaitMs = 1000;

// A second connection to Qt's display, closed again when it goes.
struct OwnConnection {
    xcb_connection_t* connection = nullptr;

    OwnConnection() {
        const QByteArray display = qgetenv("DISPLAY");
        connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            connection = nullptr;
        }
    }
    ~OwnConnection() {
        if (connection) {
            xcb_disconnect(connection);
        }
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // Waits for a change of the window's property; false when none came in time.
    bool waitForProperty(xcb_window_t window, xcb_atom_t property, int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                   change->window == window && change->atom == property &&
                                   change->state == XCB_PROPERTY_NEW_VALUE;
                std::free(event);
                if (found) {
                    return true;
                }
            }
            if (xcb_connection_has_error(connection) || deadline.hasExpired()) {
                return false;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&descriptor, 1, static_cast<int>(deadline.remainingTime()));
        }
    }
};

} // namespace

void setMoveFunction(const QWidget* window, bool allowed) {
    const std::optional<Target> target = targetOf(window);
    if (!target) {
        return;
    }
    const xcb_atom_t atom = internAtom(target->connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    std::array<std::uint32_t, 5> hints{};
    const std::vector<std::uint32_t> present = readCardinals(target->connection, target->id, atom, atom, 5);
    if (present.size() >= 5) {
        std::copy_n(present.begin(), 5, hints.begin());
    }
    std::uint32_t functions = kMwmFuncEvery;
    if (hints[0] & kMwmHintsFunctions) {
        // With "all" set, the listed functions are the ones left out.
        functions = (hints[1] & kMwmFuncAll) ? (kMwmFuncEvery & ~hints[1]) : hints[1];
    }
    functions = allowed ? (functions | kMwmFuncMove) : (functions & ~kMwmFuncMove);
    if (hints[0] & kMwmHintsFunctions && hints[1] == functions) {
        return;
    }
    hints[0] |= kMwmHintsFunctions;
    hints[1] = functions;
    xcb_change_property(target->connection, XCB_PROP_MODE_REPLACE, target->id, atom, atom, 32, 5,
                        hints.data());
    xcb_flush(target->connection);
}

std::optional<QMargins> frameExtents(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    if (!target) {
        return std::nullopt;
    }
    const auto values =
        readCardinals(target->connection, target->id, internAtom(target->connection, "_NET_FRAME_EXTENTS"),
                      XCB_ATOM_CARDINAL, 4);
    if (values.size() < 4) {
        return std::nullopt;
    }
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    return QMargins(logical(values[0], window), logical(values[2], window), logical(values[1], window),
                    logical(values[3], window));
}

namespace {

// The root window and the request's atom, where the window manager offers the request.
std::optional<std::pair<xcb_window_t, xcb_atom_t>> frameExtentsRequest(const Target& target) {
    xcb_connection_t* c = target.connection;
    const xcb_window_t root = rootOf(c, target.id);
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto supported = readCardinals(c, root, internAtom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (root == XCB_WINDOW_NONE ||
        std::find(supported.begin(), supported.end(), request) == supported.end()) {
        return std::nullopt;
    }
    return std::pair(root, request);
}

void sendFrameExtentsRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                             xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

void askFrameExtents(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    if (!target) {
        return;
    }
    if (const auto offered = frameExtentsRequest(*target)) {
        sendFrameExtentsRequest(target->connection, offered->first, target->id, offered->second);
    }
}

bool offersFrameExtentsRequest(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    return target && frameExtentsRequest(*target);
}

void requestFrameExtents(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    if (!target) {
        return;
    }
    const auto offered = frameExtentsRequest(*target);
    if (!offered) {
        return;
    }
    const auto [root, request] = *offered;
    // The answer comes as a property change. Qt's own connection hands its events to Qt's event
    // loop, which must not run inside a showing: the change is awaited on a connection of its own.
    // One connection serves every request: opening it takes about as long as the window
    // manager takes to answer.
    static std::optional<OwnConnection> own;
    if (!own || !own->connection || xcb_connection_has_error(own->connection)) {
        own.emplace();
    }
    // DISPLAY names another display where Qt was given one of its own (-display): the window
    // is not there.
    if (!own->connection || rootOf(own->connection, target->id) != root) {
        return;
    }
    xcb_connection_t* waiting = own->connection;
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(waiting, target->id, XCB_CW_EVENT_MASK, &propertyChanges);
    const xcb_atom_t extents = internAtom(waiting, "_NET_FRAME_EXTENTS");
    sendFrameExtentsRequest(waiting, root, target->id, request);
    own->waitForProperty(target->id, extents, kFrameExtentsWaitMs);
    // No more of the window's changes for this connection, which nobody reads between requests.
    const std::uint32_t noEvents = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(waiting, target->id, XCB_CW_EVENT_MASK, &noEvents);
    xcb_flush(waiting);
}

std::optional<QRect> clientRect(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    if (!target || !viewable(*target)) {
        return std::nullopt;
    }
    xcb_connection_t* c = target->connection;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, target->id), nullptr);
    if (!geometry) {
        return std::nullopt;
    }
    const xcb_window_t root = geometry->root;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, target->id, root, 0, 0), nullptr);
    if (!origin) {
        return std::nullopt;
    }
    const QRect rect(QPoint(logical(origin->dst_x, window), logical(origin->dst_y, window)),
                     QSize(logical(size.width(), window), logical(size.height(), window)));
    std::free(origin);
    return rect;
}

bool shownMaximised(const QWidget* window) {
    const std::optional<Target> target = targetOf(window);
    // Before the window manager has mapped the window, _NET_WM_STATE holds the program's own
    // request, not the window manager's answer.
    if (!target || !viewable(*target)) {
        return false;
    }
    xcb_connection_t* c = target->connection;
    const auto states = readCardinals(c, target->id, internAtom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32);
    const xcb_atom_t vertical = internAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = internAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    return std::find(states.begin(), states.end(), vertical) != states.end() &&
           std::find(states.begin(), states.end(), horizontal) != states.end();
}

#else

void setMoveFunction(const QWidget*, bool) {}
std::optional<QMargins> frameExtents(const QWidget*) {
    return std::nullopt;
}
void requestFrameExtents(const QWidget*) {}
void askFrameExtents(const QWidget*) {}
bool offersFrameExtentsRequest(const QWidget*) {
    return false;
}
std::optional<QRect> clientRect(const QWidget*) {
    return std::nullopt;
}
bool shownMaximised(const QWidget*) {
    return false;
}

#endif

} // namespace kavento::x11
