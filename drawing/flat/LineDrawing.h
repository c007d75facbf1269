// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace kavento::drawing {

// Pixel coordinates: x to the right, y downwards, pixel centres on whole numbers.
struct Point2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point2&, const Point2&) = default;
};

enum class LineKind { Visible, Hidden };

// One straight piece of an edge as hidden-line removal reports it.
struct Piece {
    Point2 a;
    Point2 b;
    LineKind kind = LineKind::Visible;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// A curved edge, sampled finely enough to be drawn point to point.
struct Polyline {
    std::vector<Point2> points;
    LineKind kind = LineKind::Visible;
    friend bool operator==(const Polyline&, const Polyline&) = default;
};

// Everything one view draws, before or after the canonical step.
struct LineDrawing {
    std::vector<Piece> pieces;
    std::vector<Polyline> curves;
    friend bool operator==(const LineDrawing&, const LineDrawing&) = default;
};

// Distance from p to the segment a-b, in the units of the points.
[[nodiscard]] double distanceToSegment(const Point2& p, const Point2& a, const Point2& b);

// The canonical form of a drawing, so that equal views of differently modelled bodies come out
// equal: coordinates snapped to a fine grid, collinear pieces merged into one piece per run,
// hidden parts lying under visible lines dropped, every piece oriented from its canonical start
// (smaller x, then smaller y) and the pieces sorted.
[[nodiscard]] LineDrawing canonicalise(const LineDrawing& raw);

} // namespace kavento::drawing
