// SPDX-License-Identifier: GPL-3.0-or-later
#include "DragLock.h"

#include "core/ProgramState.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

// After a showing the window manager frames and places the window in its own time; the
// window is checked at this interval until it stands where it belongs.
constexpr int kSettleIntervalMs = 25;
// Checks after a showing before the program gives up correcting (about three seconds).
constexpr int kSettleTicks = 120;
// Checks before a window that the window manager did not maximise is sized to the work area.
constexpr int kMaximiseWaitTicks = 40;
// Corrections of the place before the program accepts where the window manager keeps it.
constexpr int kMaxCorrections = 4;

// Learnt at run time: this window manager will not keep a window maximised that the user may
// not move (openbox). Maximised windows then keep the move function; the window manager itself
// holds a maximised window in place.
bool maximiseNeedsMove = false;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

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

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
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

// Keeps Qt's decorations and functions and adds or removes "move".
void setMoveFunction(QWidget* window, bool allowed) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->internalWinId()) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    std::array<std::uint32_t, 5> hints{};
    const std::vector<std::uint32_t> present = readCardinals(connection, id, atom, atom, 5);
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
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 5, hints.data());
    xcb_flush(connection);
}

// The frame the window manager drew around the client area, as it announces it; nothing
// until the window is framed.
std::optional<QMargins> x11FrameExtents(const QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->internalWinId()) {
        return std::nullopt;
    }
    const auto values = readCardinals(connection, static_cast<xcb_window_t>(window->internalWinId()),
                                      internAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (values.size() < 4) {
        return std::nullopt;
    }
    // The X server counts device pixels; Qt places windows in logical ones (a scaled screen).
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t value) { return qRound(value / ratio); };
    return QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
}

// The client area on the screen as the X server has it now; nothing while it is not mapped.
std::optional<QRect> x11ClientRect(const QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->internalWinId()) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) {
        return std::nullopt;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry) {
        return std::nullopt;
    }
    const xcb_window_t root = geometry->root;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!origin) {
        return std::nullopt;
    }
    // In Qt's logical pixels, like every place the program asks for.
    const qreal ratio = window->devicePixelRatioF();
    const QRect rect(QPoint(qRound(origin->dst_x / ratio), qRound(origin->dst_y / ratio)),
                     QSize(qRound(size.width() / ratio), qRound(size.height() / ratio)));
    std::free(origin);
    return rect;
}

// True when the window manager shows the window maximised (not merely asked to).
bool x11ShownMaximised(const QWidget* window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window->internalWinId()) {
        return false;
    }
    const auto states = readCardinals(connection, static_cast<xcb_window_t>(window->internalWinId()),
                                      internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32);
    const xcb_atom_t vertical = internAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = internAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    return std::find(states.begin(), states.end(), vertical) != states.end() &&
           std::find(states.begin(), states.end(), horizontal) != states.end();
}
#endif

enum class Mechanism { MotifHints, HitTest, MoveBack };

Mechanism mechanism() {
#if defined(Q_OS_WIN)
    return Mechanism::HitTest;
#else
    return onX11() ? Mechanism::MotifHints : Mechanism::MoveBack;
#endif
}

// The frame around the client area, where it is known.
std::optional<QMargins> knownFrame(const QWidget* window) {
#if KAVENTO_HAVE_XCB
    if (onX11()) {
        return x11FrameExtents(window);
    }
#endif
    if (const QWindow* native = window->windowHandle(); native && window->isVisible()) {
        return native->frameMargins();
    }
    return std::nullopt;
}

// The window as the pupil sees it, frame and title bar included; nothing until it is shown
// and framed.
std::optional<QRect> visibleFrame(const QWidget* window) {
    const std::optional<QMargins> frame = knownFrame(window);
    if (!frame) {
        return std::nullopt;
    }
#if KAVENTO_HAVE_XCB
    if (onX11()) {
        const std::optional<QRect> client = x11ClientRect(window);
        if (!client) {
            return std::nullopt;
        }
        return client->marginsAdded(*frame);
    }
#endif
    return window->geometry().marginsAdded(*frame);
}

bool shownMaximised(const QWidget* window) {
#if KAVENTO_HAVE_XCB
    if (onX11()) {
        return x11ShownMaximised(window);
    }
#endif
    return window->isMaximized();
}

QRect workArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

class WindowRules;
WindowRules* rulesOf(const QWidget* window);

// Everything the window manager part does for one window: it watches the window's events.
class WindowRules final : public QObject {
public:
    static constexpr const char* kName = "kaventoWindowRules";

    explicit WindowRules(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(kName));
        settle_.setInterval(kSettleIntervalMs);
        connect(&settle_, &QTimer::timeout, this, [this] { settle(); });
        window->installEventFilter(this);
    }

    void setPlace(WindowPlace place) { place_ = place; }

    void maximise() {
        if (!maximise_) {
            maximise_ = true;
            filledByProgram_ = false;
            liftSizeLimits();
        }
        applyHints();
        window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        wmMaximised_ = false;
        if (window_->isVisible()) {
            startSettling();
        }
    }

    void recordPlace(const QPoint& topLeft) { window_->setProperty(kPlacedProperty, topLeft); }

    // The window with its frame fits the screen's work area; a window that does not may be moved.
    [[nodiscard]] bool fitsWorkArea() const {
        if (maximise_) {
            return true;
        }
        const QRect area = workArea(window_);
        if (area.isEmpty()) {
            return true;
        }
        const QSize outer = window_->size().grownBy(frameEstimate());
        return outer.width() <= area.width() && outer.height() <= area.height();
    }

    [[nodiscard]] QMargins frameEstimate() const {
        if (const auto frame = knownFrame(window_)) {
            return *frame;
        }
        if (lastFrame_) {
            return *lastFrame_;
        }
        // Not framed yet: the main window's frame is the best guess.
        if (const QWidget* main = mainWindow(); main && main != window_) {
            if (const WindowRules* rules = rulesOf(main); rules && rules->lastFrame_) {
                return *rules->lastFrame_;
            }
            if (const auto frame = knownFrame(main)) {
                return *frame;
            }
        }
        return {};
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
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
            settle_.stop();
            break;
        case QEvent::WindowStateChange:
            onStateChange();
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

    void applyHints() {
#if KAVENTO_HAVE_XCB
        if (!window_ || mechanism() != Mechanism::MotifHints) {
            return;
        }
        // A window manager may refuse to maximise a window the user may not move; a maximised
        // window is held in place by the window manager itself.
        const bool maximising =
            maximise_ && !filledByProgram_ && (maximiseNeedsMove || !x11ShownMaximised(window_));
        if (maximise_ && !maximising) {
            movesTakenWhileMaximised_ = true;
        }
        setMoveFunction(window_, maximising || !fitsWorkArea());
#endif
    }

private:
    [[nodiscard]] QWidget* mainWindow() const {
        QWidget* parent = window_->parentWidget();
        return parent ? parent->window() : nullptr;
    }

    void liftSizeLimits() {
        // Maximised, the client area is what the screen leaves; the controls keep their places.
        if (QLayout* layout = window_->layout()) {
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void onShowing() {
        if (maximise_ && !filledByProgram_) {
            startSettling();
            return;
        }
        const QRect area = filledByProgram_ ? workArea(window_) : QRect();
        if (!place_ && area.isNull()) {
            return;
        }
        // The first showing has no frame yet: place by the best guess, correct once framed.
        requested_ = area.isNull() ? targetTopLeft(window_->size().grownBy(frameEstimate())) : area.topLeft();
        recordPlace(requested_);
        window_->move(requested_);
        startSettling();
    }

    [[nodiscard]] QPoint targetTopLeft(const QSize& outer) const {
        if (filledByProgram_) {
            return workArea(window_).topLeft();
        }
        QRect around = screenArea(window_);
        if (place_ == WindowPlace::OverMainWindow) {
            if (const QWidget* main = mainWindow(); main && main->isVisible()) {
                if (const auto frame = visibleFrame(main)) {
                    around = *frame;
                } else {
                    around = main->frameGeometry();
                }
            }
        }
        QPoint topLeft(around.x() + (around.width() - outer.width()) / 2,
                       around.y() + (around.height() - outer.height()) / 2);
        // The title bar stays on the screen: a window larger than the work area is kept at its
        // top left, from where the pupil can move it.
        const QRect area = workArea(window_);
        if (!area.isEmpty()) {
            topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
            topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
        }
        return topLeft;
    }

    void startSettling() {
        ticks_ = 0;
        corrections_ = 0;
        stable_ = 0;
        lastSeen_ = QRect();
        settle_.start();
    }

    void settle() {
        if (!window_ || !window_->isVisible() || ++ticks_ > kSettleTicks) {
            settle_.stop();
            return;
        }
        const std::optional<QRect> frame = visibleFrame(window_);
        if (!frame) {
            return;
        }
        lastFrame_ = knownFrame(window_);
        // Act only on a window that has stopped moving: the window manager works in steps.
        if (*frame != lastSeen_) {
            lastSeen_ = *frame;
            stable_ = 0;
            return;
        }
        if (++stable_ < 2) {
            return;
        }
        if (maximise_ && !filledByProgram_) {
            settleMaximised(*frame);
            return;
        }
        if (!place_ && !filledByProgram_) {
            settle_.stop();
            return;
        }
        const QPoint error = targetTopLeft(frame->size()) - frame->topLeft();
        if (error.isNull() || corrections_ >= kMaxCorrections) {
            settle_.stop();
            applyHints();
            return;
        }
        // The window manager may have placed the window itself, or put it off by its own frame
        // rules: ask again, by the error seen.
        ++corrections_;
        requested_ += error;
        recordPlace(requested_);
        window_->move(requested_);
        stable_ = 0;
    }

    void settleMaximised(const QRect& frame) {
        if (shownMaximised(window_) && frame.contains(workArea(window_))) {
            wmMaximised_ = true;
            applyHints();
            // Watch a little longer: a window manager may drop the state when the hints change.
            if (stable_ > 8) {
                settle_.stop();
            }
            return;
        }
        if (wmMaximised_) {
            // It was maximised and is no longer: after the move function was taken away, this
            // window manager wants it for maximised windows; otherwise someone restored it.
            wmMaximised_ = false;
            if (!maximiseNeedsMove && movesTakenWhileMaximised_) {
                maximiseNeedsMove = true;
            }
            applyHints();
            askMaximised();
            ticks_ = 0;
            return;
        }
        if (ticks_ >= kMaximiseWaitTicks) {
            fillWorkArea();
        }
    }

    void askMaximised() {
        // Qt ignores a request for the state it believes the window has.
        if (window_->windowState() & Qt::WindowMaximized) {
            window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
        }
        window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }

    // The window manager did not maximise the window: the program gives it the work area.
    void fillWorkArea() {
        filledByProgram_ = true;
        const QRect area = workArea(window_);
        const QMargins frame = frameEstimate();
        window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
        window_->resize(area.size().shrunkBy(frame));
        requested_ = area.topLeft();
        recordPlace(requested_);
        window_->move(requested_);
        applyHints();
        corrections_ = 0;
        stable_ = 0;
        lastSeen_ = QRect();
    }

    void onStateChange() {
        if (window_->windowState() & Qt::WindowMinimized) {
            // No minimised windows: without a task bar the pupil could not get them back.
            QTimer::singleShot(0, this, [this] { restoreFromMinimised(); });
            return;
        }
        if (maximise_ && !filledByProgram_ && window_->isVisible() && !settle_.isActive()) {
            // Whoever changed the state, a window that belongs maximised is watched again.
            startSettling();
        }
        applyHints();
    }

    void restoreFromMinimised() {
        if (!window_ || !window_->isVisible() || !(window_->windowState() & Qt::WindowMinimized)) {
            return;
        }
        Qt::WindowStates state = window_->windowState() & ~Qt::WindowMinimized;
        if (maximise_ && !filledByProgram_) {
            state |= Qt::WindowMaximized;
        }
        window_->setWindowState(state);
        window_->raise();
        if (QApplication::activeModalWidget() == window_) {
            window_->activateWindow();
        }
    }

    void moveBack() {
        const QVariant placed = window_->property(kPlacedProperty);
        if (!placed.isValid() || window_->isMaximized() || window_->isFullScreen() || !fitsWorkArea()) {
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
    std::optional<WindowPlace> place_;
    bool maximise_ = false;
    bool filledByProgram_ = false;
    bool wmMaximised_ = false;
    bool movesTakenWhileMaximised_ = false;
    std::optional<QMargins> lastFrame_;
    QTimer settle_;
    int ticks_ = 0;
    int corrections_ = 0;
    int stable_ = 0;
    QRect lastSeen_;
    QPoint requested_;
};

WindowRules* rulesOf(const QWidget* window) {
    return window->findChild<WindowRules*>(QString::fromLatin1(WindowRules::kName),
                                           Qt::FindDirectChildrenOnly);
}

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
#if KAVENTO_HAVE_XCB
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
}

void placeLockedWindow(QWidget* window, const QPoint& topLeft) {
    rulesFor(window).recordPlace(topLeft);
    window->move(topLeft);
}

} // namespace kavento
