// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of the bodies' text form, shared by its reader and its writer (which the browser
// build leaves out: it only reads).

#include "Boundary.h"

#include <array>
#include <string_view>
#include <utility>

namespace kavento::koerper::text {

constexpr std::string_view kMagic = "kavento-koerper 1";

constexpr std::array<std::pair<ViewKind, std::string_view>, 4> kViewWords{{
    {ViewKind::Grundriss, "grundriss"},
    {ViewKind::Aufriss, "aufriss"},
    {ViewKind::Kreuzriss, "kreuzriss"},
    {ViewKind::Frontalriss, "frontalriss"},
}};

} // namespace kavento::koerper::text
