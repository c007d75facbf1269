// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class QWidget;

namespace kavento {

// Keeps a window where the program placed it: its title bar does not respond to dragging,
// while the close box keeps working.
// - X11: the "move" function is taken out of the window's Motif hints, and again whenever
//   Qt re-creates the native window or rewrites the hints.
// - Windows: the non-client hit test maps the caption to "nowhere".
// - Elsewhere: a window moved by anyone but the program returns to its place.
void installCaptionDragLock(QWidget* window);

// Moves a locked window on the program's behalf (centring, maximising).
void placeLockedWindow(QWidget* window, const QPoint& topLeft);

} // namespace kavento
