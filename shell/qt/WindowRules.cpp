// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRules.h"

#include "X11WindowManager.h"
#include "core/ProgramState.h"
#include "core/WindowPlacement.h"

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

#include <optional>

#if defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>
#endif

namespace kavento {
namespace {

// After a showing the window manager frames and places the window in its own time; the
// window is checked at this interval until it stands where it belongs.
constexpr int kWatchIntervalMs = 25;
// Checks after a showing before the program gives up correcting (about three seconds).
constexpr int kWatchChecks = 120;
// Checks before a window that the window manager did not maximise is sized to the work area.
constexpr int kMaximiseWaitChecks = 40;
// Corrections of the place before the program accepts where the window manager keeps it.
constexpr int kMaxCorrections = 4;

// How a window is sized, as far as the rules are concerned.
enum class Sizing {
    Designed,           // at its own size, placed by the program
    MaximiseAsked,      // the window manager was asked to maximise it and does not show it so (yet)
    MaximisedByManager, // the window manager shows it maximised
    FilledByProgram,    // the window manager would not maximise it: the program gave it the work area
    FullScreen,         // the framed window would not show every control: it covers the screen
};

// The rules watch a window after each showing, and after a change of its state, until it
// stands where it belongs.
struct Watch {
    int checks = 0;       // since the watch began
    int corrections = 0;  // places asked for again
    int steadyChecks = 0; // checks in a row at which the window stood where it stood before
    QRect lastSeen;       // the visible frame at the last check
};

// Everything the rules hold about one window.
struct WindowState {
    Sizing sizing = Sizing::Designed;
    std::optional<Watch> watch;          // while the window is watched
    std::optional<QPoint> placedAt;      // where the program put the window (its frame's top left)
    std::optional<QMargins> lastFrame;   // the frame seen last while the window was shown
    std::optional<QSize> designedClient; // the client area as designed, before its limits were lifted
};

enum class Mechanism { MotifHints, HitTest, MoveBack };

Mechanism mechanism() {
#if defined(Q_OS_WIN)
    return Mechanism::HitTest;
#else
    return x11::active() ? Mechanism::MotifHints : Mechanism::MoveBack;
#endif
}

// True for a window that the window manager gives a title bar.
bool hasTitleBar(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    return !(flags & Qt::FramelessWindowHint) &&
           (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint));
}

// The frame the window manager announces for the window, where it does; for a full-screen window
// the one it would draw around it framed, where it still says (metacity does).
std::optional<QMargins> announcedFrame(const QWidget* window) {
    if (x11::active()) {
        const std::optional<QMargins> frame = x11::frameExtents(window);
        // Asked before mapping, metacity announces no frame at all for a window whose Motif
        // hints leave the decorations to it (Qt's hints for a title bar without buttons): it
        // reads their decorations without the flag that says they are set. That is no answer.
        if (frame && frame->top() == 0 && hasTitleBar(window)) {
            return std::nullopt;
        }
        return frame;
    }
    if (const QWindow* native = window->windowHandle(); native && window->isVisible()) {
        return native->frameMargins();
    }
    return std::nullopt;
}

// The frame around the client area, where it is known: full screen, a window is drawn without one.
std::optional<QMargins> knownFrame(const QWidget* window) {
    if (window->isFullScreen()) {
        return QMargins();
    }
    return announcedFrame(window);
}

// The window as the pupil sees it, frame and title bar included; nothing until it is shown
// and framed.
std::optional<QRect> visibleFrame(const QWidget* window) {
    const std::optional<QMargins> frame = knownFrame(window);
    if (!frame) {
        return std::nullopt;
    }
    if (x11::active()) {
        const std::optional<QRect> client = x11::clientRect(window);
        if (!client) {
            return std::nullopt;
        }
        return client->marginsAdded(*frame);
    }
    return window->geometry().marginsAdded(*frame);
}

bool shownMaximised(const QWidget* window) {
    if (x11::active()) {
        return x11::shownMaximised(window);
    }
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

ScreenRect toScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

ScreenSize toScreenSize(const QSize& size) {
    return {size.width(), size.height()};
}

std::optional<FrameExtents> toFrameExtents(const std::optional<QMargins>& frame) {
    if (!frame) {
        return std::nullopt;
    }
    return FrameExtents{frame->left(), frame->top(), frame->right(), frame->bottom()};
}

class WindowRules;
WindowRules* rulesOf(const QWidget* window);

// Makes a window's native window before its first showing. QWidget::create() is protected: its
// pointer, taken where it may be named, calls it on any widget.
struct NativeWindow : QWidget {
    static void make(QWidget* window) { (window->*&NativeWindow::create)(0, true, true); }
};

// Everything the window rules do for one window: they watch the window's events.
class WindowRules final : public QObject {
public:
    static constexpr const char* kName = "kaventoWindowRules";

    explicit WindowRules(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(kName));
        watchTimer_.setInterval(kWatchIntervalMs);
        connect(&watchTimer_, &QTimer::timeout, this, [this] { check(); });
        window->installEventFilter(this);
    }

    void setPlace(WindowPlace place) {
        place_ = place;
        // Once the main window has painted its first frame, the window manager is asked for this
        // window's frame, so its first showing need not wait for the answer.
        if (QWidget* main = mainWindow(); main && x11::active()) {
            if (main->isVisible()) {
                QTimer::singleShot(0, this, [this] { askFrameAhead(); });
            } else {
                main->installEventFilter(this);
            }
        }
    }

    void maximise() {
        if (state_.sizing == Sizing::FullScreen) {
            return;
        }
        if (state_.sizing == Sizing::Designed) {
            rememberDesignedClient();
            liftSizeLimits();
        }
        // A window the program has already sized to the work area stays so: its showing placed it.
        if (state_.sizing == Sizing::FilledByProgram) {
            applyHints();
            return;
        }
        state_.sizing = Sizing::MaximiseAsked;
        applyHints();
        window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        if (window_->isVisible()) {
            if (formToShow() == WindowForm::FullScreen) {
                showFullScreen();
                return;
            }
            fillWorkAreaByProgram();
            startWatching();
        }
    }

    // The window with its frame fits the screen's work area; a window that does not may be moved.
    [[nodiscard]] bool fitsWorkArea() const {
        if (state_.sizing != Sizing::Designed) {
            return true;
        }
        const QRect area = workArea(window_);
        if (area.isEmpty()) {
            return true;
        }
        return kavento::fitsWorkArea(toScreenSize(window_->size().grownBy(frameEstimate())),
                                     toScreenRect(area));
    }

    [[nodiscard]] QMargins frameEstimate() const { return frameIfKnown().value_or(QMargins()); }

    // The window's frame as the window manager said it, or as it framed the window last time or
    // the main window; nothing where no frame is known.
    [[nodiscard]] std::optional<QMargins> frameIfKnown() const {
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

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            if (event->type() == QEvent::Paint) {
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

    void applyHints() {
        if (!window_ || mechanism() != Mechanism::MotifHints) {
            return;
        }
        // A window to be maximised may not be moved either: granting "move" to have openbox
        // maximise it would have it dropped from the maximised state once "move" is taken away
        // again. Such a window fills the work area by the program (fillWorkAreaByProgram).
        x11::setMoveFunction(window_, !fitsWorkArea());
    }

private:
    // Asked to be maximised, and left to the window manager for it.
    [[nodiscard]] bool wantsMaximised() const {
        return state_.sizing == Sizing::MaximiseAsked || state_.sizing == Sizing::MaximisedByManager;
    }

    [[nodiscard]] QWidget* mainWindow() const {
        QWidget* parent = window_->parentWidget();
        return parent ? parent->window() : nullptr;
    }

    void rememberDesignedClient() {
        if (!state_.designedClient) {
            const QSize hint = window_->sizeHint();
            state_.designedClient = hint.isValid() ? hint : window_->size();
        }
    }

    // The form in which the window shows every control unscaled, by the frame the window
    // manager draws (asked of it where it has not said yet).
    [[nodiscard]] WindowForm formToShow() {
        if (state_.sizing == Sizing::FullScreen) {
            return WindowForm::FullScreen;
        }
        rememberDesignedClient();
        // Framed before, the window gets the same frame again: waiting for the window manager's
        // answer at every showing would cost each opening about as much as the frame request at
        // the first one.
        if (x11::active() && !state_.lastFrame && !knownFrame(window_)) {
            x11::requestFrameExtents(window_);
        }
        return chooseWindowForm(toScreenSize(*state_.designedClient), toFrameExtents(frameIfKnown()),
                                toScreenRect(workArea(window_)), toScreenSize(screenArea(window_).size()),
                                state_.sizing != Sizing::Designed);
    }

    // Covers the whole screen, above any panel, without a frame: where the framed window would
    // cut controls off. It cannot be moved; the Datei menu (or the launcher's) closes it.
    void showFullScreen() {
        stopWatching();
        liftSizeLimits();
        state_.sizing = Sizing::FullScreen;
        state_.placedAt.reset();
        window_->setWindowState((window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                                Qt::WindowFullScreen);
        applyHints();
    }

    void liftSizeLimits() {
        // Maximised, the client area is what the screen leaves; the controls keep their places.
        if (QLayout* layout = window_->layout()) {
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    // Puts the window's frame, title bar included, at the top left corner given.
    void placeAt(const QPoint& topLeft) {
        state_.placedAt = topLeft;
        window_->move(topLeft);
    }

    // The same before the window is mapped, by the frame the window manager announced or the
    // best guess of it: Qt places the client area, offset from the place asked for by the frame
    // Qt has seen, and before the first mapping Qt has seen none.
    void placeBeforeMapping(const QPoint& topLeft, const QMargins& frame) {
        state_.placedAt = topLeft;
        window_->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window_->size()));
    }

    // Before the first showing: the native window is made (its hints set as it is) and the
    // window manager asked for its frame, without waiting; the showing then finds it announced.
    void askFrameAhead() {
        if (!window_ || window_->isVisible() || window_->internalWinId() != 0 || state_.lastFrame) {
            return;
        }
        // The window manager frames a window by its hints: a window of fixed size gets no resize
        // handle, so the layout fixes the size before the native window takes the hints.
        if (QLayout* layout = window_->layout()) {
            layout->activate();
        }
        NativeWindow::make(window_);
        applyHints();
        x11::askFrameExtents(window_);
    }

    // The frame the window will have once mapped: asked of the window manager where it can
    // say, else the best guess.
    [[nodiscard]] QMargins frameBeforeMapping() {
        if (x11::active() && !knownFrame(window_)) {
            x11::requestFrameExtents(window_);
        }
        return frameEstimate();
    }

    // On X11 a window to be maximised is sized and placed to the work area by the program,
    // wherever the window manager announces the frame it draws (before the map too): the window
    // may not be moved, and a window manager need not maximise such a window (openbox maps it
    // half maximised, unframed at the size it had, and drops the state once asked again). So
    // the first visible frame is the final one. Where the frame is not announced, the window
    // manager is left to maximise the window.
    void fillWorkAreaByProgram() {
        if (!x11::active()) {
            return;
        }
        applyHints();
        const QMargins frame = frameBeforeMapping();
        if (!knownFrame(window_)) {
            return;
        }
        const QRect area = sizeToWorkArea(frame);
        if (x11::clientRect(window_)) {
            placeAt(area.topLeft());
        } else {
            placeBeforeMapping(area.topLeft(), frame);
        }
    }

    void onShowing() {
        if (state_.sizing == Sizing::FullScreen) {
            return;
        }
        if ((place_ || state_.sizing != Sizing::Designed) && formToShow() == WindowForm::FullScreen) {
            showFullScreen();
            return;
        }
        if (wantsMaximised()) {
            fillWorkAreaByProgram();
            startWatching();
            return;
        }
        const QRect area = state_.sizing == Sizing::FilledByProgram ? workArea(window_) : QRect();
        if (!place_ && area.isNull()) {
            return;
        }
        if (!area.isNull()) {
            placeAt(area.topLeft());
            startWatching();
            return;
        }
        // The window is not mapped yet. Knowing its frame now, the program puts it where it
        // belongs before the pupil sees it; without, it would appear off by half its frame
        // and move once framed.
        // Shown before, it gets the frame it had then: the window manager need not be asked again.
        const QMargins frame = state_.lastFrame ? frameEstimate() : frameBeforeMapping();
        if (!state_.lastFrame) {
            state_.lastFrame = knownFrame(window_);
        }
        // No frame known, and none to be asked before the map (kwin): a place reckoned without it
        // would be off by half the title bar. The window manager places the window by its own
        // rule, frame included (kwin centres a main window on the screen); the watch corrects it.
        if (x11::active() && !frameIfKnown() && !x11::offersFrameExtentsRequest(window_)) {
            startWatching();
            return;
        }
        placeBeforeMapping(targetTopLeft(window_->size().grownBy(frame)), frame);
        startWatching();
    }

    [[nodiscard]] QPoint targetTopLeft(const QSize& outer) const {
        if (state_.sizing == Sizing::FilledByProgram) {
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
        const ScreenPoint topLeft =
            centredTopLeft(toScreenSize(outer), toScreenRect(around), toScreenRect(workArea(window_)));
        return {topLeft.x, topLeft.y};
    }

    void startWatching() {
        state_.watch = Watch{};
        watchTimer_.start();
    }

    void stopWatching() {
        watchTimer_.stop();
        state_.watch.reset();
    }

    void check() {
        if (!state_.watch || !window_ || !window_->isVisible() || ++state_.watch->checks > kWatchChecks) {
            stopWatching();
            return;
        }
        Watch& watch = *state_.watch;
        const std::optional<QRect> frame = visibleFrame(window_);
        if (!frame) {
            return;
        }
        state_.lastFrame = knownFrame(window_);
        // A window manager that announces its frame only once the window is mapped: the window
        // goes full screen should the frame cut controls off.
        if ((place_ || state_.sizing != Sizing::Designed) && formToShow() == WindowForm::FullScreen) {
            showFullScreen();
            return;
        }
        // Act only on a window that has stopped moving: the window manager works in steps.
        if (*frame != watch.lastSeen) {
            watch.lastSeen = *frame;
            watch.steadyChecks = 0;
            return;
        }
        if (++watch.steadyChecks < 2) {
            return;
        }
        if (wantsMaximised()) {
            checkMaximised(*frame);
            return;
        }
        if (!place_ && state_.sizing != Sizing::FilledByProgram) {
            stopWatching();
            return;
        }
        if (state_.sizing == Sizing::FilledByProgram && watch.corrections < kMaxCorrections) {
            // The frame read while the window manager still showed the window maximised may lack
            // the borders it has now: the size is corrected by what the work area leaves over.
            const QSize sizeError = workArea(window_).size() - frame->size();
            if (!sizeError.isNull()) {
                ++watch.corrections;
                watch.steadyChecks = 0;
                window_->resize(window_->size() + sizeError);
                return;
            }
        }
        const QPoint error = targetTopLeft(frame->size()) - frame->topLeft();
        // Placed by the window manager where it belongs: that is the place a drag is undone to.
        if (error.isNull() && !state_.placedAt) {
            state_.placedAt = frame->topLeft();
        }
        if (error.isNull() || watch.corrections >= kMaxCorrections) {
            stopWatching();
            applyHints();
            return;
        }
        // The window manager may have placed the window itself, or put it off by its own frame
        // rules: ask again, by the error seen.
        ++watch.corrections;
        watch.steadyChecks = 0;
        placeAt(state_.placedAt.value_or(window_->pos()) + error);
    }

    void checkMaximised(const QRect& frame) {
        Watch& watch = *state_.watch;
        if (shownMaximised(window_) && frame.contains(workArea(window_))) {
            state_.sizing = Sizing::MaximisedByManager;
            applyHints();
            // Watch a little longer: a window manager may drop the state when the hints change.
            if (watch.steadyChecks > 8) {
                stopWatching();
            }
            return;
        }
        if (state_.sizing == Sizing::MaximisedByManager) {
            // It was maximised and someone restored it.
            state_.sizing = Sizing::MaximiseAsked;
            askMaximised();
            watch.checks = 0;
            return;
        }
        if (watch.checks >= kMaximiseWaitChecks) {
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

    // The program sizes the window, with the given frame, to the work area, which it returns;
    // placing it there is the caller's.
    QRect sizeToWorkArea(const QMargins& frame) {
        state_.sizing = Sizing::FilledByProgram;
        window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
        const QRect area = workArea(window_);
        window_->resize(area.size().shrunkBy(frame));
        return area;
    }

    // The window manager did not maximise the window: the program gives it the work area.
    void fillWorkArea() {
        placeAt(sizeToWorkArea(frameEstimate()).topLeft());
        applyHints();
        if (state_.watch) {
            state_.watch->corrections = 0;
            state_.watch->steadyChecks = 0;
            state_.watch->lastSeen = QRect();
        }
    }

    void onStateChange() {
        if (window_->windowState() & Qt::WindowMinimized) {
            // No minimised windows: without a task bar the pupil could not get them back.
            QTimer::singleShot(0, this, [this] { restoreFromMinimised(); });
            return;
        }
        if (wantsMaximised() && window_->isVisible() && !state_.watch) {
            // Whoever changed the state, a window that belongs maximised is watched again.
            startWatching();
        }
        applyHints();
    }

    void restoreFromMinimised() {
        if (!window_ || !window_->isVisible() || !(window_->windowState() & Qt::WindowMinimized)) {
            return;
        }
        Qt::WindowStates state = window_->windowState() & ~Qt::WindowMinimized;
        if (wantsMaximised()) {
            state |= Qt::WindowMaximized;
        }
        if (state_.sizing == Sizing::FullScreen) {
            state |= Qt::WindowFullScreen;
        }
        window_->setWindowState(state);
        window_->raise();
        if (QApplication::activeModalWidget() == window_) {
            window_->activateWindow();
        }
    }

    // Some window managers (kwin) let the pupil drag a window whose Motif hints lack the move
    // function all the same, and take no move from the program while the drag lasts: a move
    // that is not the program's own is watched, and the window put back once it stands still.
    void watchAfterForeignMove() {
        if (state_.watch || !state_.placedAt || !window_->isVisible() || !fitsWorkArea() ||
            window_->isMaximized() || window_->isFullScreen() || window_->pos() == *state_.placedAt) {
            return;
        }
        startWatching();
    }

    void moveBack() {
        if (!state_.placedAt || window_->isMaximized() || window_->isFullScreen() || !fitsWorkArea()) {
            return;
        }
        const QPoint home = *state_.placedAt;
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
    WindowState state_;
    QTimer watchTimer_;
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
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
}

} // namespace kavento
