// SPDX-License-Identifier: GPL-3.0-or-later
// Records every place a window takes on the screen while it is shown, to prove that a window
// appears at its final place in its first visible frame.
//
//   kavento_frame_sampler TITLE
//
// Prints "ready" once it listens. When a window titled TITLE is mapped, it prints the window's
// place as "frame X Y W H client DX DY" (the window manager's frame on the screen, and the client
// area's offset inside it), then one more such line each time that place changes, until the
// window is unmapped; then it ends. Every line comes from an event of the X server, in the order
// the server sent them, so no step of a move goes unseen.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0, border = 0;
    bool mapped = false;
};

class Sampler {
public:
    Sampler(xcb_connection_t* connection, std::string title)
        : c_(connection), root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
          title_(std::move(title)) {}

    void listen() {
        const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
        auto tree = reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                watchTopLevel(children[i]);
            }
        }
        xcb_flush(c_);
    }

    // Handles events until the window has been shown and unmapped again; false if the
    // connection broke first.
    bool run() {
        while (xcb_generic_event_t* raw = xcb_wait_for_event(c_)) {
            const auto event = reply(raw);
            if (handle(event.get())) {
                return true;
            }
        }
        return false;
    }

private:
    // Every top-level window may become the one: its map and moves are watched. A new window's
    // geometry comes with its creation notice; one that was there before is asked for.
    void watchTopLevel(xcb_window_t window, std::optional<Geometry> created = std::nullopt) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
        if (created) {
            topLevels_[window] = *created;
            return;
        }
        auto geometry = reply(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
        auto attributes =
            reply(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
        if (geometry && attributes) {
            topLevels_[window] = {geometry->x,
                                  geometry->y,
                                  geometry->width,
                                  geometry->height,
                                  geometry->border_width,
                                  attributes->map_state != XCB_MAP_STATE_UNMAPPED};
        }
    }

    std::string nameOf(xcb_window_t window) {
        for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
            auto atom = reply(xcb_intern_atom_reply(
                c_,
                xcb_intern_atom(c_, 1, static_cast<std::uint16_t>(std::string(property).size()), property),
                nullptr));
            if (!atom || atom->atom == XCB_ATOM_NONE) {
                continue;
            }
            auto value = reply(xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr));
            if (value && xcb_get_property_value_length(value.get()) > 0) {
                return {static_cast<const char*>(xcb_get_property_value(value.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(value.get()))};
            }
        }
        return {};
    }

    // The window's ancestor that is a child of the root: the window manager's frame.
    xcb_window_t topLevelOf(xcb_window_t window) {
        for (;;) {
            auto tree = reply(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
            if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) {
                return window;
            }
            window = tree->parent;
        }
    }

    void setMapped(xcb_window_t topLevel, bool mapped) {
        if (auto it = topLevels_.find(topLevel); it != topLevels_.end()) {
            it->second.mapped = mapped;
        }
    }

    void sample() {
        if (!client_ || !clientMapped_) {
            return;
        }
        const auto frame = topLevels_.find(frame_);
        if (frame == topLevels_.end() || !frame->second.mapped) {
            return;
        }
        auto offset = reply(xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, *client_, frame_, 0, 0), nullptr));
        const Geometry& g = frame->second;
        char line[128];
        std::snprintf(line, sizeof line, "frame %d %d %d %d client %d %d", g.x, g.y, g.width + 2 * g.border,
                      g.height + 2 * g.border, offset ? offset->dst_x : 0, offset ? offset->dst_y : 0);
        if (line != last_) {
            last_ = line;
            std::printf("%s\n", line);
            std::fflush(stdout);
        }
    }

    bool handle(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (e->parent == root_) {
                watchTopLevel(e->window, Geometry{e->x, e->y, e->width, e->height, e->border_width, false});
                xcb_flush(c_);
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            // Synthetic notices (the window manager's word to the client) carry no new place.
            if ((event->response_type & 0x80) == 0 && e->event == root_) {
                if (auto it = topLevels_.find(e->window); it != topLevels_.end()) {
                    Geometry& g = it->second;
                    g.x = e->x;
                    g.y = e->y;
                    g.width = e->width;
                    g.height = e->height;
                    g.border = e->border_width;
                }
            }
            if (e->window == frame_ || (client_ && e->window == *client_)) {
                sample();
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (e->event == root_) {
                setMapped(e->window, true);
            }
            if (!client_ && e->event == e->window && nameOf(e->window) == title_) {
                client_ = e->window;
                frame_ = topLevelOf(e->window);
            }
            if (client_ && e->window == *client_) {
                clientMapped_ = true;
            }
            if (client_ && (e->window == *client_ || e->window == frame_)) {
                sample();
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (e->event == root_) {
                setMapped(e->window, false);
            }
            if (client_ && !last_.empty() && (e->window == *client_ || e->window == frame_)) {
                return true;
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (client_ && !last_.empty() && (e->window == *client_ || e->window == frame_)) {
                return true;
            }
            topLevels_.erase(e->window);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            // A window the window manager gives back to the root (one closed just before the
            // sampler listened, and shown again now) becomes a top-level window to watch.
            if (e->event == root_ && e->parent == root_) {
                watchTopLevel(e->window);
                xcb_flush(c_);
            }
            if (client_ && e->window == *client_) {
                frame_ = topLevelOf(e->window);
                sample();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    std::string title_;
    std::map<xcb_window_t, Geometry> topLevels_; // the root's children, as the events left them
    std::optional<xcb_window_t> client_;
    xcb_window_t frame_ = XCB_WINDOW_NONE;
    bool clientMapped_ = false;
    std::string last_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TITLE\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    Sampler sampler(connection, argv[1]);
    sampler.listen();
    std::printf("ready\n");
    std::fflush(stdout);
    const bool shown = sampler.run();
    xcb_disconnect(connection);
    return shown ? 0 : 1;
}
