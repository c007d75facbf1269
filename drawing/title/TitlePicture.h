#pragma once

#include "jpeg/JpegCodec.h"

namespace kavento::drawing {

constexpr int kTitleWidth = 792;
constexpr int kTitleHeight = 554;

// The launcher's colour title picture of a program (1 to 4): a few solid blocks in the
// oblique frontal view with shaded faces on the program's colour theme. The bands where the
// launcher writes its black title and bottom lines stay light.
[[nodiscard]] jpeg::RgbImage titlePicture(int program);

} // namespace kavento::drawing
