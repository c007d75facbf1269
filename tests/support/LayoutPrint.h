// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ShellLayout.h"

#include <ostream>

namespace kavento::layout {

// How a failing check shows a Box; gtest finds it beside Box.
inline void PrintTo(const Box& b, std::ostream* out) {
    *out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

} // namespace kavento::layout
