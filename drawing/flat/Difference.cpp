// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Difference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kavento::drawing {

namespace {

struct Segment {
    Point2 a;
    Point2 b;
};

std::vector<Segment> segmentsOf(const LineDrawing& d, LineKind kind) {
    std::vector<Segment> out;
    for (const Piece& p : d.pieces) {
        if (p.kind == kind) {
            out.push_back({p.a, p.b});
        }
    }
    for (const Polyline& c : d.curves) {
        if (c.kind == kind) {
            for (std::size_t i = 1; i < c.points.size(); ++i) {
                out.push_back({c.points[i - 1], c.points[i]});
            }
        }
    }
    return out;
}

// The largest distance from a point of `from` to the nearest segment of `to`. A point of a
// segment farthest from a set of segments lies at an end or where the nearest segment changes,
// so sampling every quarter pixel errs by at most an eighth of a pixel.
DrawingDifference directed(const std::vector<Segment>& from, const std::vector<Segment>& to) {
    DrawingDifference worst;
    if (from.empty()) {
        return worst;
    }
    if (to.empty()) {
        return {std::numeric_limits<double>::infinity(), from.front().a};
    }
    constexpr double kStep = 0.25;
    for (const Segment& s : from) {
        const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const Point2 p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            double nearest = std::numeric_limits<double>::infinity();
            for (const Segment& o : to) {
                nearest = std::min(nearest, distanceToSegment(p, o.a, o.b));
                if (nearest <= worst.distance) {
                    break; // this point cannot raise the maximum
                }
            }
            if (nearest > worst.distance) {
                worst = {nearest, p};
            }
        }
    }
    return worst;
}

} // namespace

DrawingDifference difference(const LineDrawing& a, const LineDrawing& b) {
    DrawingDifference worst;
    for (const LineKind kind : {LineKind::Visible, LineKind::Hidden}) {
        const std::vector<Segment> sa = segmentsOf(a, kind);
        const std::vector<Segment> sb = segmentsOf(b, kind);
        for (const DrawingDifference& d : {directed(sa, sb), directed(sb, sa)}) {
            if (d.distance > worst.distance) {
                worst = d;
            }
        }
    }
    return worst;
}

} // namespace kavento::drawing
