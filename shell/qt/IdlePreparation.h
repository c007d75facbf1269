// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kavento {

// Gets the exercise windows ready while the pupil reads the launcher: once the launcher's first
// frame is on screen, one window per turn of the event loop is polished and painted off screen,
// so that the fonts, glyphs and style pieces its first opening would set up are there. The
// windows' drawings are not touched (a set-up picks them), nor their native windows.
void prepareWindowsAfterFirstFrame(QWidget* launcher, std::vector<QPointer<QWidget>> windows);

} // namespace kavento
