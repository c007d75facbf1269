// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#define KAVENTO_FIRST_FRAME_XCB 1
#endif

namespace kavento {

// True once the window's native window is mapped and exposed: a paint now is a frame the pupil
// sees. Before that, Qt may already paint into the backing store.
inline bool onScreen(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native != nullptr && native->isExposed();
}

// Benchmarking aid: with KAVENTO_QUIT_AFTER_FIRST_FRAME=1 in the environment the process ends
// as soon as the first frame of `window` is on screen, so a script can time start-up from
// process start to first frame and read the peak memory of exactly that span. The exit skips
// all clean-up (std::_Exit) so tearing the windows down does not count.
class QuitAfterFirstFrame final : public QObject {
public:
    // Call after window->show(): the native window must exist.
    static void installIfAsked(QWidget* window) {
        if (qEnvironmentVariableIntValue("KAVENTO_QUIT_AFTER_FIRST_FRAME") != 1 || !window->windowHandle()) {
            return;
        }
        window->windowHandle()->installEventFilter(new QuitAfterFirstFrame(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The expose is painted and flushed by the handler this filter precedes; the timer
            // runs after it, and one round trip to the X server shows the frame taken. No events
            // are handled meanwhile (QGuiApplication::sync() would run what the program posted
            // for after its first frame, and count it).
            QTimer::singleShot(0, [] {
                untilTheServerHasEverything();
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    explicit QuitAfterFirstFrame(QObject* parent) : QObject(parent) {}

    static void untilTheServerHasEverything() {
#if KAVENTO_FIRST_FRAME_XCB
        // The offscreen platform offers the interface too, without a connection.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            return;
        }
#endif
        QGuiApplication::sync();
    }
};

} // namespace kavento
