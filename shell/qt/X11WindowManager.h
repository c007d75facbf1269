// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

namespace kavento::x11 {

// What the window rules ask of an X11 window manager and read back from it, in raw xcb calls on
// Qt's own connection. Places and sizes are in Qt's logical pixels. Off the xcb platform, and
// before a window has its native window, every answer is "nothing".

// True on Qt's xcb platform.
[[nodiscard]] bool active();

// Keeps Qt's Motif decorations and functions and adds or removes "move": without it the window
// manager lets nobody drag the title bar.
void setMoveFunction(const QWidget* window, bool allowed);

// The frame the window manager drew, or will draw, around the client area, as it announces it.
[[nodiscard]] std::optional<QMargins> frameExtents(const QWidget* window);

// Asks the window manager for the frame it will draw around the window, before the window is
// mapped (_NET_REQUEST_FRAME_EXTENTS), and waits until it has announced it (frameExtents() then
// reads it), for a second at most. Nothing happens where the window manager does not offer this.
void requestFrameExtents(const QWidget* window);

// The same request, sent without waiting for the answer: a window asked ahead of its showing
// finds its frame announced by then.
void askFrameExtents(const QWidget* window);

// True where the window manager takes that request (kwin does not); false before the window's
// native window exists.
[[nodiscard]] bool offersFrameExtentsRequest(const QWidget* window);

// The client area on the screen as the X server has it now; nothing while it is not mapped.
[[nodiscard]] std::optional<QRect> clientRect(const QWidget* window);

// True when the window manager shows the window maximised (not merely asked to).
[[nodiscard]] bool shownMaximised(const QWidget* window);

} // namespace kavento::x11
