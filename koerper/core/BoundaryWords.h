// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of the bodies' text form, shared by its reader and its writer (which the browser
// build leaves out: it only reads); the views' words are the views' own (`Riss.h`).

#include "Boundary.h"

#include <string_view>

namespace kavento::koerper::text {

constexpr std::string_view kMagic = "kavento-koerper 1";

} // namespace kavento::koerper::text
