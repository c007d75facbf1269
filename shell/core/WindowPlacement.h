// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace kavento {

// Where a window goes on the screen, in the screen's pixels, without a windowing platform: the
// window-manager part of the shell asks these rules and only carries their answers out.

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The frame the window manager draws around a window's client area, title bar included.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The window as the pupil sees it: its client area with the frame around it.
[[nodiscard]] ScreenSize outerSize(ScreenSize client, FrameExtents frame);

// True when a window of this outer size lies wholly inside the work area. Where the work area
// is not known (empty), every window counts as fitting.
[[nodiscard]] bool fitsWorkArea(ScreenSize outer, ScreenRect workArea);

// The top left corner of a window of this outer size centred on `around` (the screen, or the
// main window as drawn). The window is then kept inside the work area; one larger than the
// work area is put at its top left, so the title bar stays on the screen and the pupil can
// move the window from there. An empty work area leaves the centred place as it is.
[[nodiscard]] ScreenPoint centredTopLeft(ScreenSize outer, ScreenRect around, ScreenRect workArea);

// How a window is shown.
enum class WindowForm {
    AsDesigned, // at its designed size, framed, placed by the program
    Maximised,  // framed, covering the work area
    FullScreen, // covering the whole screen, above any panel, without a frame or title bar
};

// The frame assumed where the window manager has not said which frame it draws: a generous one,
// so that a window that might be cut is shown full screen rather than cut.
inline constexpr FrameExtents kUnannouncedFrame{8, 48, 8, 8};

// The form that shows every control of a window unscaled: its designed client area (menu bar
// included) framed as the window manager frames it (`frame`, where it has said), in the work area,
// maximised if `maximised` is asked for; where the framed window would not fit the work area, the
// screen without a frame (above any panel), where the client area fits the screen. A screen too
// small for even that keeps the form asked for (the window may then be moved to reach every
// control). An unknown (empty) work area or screen keeps the form asked for as well.
[[nodiscard]] WindowForm chooseWindowForm(ScreenSize designedClient, std::optional<FrameExtents> frame,
                                          ScreenRect workArea, ScreenSize screen, bool maximised);

} // namespace kavento
