// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace kavento {

// Once the launcher has painted its first frame, paints each of the program's windows once off
// screen, one window per turn of the event loop, while the pupil reads the launcher. A window's
// first opening then finds its fonts loaded, its glyphs rendered, its pictures read and its
// controls' pixels kept, instead of making the pupil wait for them.
void prepareWindowsAfterFirstPaint(QWidget& launcher, std::vector<QPointer<QWidget>> windows);

} // namespace kavento
