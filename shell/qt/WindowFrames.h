// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/WindowPlacement.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Part of the window rules (WindowRules.h): what the window manager and the screen say about a
// window, its frame and the room it has.
namespace kavento::windowrules {

// True for a window that the window manager gives a title bar.
bool hasTitleBar(const QWidget* window);

// The frame the window manager announces for the window, where it does; for a full-screen window
// the one it would draw around it framed, where it still says (metacity does).
std::optional<QMargins> announcedFrame(const QWidget* window);

// The frame around the client area, where it is known: full screen, a window is drawn without one.
std::optional<QMargins> knownFrame(const QWidget* window);

// The window as the pupil sees it, frame and title bar included; nothing until it is shown
// and framed.
std::optional<QRect> visibleFrame(const QWidget* window);

bool shownMaximised(const QWidget* window);

QRect workArea(const QWidget* window);

QRect screenArea(const QWidget* window);

ScreenRect toScreenRect(const QRect& rect);

ScreenSize toScreenSize(const QSize& size);

std::optional<FrameExtents> toFrameExtents(const std::optional<QMargins>& frame);

} // namespace kavento::windowrules
