// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far apart two line drawings are where a pupil looks: the largest distance from a point of
// a line of one drawing to the nearest line of the same kind (solid or dashed) of the other, both
// ways (the Hausdorff distance, per kind). Two pictures a pupil must tell apart need a
// difference of a few pixels somewhere; a line moved by 2 px or a depth 1 px longer is not one.

#include "flat/LineDrawing.h"

namespace kavento::drawing {

// The smallest difference two pictures of one selector may show (pixels, see drawing/README.md:
// Visible margin).
constexpr double kVisibleMargin = 4.0;

struct DrawingDifference {
    // Pixels; infinite when one drawing has lines of a kind the other has none of.
    double distance = 0;
    // The point of a line of one drawing farthest from the lines of the other.
    Point2 where;
};

[[nodiscard]] DrawingDifference difference(const LineDrawing& a, const LineDrawing& b);

} // namespace kavento::drawing
