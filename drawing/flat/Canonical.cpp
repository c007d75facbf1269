// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/LineDrawing.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kavento::drawing {
namespace {

// Coordinates from hidden-line removal carry rounding noise; snapping to 1/256 pixel makes
// equal geometry compare equal without moving anything visibly.
constexpr double kGrid = 256.0;
// A piece belongs to a run when both ends lie this close to the run's line (pixels).
constexpr double kOnLine = 0.02;
// Leftovers shorter than this are noise of the subtraction, not edges.
constexpr double kShortest = 0.75;

double snap(double v) {
    const double s = std::round(v * kGrid) / kGrid;
    return s == 0.0 ? 0.0 : s; // no negative zero
}

Point2 snap(Point2 p) {
    return {snap(p.x), snap(p.y)};
}

bool before(const Point2& p, const Point2& q) {
    return std::tie(p.x, p.y) < std::tie(q.x, q.y);
}

double length(const Piece& p) {
    return std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
}

struct Interval {
    double from;
    double to;
};

// Union of intervals, sorted.
std::vector<Interval> unite(std::vector<Interval> parts) {
    std::sort(parts.begin(), parts.end(),
              [](const Interval& l, const Interval& r) { return l.from < r.from; });
    std::vector<Interval> out;
    for (const Interval& i : parts) {
        if (!out.empty() && i.from <= out.back().to + 1e-9) {
            out.back().to = std::max(out.back().to, i.to);
        } else {
            out.push_back(i);
        }
    }
    return out;
}

// The parts of `base` not covered by `cover` (both sorted unions).
std::vector<Interval> subtract(const std::vector<Interval>& base, const std::vector<Interval>& cover) {
    std::vector<Interval> out;
    for (Interval rest : base) {
        for (const Interval& c : cover) {
            if (c.to <= rest.from || c.from >= rest.to) {
                continue;
            }
            if (c.from > rest.from) {
                out.push_back({rest.from, c.from});
            }
            rest.from = std::max(rest.from, c.to);
            if (rest.from >= rest.to) {
                break;
            }
        }
        if (rest.to > rest.from) {
            out.push_back(rest);
        }
    }
    return out;
}

// A run of collinear pieces: the line through its longest piece.
struct Run {
    Point2 origin; // foot of the perpendicular from (0, 0)
    Point2 direction;
    std::vector<Interval> visible;
    std::vector<Interval> hidden;

    explicit Run(const Piece& p) {
        double dx = p.b.x - p.a.x;
        double dy = p.b.y - p.a.y;
        const double len = std::hypot(dx, dy);
        dx /= len;
        dy /= len;
        if (dx < 0 || (dx == 0 && dy < 0)) {
            dx = -dx;
            dy = -dy;
        }
        direction = {dx, dy};
        const double t = p.a.x * dx + p.a.y * dy;
        origin = {p.a.x - t * dx, p.a.y - t * dy};
    }

    [[nodiscard]] double distance(const Point2& q) const {
        return std::abs((q.x - origin.x) * direction.y - (q.y - origin.y) * direction.x);
    }
    [[nodiscard]] double at(const Point2& q) const {
        return (q.x - origin.x) * direction.x + (q.y - origin.y) * direction.y;
    }
    [[nodiscard]] Point2 point(double t) const {
        return snap(Point2{origin.x + t * direction.x, origin.y + t * direction.y});
    }
    void add(const Piece& p) {
        double s = at(p.a);
        double e = at(p.b);
        if (s > e) {
            std::swap(s, e);
        }
        (p.kind == LineKind::Visible ? visible : hidden).push_back({s, e});
    }
};

Piece oriented(Point2 a, Point2 b, LineKind kind) {
    if (before(b, a)) {
        std::swap(a, b);
    }
    return {a, b, kind};
}

} // namespace

double distanceToSegment(const Point2& p, const Point2& a, const Point2& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

LineDrawing canonicalise(const LineDrawing& raw) {
    std::vector<Piece> pieces;
    pieces.reserve(raw.pieces.size());
    for (const Piece& p : raw.pieces) {
        Piece s = oriented(snap(p.a), snap(p.b), p.kind);
        if (s.a != s.b) {
            pieces.push_back(s);
        }
    }
    // Longest first, so that every run's line is that of its longest piece, whatever order
    // the pieces came in.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) {
        const double ll = length(l);
        const double lr = length(r);
        if (ll != lr) {
            return ll > lr;
        }
        return std::tie(l.a.x, l.a.y, l.b.x, l.b.y, l.kind) < std::tie(r.a.x, r.a.y, r.b.x, r.b.y, r.kind);
    });

    std::vector<Run> runs;
    for (const Piece& p : pieces) {
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) {
            return r.distance(p.a) < kOnLine && r.distance(p.b) < kOnLine;
        });
        if (run == runs.end()) {
            runs.emplace_back(p);
            run = std::prev(runs.end());
        }
        run->add(p);
    }

    LineDrawing out;
    for (Run& run : runs) {
        const std::vector<Interval> visible = unite(run.visible);
        // Hidden lines under visible ones (the back edges behind the front edges) disappear;
        // slivers left by rounding are shorter than kShortest and go below.
        const std::vector<Interval> hidden = subtract(unite(run.hidden), visible);
        for (const Interval& v : visible) {
            out.pieces.push_back(oriented(run.point(v.from), run.point(v.to), LineKind::Visible));
        }
        for (const Interval& h : hidden) {
            if (h.to - h.from >= kShortest) {
                out.pieces.push_back(oriented(run.point(h.from), run.point(h.to), LineKind::Hidden));
            }
        }
    }
    std::sort(out.pieces.begin(), out.pieces.end(), [](const Piece& l, const Piece& r) {
        return std::tie(l.kind, l.a.x, l.a.y, l.b.x, l.b.y) < std::tie(r.kind, r.a.x, r.a.y, r.b.x, r.b.y);
    });

    // A hidden curve lying on a visible one (the bottom rim under the top rim of an upright
    // cylinder seen from above) disappears like a hidden straight line would.
    auto onVisibleCurve = [&](const Point2& p) {
        for (const Polyline& v : raw.curves) {
            if (v.kind != LineKind::Visible) {
                continue;
            }
            for (std::size_t i = 1; i < v.points.size(); ++i) {
                if (distanceToSegment(p, v.points[i - 1], v.points[i]) < kOnLine) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const Polyline& c : raw.curves) {
        if (c.kind == LineKind::Hidden && std::all_of(c.points.begin(), c.points.end(), onVisibleCurve)) {
            continue;
        }
        if (c.points.size() < 2) {
            continue;
        }
        Polyline s{{}, c.kind};
        for (const Point2& p : c.points) {
            s.points.push_back(snap(p));
        }
        if (!s.points.empty() && before(s.points.back(), s.points.front())) {
            std::reverse(s.points.begin(), s.points.end());
        }
        out.curves.push_back(std::move(s));
    }
    std::sort(out.curves.begin(), out.curves.end(), [](const Polyline& l, const Polyline& r) {
        return std::tie(l.kind, l.points.front().x, l.points.front().y, l.points.back().x,
                        l.points.back().y) <
               std::tie(r.kind, r.points.front().x, r.points.front().y, r.points.back().x, r.points.back().y);
    });
    return out;
}

} // namespace kavento::drawing
