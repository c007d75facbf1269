// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kavento::drawing {

// The frame pictures the exercise windows lay beneath their drawings, at their designed size or
// drawn for a screen scale (flat/Bitmap.h: kScales), lines as wide as a drawing's there.

// width x height, white, with or without a one-pixel black border.
[[nodiscard]] Bitmap borderFrame(int width, int height, bool border, double scale = 1.0);
// 230 x 230, white with a one-pixel black border (behind a Frontalriss).
[[nodiscard]] Bitmap plainFrame(double scale = 1.0);
// 290 x 290, border and the axis on row 143 from column 10 to 279: Aufriss above, Grundriss below.
[[nodiscard]] Bitmap twoViewFrame(double scale = 1.0);
// 290 x 290, border, the axis on row 174 from column 6 to 283 and on column 145 from row 6 to 283.
[[nodiscard]] Bitmap threeViewFrame(double scale = 1.0);
// The frame a picture line names, beneath a picture of this designed size; the frames with axes
// exist in 290 x 290 only (std::invalid_argument otherwise).
[[nodiscard]] Bitmap pictureFrame(FrameKind frame, int width, int height, double scale = 1.0);

// A colour picture with alpha, rows top to bottom, 4 bytes (r, g, b, a) per pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    [[nodiscard]] std::array<std::uint8_t, 4> at(int x, int y) const {
        const auto* p = &pixels[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

enum class ArrowDirection { Left, Right };

// The 16 x 16 glyph of an arrow button: a blue arrowhead on a transparent ground, or its greyed
// variant for the disabled button; at a screen scale the same shape on 16 x scale pixels.
[[nodiscard]] RgbaImage arrowGlyph(ArrowDirection direction, bool greyed, double scale = 1.0);

// The 16 x 16 check mark of the OK buttons: a green tick on a transparent ground, drawn as two
// strokes about three pixels thick; at a screen scale the same on 16 x scale pixels.
[[nodiscard]] RgbaImage checkGlyph(double scale = 1.0);

} // namespace kavento::drawing
