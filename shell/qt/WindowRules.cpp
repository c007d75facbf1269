// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRules.h"

#include "FirstFrame.h"
#include "WindowRulesState.h"
#include "X11WindowManager.h"

#include <QEvent>
#include <QWindow>

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#endif

namespace kavento {
namespace windowrules {

Mechanism mechanism() {
#if defined(Q_OS_WIN)
    return Mechanism::HitTest;
#else
    return x11::active() ? Mechanism::MotifHints : Mechanism::MoveBack;
#endif
}

WindowRules::WindowRules(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QString::fromLatin1(kName));
    watchTimer_.setInterval(kWatchIntervalMs);
    connect(&watchTimer_, &QTimer::timeout, this, [this] { check(); });
    window->installEventFilter(this);
}

bool WindowRules::fitsWorkArea() const {
    if (state_.sizing != Sizing::Designed) {
        return true;
    }
    const QRect area = workArea(window_);
    if (area.isEmpty()) {
        return true;
    }
    return kavento::fitsWorkArea(toScreenSize(window_->size().grownBy(frameEstimate())), toScreenRect(area));
}

std::optional<QMargins> WindowRules::frameIfKnown() const {
    // Not on screen, a window shown before has the frame it had then: the window manager has
    // withdrawn its announcement (openbox says 0, icewm nothing), so asking would only cost a
    // round trip to the X server.
    if (state_.lastFrame && !onScreen(*window_)) {
        return state_.lastFrame;
    }
    if (const auto frame = knownFrame(window_)) {
        return frame;
    }
    if (state_.lastFrame) {
        return state_.lastFrame;
    }
    // Not framed yet: the main window's frame is the best guess.
    if (const QWidget* main = mainWindow(); main && main != window_) {
        if (const WindowRules* rules = rulesOf(main); rules && rules->state_.lastFrame) {
            return rules->state_.lastFrame;
        }
        if (const auto frame = announcedFrame(main)) {
            return frame;
        }
    }
    return std::nullopt;
}

// Makes a window's native window before its first showing. QWidget::create() is protected: its
// pointer, taken where it may be named, calls it on any widget.
void NativeWindow::make(QWidget* window) {
    (window->*&NativeWindow::create)(0, true, true);
}

void WindowRules::setPlace(WindowPlace place) {
    place_ = place;
    if (QWidget* main = mainWindow(); main && x11::active()) {
        if (onScreen(*main)) {
            QTimer::singleShot(0, this, [this] { askFrameAhead(); });
        } else {
            main->installEventFilter(this);
        }
    }
}

bool WindowRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        // The main window's first frame on screen is painted: this window's frame may be asked
        // now, after it (a paint before the window is exposed is not that frame yet).
        if (event->type() == QEvent::Paint && onScreen(*static_cast<QWidget*>(watched))) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { askFrameAhead(); });
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::WinIdChange:
        applyHints();
        break;
    case QEvent::Show:
        if (!event->spontaneous()) {
            onShowing();
        }
        applyHints();
        // Qt rewrites the hints while it maps the window: apply them once more after.
        QTimer::singleShot(0, this, [this] { applyHints(); });
        break;
    case QEvent::Hide:
        stopWatching();
        break;
    case QEvent::WindowStateChange:
        onStateChange();
        break;
    case QEvent::Move:
        if (mechanism() == Mechanism::MoveBack) {
            moveBack();
        } else {
            watchAfterForeignMove();
        }
        break;
    default:
        break;
    }
    return false;
}

QWidget* WindowRules::mainWindow() const {
    QWidget* parent = window_->parentWidget();
    return parent ? parent->window() : nullptr;
}

WindowRules* rulesOf(const QWidget* window) {
    return window->findChild<WindowRules*>(QString::fromLatin1(WindowRules::kName),
                                           Qt::FindDirectChildrenOnly);
}

} // namespace windowrules

namespace {

using windowrules::rulesOf;
using windowrules::WindowRules;

WindowRules& rulesFor(QWidget* window) {
    if (WindowRules* rules = rulesOf(window)) {
        return *rules;
    }
    return *new WindowRules(window);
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
        // A window larger than the work area may be moved, so every control can be reached.
        if (const QWidget* window = QWidget::find(reinterpret_cast<WId>(msg->hwnd))) {
            if (const WindowRules* rules = rulesOf(window->window()); rules && !rules->fitsWorkArea()) {
                return false;
            }
        }
        const LRESULT platformResult = DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        *result = lockCaptionHitTest(static_cast<int>(platformResult));
        return true;
    }
};
#endif

} // namespace

void installCaptionDragLock(QWidget* window) {
#if defined(Q_OS_WIN)
    static HitTestFilter filter;
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&filter);
        return true;
    }();
    (void)installed;
#endif
    rulesFor(window).applyHints();
}

void placeAtEveryShowing(QWidget* window, WindowPlace place) {
    rulesFor(window).setPlace(place);
}

void maximiseWindow(QWidget* window) {
    rulesFor(window).maximise();
}

void preferPlatformThatPlacesWindows() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
}

} // namespace kavento
