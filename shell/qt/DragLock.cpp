// SPDX-License-Identifier: GPL-3.0-or-later
#include "DragLock.h"

#include "core/ProgramState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#define KAVENTO_HAVE_XCB 1
#endif

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#endif

namespace kavento {
namespace {

constexpr const char* kPlacedProperty = "kaventoPlacedAt";
constexpr const char* kLockedProperty = "kaventoCaptionLocked";

#if KAVENTO_HAVE_XCB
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

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t motifHintsAtom(xcb_connection_t* connection) {
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Keeps Qt's decorations and functions and removes "move" from them.
void removeMoveFunction(QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->internalWinId()) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    std::array<std::uint32_t, 5> hints{};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, atom, atom, 0, 5), nullptr);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 20) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        std::copy(values, values + 5, hints.begin());
    }
    std::free(reply);
    std::uint32_t functions = kMwmFuncEvery;
    if (hints[0] & kMwmHintsFunctions) {
        // With "all" set, the listed functions are the ones left out.
        functions = (hints[1] & kMwmFuncAll) ? (kMwmFuncEvery & ~hints[1]) : hints[1];
    }
    functions &= ~kMwmFuncMove;
    if (hints[0] & kMwmHintsFunctions && hints[1] == functions) {
        return;
    }
    hints[0] |= kMwmHintsFunctions;
    hints[1] = functions;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 5, hints.data());
    xcb_flush(connection);
}
#endif

enum class Mechanism { MotifHints, HitTest, MoveBack };

Mechanism mechanism() {
#if defined(Q_OS_WIN)
    return Mechanism::HitTest;
#else
    return QGuiApplication::platformName() == QLatin1String("xcb") ? Mechanism::MotifHints
                                                                   : Mechanism::MoveBack;
#endif
}

#if defined(Q_OS_WIN)
// One filter for the whole program: every top-level window of the suite is locked.
class HitTestFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        auto* msg = static_cast<MSG*>(message);
        if (type != "windows_generic_MSG" || msg->message != WM_NCHITTEST) {
            return false;
        }
        const LRESULT platformResult = DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        *result = lockCaptionHitTest(static_cast<int>(platformResult));
        return true;
    }
};
#endif

class DragLockFilter final : public QObject {
public:
    static constexpr const char* kName = "kaventoCaptionDragLock";
    explicit DragLockFilter(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(kName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            if (mechanism() == Mechanism::MotifHints) {
                applyHints();
                // Qt rewrites the hints while it maps the window: apply them once more after.
                QTimer::singleShot(0, this, [this] { applyHints(); });
            }
            break;
        case QEvent::Move:
            if (mechanism() == Mechanism::MoveBack) {
                moveBack();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void applyHints() {
#if KAVENTO_HAVE_XCB
        if (window_) {
            removeMoveFunction(window_);
        }
#endif
    }

    void moveBack() {
        const QVariant placed = window_->property(kPlacedProperty);
        if (!placed.isValid() || window_->isMaximized() || window_->isFullScreen()) {
            return;
        }
        const QPoint home = placed.toPoint();
        if (window_->pos() != home) {
            QTimer::singleShot(0, window_, [w = QPointer<QWidget>(window_), home] {
                if (w) {
                    w->move(home);
                }
            });
        }
    }

    QPointer<QWidget> window_;
};

} // namespace

void installCaptionDragLock(QWidget* window) {
    if (window->property(kLockedProperty).toBool()) {
        return;
    }
    window->setProperty(kLockedProperty, true);
#if defined(Q_OS_WIN)
    static HitTestFilter filter;
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&filter);
        return true;
    }();
    (void)installed;
#endif
    window->installEventFilter(new DragLockFilter(window));
    if (window->internalWinId() && mechanism() == Mechanism::MotifHints) {
#if KAVENTO_HAVE_XCB
        removeMoveFunction(window);
#endif
    }
}

void placeLockedWindow(QWidget* window, const QPoint& topLeft) {
    window->setProperty(kPlacedProperty, topLeft);
    window->move(topLeft);
}

} // namespace kavento
