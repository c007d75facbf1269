// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kavento {

// The window rules: the one part of the shell that deals with the window manager. It locks the
// title-bar drag, places windows, maximises them, and allows no minimised windows. Every window
// of the suite that is ever shown goes through it; the windows themselves only say what they
// want. Where a window goes is reckoned in core/WindowPlacement.h; the raw X11 calls are in
// X11WindowManager.h. Inside, each job has its file (WindowRulesState.h lists them).

// Keeps a window where the program placed it: its title bar does not respond to dragging,
// while the close box keeps working.
// - X11: the "move" function is taken out of the window's Motif hints, and again whenever
//   Qt re-creates the native window or rewrites the hints.
// - Windows: the non-client hit test maps the caption to "nowhere".
// - Elsewhere: a window moved by anyone but the program returns to its place.
// A window larger than the screen's work area can be moved all the same, so that every
// control can be reached. A window that the window manager minimises anyway (one that ignores
// the hints, or minimises a whole group) is restored at once.
void installCaptionDragLock(QWidget* window);

enum class WindowPlace {
    ScreenCentre,  // the middle of the screen
    OverMainWindow // the middle of the window's parent window, the program's main window
};

// Places the window at every showing, and corrects the place once the window manager has
// framed it: the visible frame, title bar included, is what is centred. A window larger than
// the work area is kept inside it at the top left, title bar on the screen.
void placeAtEveryShowing(QWidget* window, WindowPlace place);

// Shows the window maximised, now or at its next showing: covering the work area, where it
// cannot be moved. The window's own size limits are lifted (its controls keep their places). On
// X11 the program itself gives the window the work area, from its first visible frame on,
// wherever the window manager announces its frame (not every window manager maximises a window
// that may not be moved); elsewhere the window manager is asked, and should it not maximise
// the window, the window is placed and sized to the work area.
void maximiseWindow(QWidget* window);

// Chooses the windowing platform before the application object exists. On Wayland a client can
// neither place its windows nor lock their title bars: where an X display is offered as well
// (XWayland), the program asks for X11, unless the user named a platform (QT_QPA_PLATFORM).
void preferPlatformThatPlacesWindows();

} // namespace kavento
