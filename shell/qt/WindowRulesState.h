// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowFrames.h"
#include "WindowRules.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QEvent;

// Inside the window rules: what they hold about one window, and the object that holds it. Its
// jobs have a file each: the events and the caption-drag lock (WindowRules.cpp, WindowLock.cpp),
// placing and watching (WindowPlacing.cpp), maximising and full screen (WindowMaximising.cpp).
namespace kavento::windowrules {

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

Mechanism mechanism();

struct NativeWindow : QWidget {
    static void make(QWidget* window);
};

// Everything the window rules do for one window: they watch the window's events.
class WindowRules final : public QObject {
public:
    static constexpr const char* kName = "kaventoWindowRules";

    explicit WindowRules(QWidget* window);

    // Once the main window has painted its first frame, the window manager is asked for this
    // window's frame, so its first showing need not wait for the answer.
    void setPlace(WindowPlace place);

    void maximise();

    // The window with its frame fits the screen's work area; a window that does not may be moved.
    [[nodiscard]] bool fitsWorkArea() const;

    [[nodiscard]] QMargins frameEstimate() const { return frameIfKnown().value_or(QMargins()); }

    // The window's frame as the window manager said it, or as it framed the window last time or
    // the main window; nothing where no frame is known.
    [[nodiscard]] std::optional<QMargins> frameIfKnown() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void applyHints();

private:
    // Asked to be maximised, and left to the window manager for it.
    [[nodiscard]] bool wantsMaximised() const;

    [[nodiscard]] QWidget* mainWindow() const;

    void rememberDesignedClient();

    // The form in which the window shows every control unscaled, by the frame the window
    // manager draws (asked of it where it has not said yet).
    [[nodiscard]] WindowForm formToShow();

    // Covers the whole screen, above any panel, without a frame: where the framed window would
    // cut controls off. It cannot be moved; the Datei menu (or the launcher's) closes it.
    void showFullScreen();

    void liftSizeLimits();

    // Puts the window's frame, title bar included, at the top left corner given.
    void placeAt(const QPoint& topLeft);

    // The same before the window is mapped, by the frame the window manager announced or the
    // best guess of it: the client area is placed, inside the frame it will get.
    void placeBeforeMapping(const QPoint& topLeft, const QMargins& frame);

    // Before the first showing: the native window is made (its hints set as it is) and the
    // window manager asked for its frame, without waiting; the showing then finds it announced.
    void askFrameAhead();

    // The frame the window will have once mapped: asked of the window manager where it can
    // say, else the best guess.
    [[nodiscard]] QMargins frameBeforeMapping();

    // On X11 a window to be maximised is sized and placed to the work area by the program,
    // wherever the window manager announces the frame it draws (before the map too): the window
    // may not be moved, and a window manager need not maximise such a window (openbox maps it
    // half maximised, unframed at the size it had, and drops the state once asked again). So
    // the first visible frame is the final one. Where the frame is not announced, the window
    // manager is left to maximise the window.
    void fillWorkAreaByProgram();

    void onShowing();

    [[nodiscard]] QPoint targetTopLeft(const QSize& outer) const;

    void startWatching();

    void stopWatching();

    void check();

    void checkMaximised(const QRect& frame);

    void askMaximised();

    // The program sizes the window, with the given frame, to the work area, which it returns;
    // placing it there is the caller's.
    QRect sizeToWorkArea(const QMargins& frame);

    // The window manager did not maximise the window: the program gives it the work area.
    void fillWorkArea();

    void onStateChange();

    void restoreFromMinimised();

    // Some window managers (kwin) let the pupil drag a window whose Motif hints lack the move
    // function all the same, and take no move from the program while the drag lasts: a move
    // that is not the program's own is watched, and the window put back once it stands still.
    void watchAfterForeignMove();

    void moveBack();

    QPointer<QWidget> window_;
    std::optional<WindowPlace> place_;
    WindowState state_;
    QTimer watchTimer_;
};

// The rules of the window, or nullptr where it has none yet.
WindowRules* rulesOf(const QWidget* window);

} // namespace kavento::windowrules
