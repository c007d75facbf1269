// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Extents.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kavento::drawing::proof {
namespace {

using Row = std::array<double, 3>;

Vec3 vec(const Row& r) {
    return {r[0], r[1], r[2]};
}

// A direction of space as a view shows it: the model's coordinate f.p is alpha.pixel - atOrigin.
struct Along {
    Pixel alpha{0, 0};
    double atOrigin = 0;
    [[nodiscard]] double at(const Pixel& p) const { return alpha[0] * p[0] + alpha[1] * p[1] - atOrigin; }
    [[nodiscard]] double perPixel() const { return std::hypot(alpha[0], alpha[1]); }
};

// f lies in the plane of the view's two rows (it is across the view's ray), so it is one
// combination of them.
Along along(const ViewProjection& projection, const Vec3& f) {
    const auto rows = projection.linear();
    const Vec3 r0 = vec(rows[0]);
    const Vec3 r1 = vec(rows[1]);
    const double a = dot(r0, r0);
    const double b = dot(r0, r1);
    const double c = dot(r1, r1);
    const double u = dot(r0, f);
    const double v = dot(r1, f);
    const double det = a * c - b * b;
    const Pixel alpha{(c * u - b * v) / det, (a * v - b * u) / det};
    const Point2 o = projection.offset();
    return {alpha, alpha[0] * o.x + alpha[1] * o.y};
}

// Every line of the view, straight or a piece of a curve, with how it is drawn.
std::vector<ExtentLine> drawnLines(const ViewDrawing& d) {
    std::vector<ExtentLine> out;
    for (std::size_t i = 0; i < d.lines.segments.size(); ++i) {
        out.push_back({d.lines.segments[i], d.lines.dashed[i]});
    }
    for (std::size_t c = 0; c < d.curves.size(); ++c) {
        for (std::size_t i = 0; i + 1 < d.curves[c].size(); ++i) {
            out.push_back({{d.curves[c][i], d.curves[c][i + 1]}, d.curvesDashed[c]});
        }
    }
    return out;
}

struct Reach {
    double lo = 1e300;
    double hi = -1e300;
};

Reach reach(const std::vector<ExtentLine>& lines, const Along& a) {
    Reach r;
    for (const ExtentLine& l : lines) {
        for (const Pixel& p : {l.segment.first, l.segment.second}) {
            r.lo = std::min(r.lo, a.at(p));
            r.hi = std::max(r.hi, a.at(p));
        }
    }
    return r;
}

double length(const Segment& s) {
    return std::hypot(s.second[0] - s.first[0], s.second[1] - s.first[1]);
}

// The line that shows where the view ends on one side: a straight line reaching the side, the one
// running most along it, then the longest; where only a curve reaches it, the piece of the curve
// within half a pixel of the side (a chord that stays on the drawn curve's pixels).
// A line meeting `apart` (the other side's line) comes last: two marks from one corner would not
// show a distance.
ExtentLine sideLine(const ViewDrawing& d, const Along& a, double side, const Segment* apart = nullptr) {
    const double near = kSamePoint * a.perPixel();
    std::optional<std::size_t> best;
    const auto meets = [&](const Segment& s) {
        if (apart == nullptr) {
            return false;
        }
        for (const Pixel& p : {s.first, s.second}) {
            for (const Pixel& q : {apart->first, apart->second}) {
                if (std::hypot(p[0] - q[0], p[1] - q[1]) <= kSamePoint) {
                    return true;
                }
            }
        }
        return false;
    };
    auto key = [&](std::size_t i) {
        const Segment& s = d.lines.segments[i];
        const double across = std::abs(a.at(s.second) - a.at(s.first)) / a.perPixel();
        return std::tuple{!meets(s), -std::round(8 * across / length(s)), length(s)};
    };
    for (std::size_t i = 0; i < d.lines.segments.size(); ++i) {
        const auto& [p, q] = d.lines.segments[i];
        if ((std::abs(a.at(p) - side) <= near || std::abs(a.at(q) - side) <= near) &&
            (!best || key(i) > key(*best))) {
            best = i;
        }
    }
    if (best) {
        return {d.lines.segments[*best], d.lines.dashed[*best]};
    }
    const double within = 0.5 * a.perPixel();
    ExtentLine out;
    double longest = -1;
    for (std::size_t c = 0; c < d.curves.size(); ++c) {
        const std::vector<Pixel>& points = d.curves[c];
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (std::abs(a.at(points[i]) - side) > within) {
                continue;
            }
            std::size_t j = i;
            while (j + 1 < points.size() && std::abs(a.at(points[j + 1]) - side) <= within) {
                ++j;
            }
            const Segment chord{points[i], points[j]};
            if (length(chord) > longest) {
                longest = length(chord);
                out = {chord, d.curvesDashed[c]};
            }
            i = j;
        }
    }
    return out;
}

} // namespace

std::vector<ExtentClash> extentClashes(const ViewDrawing& marked, const ViewDrawing& other) {
    const auto normal = [](const ViewProjection& p) {
        const auto rows = p.linear();
        return cross(vec(rows[0]), vec(rows[1]));
    };
    const Vec3 f = cross(normal(marked.projection), normal(other.projection));
    if (std::sqrt(dot(f, f)) < 1e-9 * std::sqrt(dot(normal(marked.projection), normal(marked.projection)) *
                                                dot(normal(other.projection), normal(other.projection)))) {
        return {};
    }
    const Along am = along(marked.projection, f);
    const Along ao = along(other.projection, f);
    const std::vector<ExtentLine> linesM = drawnLines(marked);
    const std::vector<ExtentLine> linesO = drawnLines(other);
    if (linesM.empty() || linesO.empty()) {
        return {};
    }
    const Reach rm = reach(linesM, am);
    const Reach ro = reach(linesO, ao);
    const double slack = kExtentSlack * std::max(am.perPixel(), ao.perPixel());
    std::vector<ExtentClash> out;
    if (marked.shiftable || other.shiftable) {
        // A whole-pixel centring moves a view along its picture: only widths compare.
        if (std::abs((rm.hi - rm.lo) - (ro.hi - ro.lo)) <= slack) {
            return {};
        }
        const double across = std::abs(am.alpha[0]);
        const double down = std::abs(am.alpha[1]);
        const ExtentClashKind kind = down <= 0.05 * across   ? ExtentClashKind::Width
                                     : across <= 0.05 * down ? ExtentClashKind::Height
                                                             : ExtentClashKind::Slanted;
        const ExtentLine low = sideLine(marked, am, rm.lo);
        std::vector<ExtentLine> lines{low, sideLine(marked, am, rm.hi, &low.segment)};
        // Told from left to right, then from top to bottom, whichever way f points.
        const auto middle = [](const ExtentLine& l) {
            return std::pair{l.segment.first[0] + l.segment.second[0],
                             l.segment.first[1] + l.segment.second[1]};
        };
        std::ranges::sort(lines,
                          [&](const ExtentLine& a, const ExtentLine& b) { return middle(a) < middle(b); });
        out.push_back({&marked, &other, kind, std::move(lines)});
        return out;
    }
    for (const auto& [mine, theirs, beyond] :
         {std::tuple{rm.lo, ro.lo, rm.lo < ro.lo}, std::tuple{rm.hi, ro.hi, rm.hi > ro.hi}}) {
        if (std::abs(mine - theirs) > slack) {
            out.push_back({&marked,
                           &other,
                           beyond ? ExtentClashKind::ReachesFurther : ExtentClashKind::EndsShort,
                           {sideLine(marked, am, mine)}});
        }
    }
    return out;
}

} // namespace kavento::drawing::proof
