// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Readability.h"

#include "flat/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kavento::drawing {
namespace {

// Faces at most this far from edge-on are edge-on: the normal is tested exactly, up to the
// rounding of a cut plane's normal.
constexpr double kEdgeOn = 1e-9;
// Lines further from parallel than this cross or meet at a corner a pupil reads as such.
const double kNearlyParallel = std::sin(10.0 * 3.14159265358979323846 / 180.0);
// Two lines leaving one corner part quickly enough to read as a corner (the edges of a steep
// pyramid seen from the side) unless they are closer to parallel than this.
const double kNarrowCorner = std::sin(5.0 * 3.14159265358979323846 / 180.0);
// Two points of the picture closer than this are one pixel.
constexpr double kSamePixel = 0.5;
// Sampling step along a line when measuring how long it runs close to another (pixels).
constexpr double kSampleStep = 0.25;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

double cross(const Point2& o, const Point2& a, const Point2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise (monotone chain).
std::vector<Point2> hull(std::vector<Point2> points) {
    std::sort(points.begin(), points.end(),
              [](const Point2& l, const Point2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    if (points.size() < 3) {
        return points;
    }
    std::vector<Point2> h(2 * points.size());
    std::size_t k = 0;
    for (const Point2& p : points) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) {
            --k;
        }
        h[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(h[k - 2], h[k - 1], points[i]) <= 0) {
            --k;
        }
        h[k++] = points[i];
    }
    h.resize(k - 1);
    return h;
}

struct Width {
    double width = 0;
    Point2 where;
};

// The narrowest band holding the outline: over the hull's edges, the largest distance of a
// hull point from that edge's line; the smallest of those.
Width narrowest(const std::vector<Point2>& outline) {
    const std::vector<Point2> h = hull(outline);
    Point2 centre;
    for (const Point2& p : outline) {
        centre.x += p.x / outline.size();
        centre.y += p.y / outline.size();
    }
    if (h.size() < 3) {
        return {0, centre};
    }
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < h.size(); ++i) {
        const Point2& a = h[i];
        const Point2& b = h[(i + 1) % h.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1e-12) {
            continue;
        }
        double far = 0;
        for (const Point2& p : h) {
            far = std::max(far, std::abs(cross(a, b, p)) / len);
        }
        best = std::min(best, far);
    }
    return {best, centre};
}

struct Segment {
    Point2 a;
    Point2 b;
    LineKind kind;
    int source; // segments of one curve never count against each other
};

struct CloseRun {
    double length = 0;
    Point2 middle;
    double separation = 0;
};

// The longest stretch of `s` lying beside `t` (its foot falls on `t`) closer than `limit`.
// Lines meeting end to end are never beside each other, so a line that runs on dashed behind
// an edge is no finding.
CloseRun closeRun(const Segment& s, const Segment& t, double limit) {
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const double tx = t.b.x - t.a.x;
    const double ty = t.b.y - t.a.y;
    const double tSquared = tx * tx + ty * ty;
    auto beside = [&](const Point2& p) {
        const double along = ((p.x - t.a.x) * tx + (p.y - t.a.y) * ty) / tSquared;
        return along >= 0 && along <= 1 &&
               std::abs((p.x - t.a.x) * ty - (p.y - t.a.y) * tx) / std::sqrt(tSquared) < limit;
    };
    const int samples = std::max(1, static_cast<int>(std::ceil(len / kSampleStep)));
    CloseRun best;
    int start = -1;
    auto finish = [&](int end) {
        const double runLength = (end - 1 - start) * len / samples;
        if (runLength > best.length) {
            const double mid = (start + end - 1) / 2.0 / samples;
            const Point2 m{s.a.x + mid * (s.b.x - s.a.x), s.a.y + mid * (s.b.y - s.a.y)};
            best = {runLength, m, distanceToSegment(m, t.a, t.b)};
        }
    };
    for (int i = 0; i <= samples; ++i) {
        const double f = static_cast<double>(i) / samples;
        const Point2 p{s.a.x + f * (s.b.x - s.a.x), s.a.y + f * (s.b.y - s.a.y)};
        const bool close = beside(p);
        if (close && start < 0) {
            start = i;
        } else if (!close && start >= 0) {
            finish(i);
            start = -1;
        }
    }
    if (start >= 0) {
        finish(samples + 1);
    }
    return best;
}

bool boxesNear(const Segment& s, const Segment& t, double margin) {
    return std::min(s.a.x, s.b.x) - margin <= std::max(t.a.x, t.b.x) &&
           std::min(t.a.x, t.b.x) - margin <= std::max(s.a.x, s.b.x) &&
           std::min(s.a.y, s.b.y) - margin <= std::max(t.a.y, t.b.y) &&
           std::min(t.a.y, t.b.y) - margin <= std::max(s.a.y, s.b.y);
}

double sineBetween(const Point2& u0, const Point2& u1, const Point2& v0, const Point2& v1) {
    const double ux = u1.x - u0.x;
    const double uy = u1.y - u0.y;
    const double vx = v1.x - v0.x;
    const double vy = v1.y - v0.y;
    const double lu = std::hypot(ux, uy);
    const double lv = std::hypot(vx, vy);
    if (lu < 1e-12 || lv < 1e-12) {
        return 1;
    }
    return std::abs(ux * vy - uy * vx) / (lu * lv);
}

bool shareAnEnd(const Segment& s, const Segment& t) {
    auto near = [](const Point2& p, const Point2& q) {
        return std::hypot(p.x - q.x, p.y - q.y) < kSamePixel;
    };
    return near(s.a, t.a) || near(s.a, t.b) || near(s.b, t.a) || near(s.b, t.b);
}

const char* kindName(LineKind kind) {
    return kind == LineKind::Visible ? "sichtbar" : "verdeckt";
}

struct Extent {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    void add(const Point2& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    [[nodiscard]] bool empty() const { return left > right; }
};

Extent extentOf(const LineDrawing& drawing) {
    Extent e;
    for (const Piece& p : drawing.pieces) {
        e.add(p.a);
        e.add(p.b);
    }
    for (const Polyline& c : drawing.curves) {
        for (const Point2& p : c.points) {
            e.add(p);
        }
    }
    return e;
}

} // namespace

std::vector<ReadabilityFinding> faceFindings(const std::vector<ProjectedFace>& faces, bool oblique,
                                             const ReadabilityLimits& limits) {
    std::vector<ReadabilityFinding> out;
    for (const ProjectedFace& face : faces) {
        if (face.outline.empty()) {
            continue;
        }
        const Width w = narrowest(face.outline);
        if (std::abs(face.facing) <= kEdgeOn) {
            if (oblique) {
                out.push_back({"Fläche genau in Blickrichtung, als Linie gezeichnet", w.where});
            }
        } else if (w.width < limits.narrowestFace) {
            out.push_back({std::string(face.facing > 0 ? "Fläche" : "abgewandte Fläche") + " nur " +
                               number(w.width) + " px breit",
                           w.where});
        }
    }
    return out;
}

std::vector<ReadabilityFinding> lineFindings(const LineDrawing& drawing, const ReadabilityLimits& limits) {
    std::vector<ReadabilityFinding> out;
    std::vector<Segment> segments;
    int source = 0;
    for (const Piece& p : drawing.pieces) {
        segments.push_back({p.a, p.b, p.kind, source++});
        if (p.kind != LineKind::Hidden) {
            continue;
        }
        const int steps =
            std::max(std::abs(pixel(p.b.x) - pixel(p.a.x)), std::abs(pixel(p.b.y) - pixel(p.a.y)));
        if (steps + 1 < kDashOn) {
            out.push_back(
                {"verdeckte Kante nur " + std::to_string(steps + 1) + " px lang, kürzer als ein Strich",
                 {(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2}});
        }
    }
    for (const Polyline& c : drawing.curves) {
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            segments.push_back({c.points[i - 1], c.points[i], c.kind, source});
        }
        ++source;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& s = segments[i];
            const Segment& t = segments[j];
            if (s.source == t.source || !boxesNear(s, t, limits.closestLines)) {
                continue;
            }
            const double sine = sineBetween(s.a, s.b, t.a, t.b);
            if (sine > (shareAnEnd(s, t) ? kNarrowCorner : kNearlyParallel)) {
                continue;
            }
            // Measured along the shorter line: a short line beside a long one is close over its
            // own length at most.
            const bool sShorter =
                std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) <= std::hypot(t.b.x - t.a.x, t.b.y - t.a.y);
            const CloseRun run =
                sShorter ? closeRun(s, t, limits.closestLines) : closeRun(t, s, limits.closestLines);
            if (run.length > limits.longestCloseRun) {
                out.push_back({"zwei Linien (" + std::string(kindName(s.kind)) + ", " + kindName(t.kind) +
                                   ") " + number(run.separation) + " px auseinander auf " +
                                   number(run.length) + " px Länge",
                               run.middle});
            }
        }
    }
    return out;
}

std::vector<ReadabilityFinding> joinedEdgeFindings(const std::vector<ProjectedEdge>& edges,
                                                   const ReadabilityLimits& limits) {
    std::vector<ReadabilityFinding> out;
    auto onModelLine = [](const ProjectedEdge& e, const double(&p)[3]) {
        double d[3];
        double v[3];
        for (int k = 0; k < 3; ++k) {
            d[k] = e.model[1][k] - e.model[0][k];
            v[k] = p[k] - e.model[0][k];
        }
        const double c0 = d[1] * v[2] - d[2] * v[1];
        const double c1 = d[2] * v[0] - d[0] * v[2];
        const double c2 = d[0] * v[1] - d[1] * v[0];
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        return len > 0 && std::sqrt(c0 * c0 + c1 * c1 + c2 * c2) / len < 1e-6;
    };
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const ProjectedEdge& e = edges[i];
        const double len = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
        if (len < kSamePixel) {
            continue;
        }
        const Point2 u{(e.b.x - e.a.x) / len, (e.b.y - e.a.y) / len};
        auto across = [&](const Point2& p) { return std::abs((p.x - e.a.x) * u.y - (p.y - e.a.y) * u.x); };
        auto along = [&](const Point2& p) { return (p.x - e.a.x) * u.x + (p.y - e.a.y) * u.y; };
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const ProjectedEdge& f = edges[j];
            if (std::hypot(f.b.x - f.a.x, f.b.y - f.a.y) < kSamePixel || across(f.a) > kSamePixel ||
                across(f.b) > kSamePixel) {
                continue;
            }
            if (onModelLine(e, f.model[0]) && onModelLine(e, f.model[1])) {
                continue; // one edge of the body, split by a vertex
            }
            const double from = std::min(along(f.a), along(f.b));
            const double to = std::max(along(f.a), along(f.b));
            const double gap = std::max(from - len, -to);
            if (gap < limits.closestLines) {
                const double t = std::clamp((std::max(from, 0.0) + std::min(to, len)) / 2, 0.0, len);
                out.push_back({"zwei Kanten auf einer Linie, sie lesen sich als eine",
                               {e.a.x + t * u.x, e.a.y + t * u.y}});
            }
        }
    }
    return out;
}

std::vector<ReadabilityFinding> centringFindings(const LineDrawing& drawing, int width, int height,
                                                 const ReadabilityLimits& limits) {
    const Extent e = extentOf(drawing);
    if (e.empty()) {
        return {};
    }
    const double dx = (e.left + e.right) / 2 - (width - 1) / 2.0;
    const double dy = (e.top + e.bottom) / 2 - (height - 1) / 2.0;
    if (std::abs(dx) <= limits.centring && std::abs(dy) <= limits.centring) {
        return {};
    }
    return {
        {"Zeichnung " + number(dx) + " px waagrecht und " + number(dy) + " px senkrecht neben der Bildmitte",
         {(e.left + e.right) / 2, (e.top + e.bottom) / 2}}};
}

PixelShift centringShift(const LineDrawing& drawing, int width, int height) {
    const Extent e = extentOf(drawing);
    if (e.empty()) {
        return {};
    }
    // Whole pixels keep the model's vertices on pixel centres.
    return {static_cast<int>(std::lround((width - 1) / 2.0 - (e.left + e.right) / 2)),
            static_cast<int>(std::lround((height - 1) / 2.0 - (e.top + e.bottom) / 2))};
}

LineDrawing shifted(LineDrawing drawing, PixelShift shift) {
    auto move = [&](Point2& p) {
        p.x += shift.x;
        p.y += shift.y;
    };
    for (Piece& p : drawing.pieces) {
        move(p.a);
        move(p.b);
    }
    for (Polyline& c : drawing.curves) {
        for (Point2& p : c.points) {
            move(p);
        }
    }
    return drawing;
}

} // namespace kavento::drawing
