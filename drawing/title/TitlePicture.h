// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/Catalogue.h"
#include "jpeg/JpegCodec.h"

#include <vector>

namespace kavento::drawing {

constexpr int kTitleWidth = 792;
constexpr int kTitleHeight = 554;

// The launcher's colour title picture of a program (1 to 4): the given bodies of a catalogue
// side by side in the Frontalriss, faces filled and shaded in the program's colours, visible
// edges dark. The bands where the launcher writes its black title and its bottom lines stay light.
// At a screen scale the same picture on kTitleWidth x scale by kTitleHeight x scale pixels.
[[nodiscard]] jpeg::RgbImage titlePicture(int program, const Catalogue& catalogue,
                                          const std::vector<int>& bodies, double scale = 1.0);

} // namespace kavento::drawing
