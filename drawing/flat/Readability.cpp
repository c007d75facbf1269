// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Readability.h"

#include "flat/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace kavento::drawing {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Faces at most this far from edge-on are edge-on exactly, up to the rounding of a cut plane's
// normal: in a principal view the face is meant to show as a line.
constexpr double kEdgeOn = 1e-9;
// Lines further from parallel than this cross or meet at a corner a pupil reads as such.
const double kNearlyParallel = std::sin(10.0 * kPi / 180.0);
// Two points of the picture closer than this are one pixel.
constexpr double kSamePixel = 0.5;
// A corner closer than this to a line ends on it (a T-junction; the canonical step drops
// leftovers up to 3/4 pixel, so a hidden piece may stop that short of its junction).
constexpr double kOnLine = 1.0;
// Sampling step along a line when measuring how long it runs close to another (pixels).
constexpr double kSampleStep = 0.25;
// Grid steps (pixels) for finding the visible part of a face: a coarse one to rule out the
// clearly wide, a fine one to measure the rest.
constexpr double kCoarseStep = 1.0;
constexpr double kFineStep = 0.25;
// Nearness (model units) by which one face must lie in front of another to cover it.
constexpr double kInFront = 1e-6;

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
    bool partly = false; // measured on the part of a face that no other face covers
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

bool inside(const std::vector<Point2>& polygon, const Point2& p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2& a = polygon[i];
        const Point2& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

double nearness(const ProjectedFace& face, const Point2& p) {
    return face.nearX * p.x + face.nearY * p.y + face.near0;
}

struct Box {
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
    [[nodiscard]] bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Box boxOf(const std::vector<Point2>& points) {
    Box b;
    for (const Point2& p : points) {
        b.add(p);
    }
    return b;
}

bool facesViewer(const ProjectedFace& face) {
    return face.facing > kEdgeOn;
}

// Calls `visit` with the cell centres of a grid over the box until it returns true; whether it did.
template <typename Visit> bool anyOnGrid(const Box& box, double step, const Visit& visit) {
    for (double y = std::floor(box.top / step) * step + step / 2; y < box.bottom; y += step) {
        for (double x = std::floor(box.left / step) * step + step / 2; x < box.right; x += step) {
            if (visit(Point2{x, y})) {
                return true;
            }
        }
    }
    return false;
}

bool inFront(const ProjectedFace& cover, const ProjectedFace& face, const Point2& p) {
    return nearness(cover, p) > nearness(face, p) + kInFront && inside(cover.outline, p);
}

// The faces that cover part of `face`: turned towards the viewer and in front of it at a point of
// the coarse grid where their boxes overlap (most neighbours only touch it along an edge).
std::vector<const ProjectedFace*> coversOf(const ProjectedFace& face,
                                           const std::vector<ProjectedFace>& faces) {
    const Box box = boxOf(face.outline);
    std::vector<const ProjectedFace*> out;
    for (const ProjectedFace& other : faces) {
        if (&other == &face || !facesViewer(other) || other.outline.size() < 3) {
            continue;
        }
        const Box o = boxOf(other.outline);
        const Box both{std::max(box.left, o.left), std::min(box.right, o.right), std::max(box.top, o.top),
                       std::min(box.bottom, o.bottom)};
        if (!both.empty() && anyOnGrid(both, kCoarseStep, [&](const Point2& p) {
                return inside(face.outline, p) && inFront(other, face, p);
            })) {
            out.push_back(&other);
        }
    }
    return out;
}

// The points of a grid over the face that none of the covers hides, each standing for a cell of
// the grid.
std::vector<Point2> visibleSamples(const ProjectedFace& face, const std::vector<const ProjectedFace*>& covers,
                                   double step) {
    std::vector<Point2> out;
    anyOnGrid(boxOf(face.outline), step, [&](const Point2& p) {
        if (inside(face.outline, p) &&
            std::none_of(covers.begin(), covers.end(),
                         [&](const ProjectedFace* c) { return inFront(*c, face, p); })) {
            out.push_back(p);
        }
        return false;
    });
    return out;
}

// The width of the part of a face turned towards the viewer that no other face covers,
// measured like the whole face's (the narrowest band holding it), the grid's cell added.
Width visibleWidth(const ProjectedFace& face, const std::vector<ProjectedFace>& faces, double limit) {
    const Width whole = narrowest(face.outline);
    if (!facesViewer(face) || whole.width < limit) {
        return whole;
    }
    const std::vector<const ProjectedFace*> covers = coversOf(face, faces);
    if (covers.empty()) {
        return whole;
    }
    const std::vector<Point2> coarse = visibleSamples(face, covers, kCoarseStep);
    // The coarse grid's band is off by at most one cell either way.
    if (coarse.size() >= 3 && narrowest(coarse).width > limit + 2 * kCoarseStep) {
        return whole;
    }
    const std::vector<Point2> fine = visibleSamples(face, covers, kFineStep);
    if (fine.empty()) {
        return whole; // all covered: its outline is drawn dashed, like a face turned away
    }
    Width w = fine.size() >= 3 ? narrowest(fine) : Width{0, fine.front()};
    w.width += kFineStep;
    w.partly = true;
    return w;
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

double distance(const Point2& p, const Point2& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Two lines leaving one corner: the corner and the far end of each.
struct Corner {
    Point2 at;
    Point2 sFar;
    Point2 tFar;
};

std::optional<Corner> sharedEnd(const Segment& s, const Segment& t) {
    for (const auto& [sEnd, sFar] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
        for (const auto& [tEnd, tFar] : {std::pair{t.a, t.b}, std::pair{t.b, t.a}}) {
            if (distance(sEnd, tEnd) < kSamePixel) {
                return Corner{sEnd, sFar, tFar};
            }
        }
    }
    return std::nullopt;
}

// How far from their corner two lines stay closer than `limit` to each other, measured along
// the shorter one. Lines leaving the corner in opposite directions continue each other.
CloseRun cornerRun(const Corner& c, double limit) {
    const bool sShorter = distance(c.at, c.sFar) <= distance(c.at, c.tFar);
    const Point2& near = sShorter ? c.sFar : c.tFar;
    const Point2& far = sShorter ? c.tFar : c.sFar;
    if ((near.x - c.at.x) * (far.x - c.at.x) + (near.y - c.at.y) * (far.y - c.at.y) <= 0) {
        return {};
    }
    const double len = distance(c.at, near);
    const int samples = std::max(1, static_cast<int>(std::ceil(len / kSampleStep)));
    int i = 1;
    Point2 p = c.at;
    for (; i <= samples; ++i) {
        const double f = static_cast<double>(i) / samples;
        const Point2 q{c.at.x + f * (near.x - c.at.x), c.at.y + f * (near.y - c.at.y)};
        if (distanceToSegment(q, c.at, far) >= limit) {
            break;
        }
        p = q;
    }
    const double run = (i - 1) * len / samples;
    return {run, {(c.at.x + p.x) / 2, (c.at.y + p.y) / 2}, distanceToSegment(p, c.at, far)};
}

// Ends of straight lines lying close to a straight line that neither ends at them nor passes
// through them: a line grazing a corner, which a pupil reads as a junction, or two features
// crowded into a few pixels. The closest line for each corner. Curves are left out: their
// sampled ends meet lines tangentially, where a distance says nothing.
std::vector<ReadabilityFinding> crowdedCorners(const std::vector<Segment>& pieces, double limit) {
    std::vector<Point2> corners;
    for (const Segment& s : pieces) {
        for (const Point2& p : {s.a, s.b}) {
            if (std::none_of(corners.begin(), corners.end(),
                             [&](const Point2& q) { return distance(p, q) < kSamePixel; })) {
                corners.push_back(p);
            }
        }
    }
    std::vector<ReadabilityFinding> out;
    for (const Point2& c : corners) {
        double closest = limit;
        const Segment* grazed = nullptr;
        for (const Segment& s : pieces) {
            if (distance(c, s.a) < kOnLine || distance(c, s.b) < kOnLine) {
                continue;
            }
            const double d = distanceToSegment(c, s.a, s.b);
            if (d >= kOnLine && d < closest) {
                closest = d;
                grazed = &s;
            }
        }
        if (grazed != nullptr) {
            out.push_back({"Ecke " + number(closest) + " px neben einer " +
                               (grazed->kind == LineKind::Visible ? "sichtbaren" : "verdeckten") +
                               " Linie, die nicht durch sie geht",
                           c});
        }
    }
    return out;
}

// Corners where two or more solid lines end, and dashed lines passing through one of them
// without ending there: the dashes seem to start from the corner.
std::vector<ReadabilityFinding> dashedThroughCorners(const std::vector<Segment>& pieces, double limit) {
    std::vector<std::pair<Point2, int>> corners; // a corner and how many solid lines end there
    for (const Segment& s : pieces) {
        if (s.kind != LineKind::Visible) {
            continue;
        }
        for (const Point2& p : {s.a, s.b}) {
            const auto it = std::find_if(corners.begin(), corners.end(),
                                         [&](const auto& c) { return distance(p, c.first) < kSamePixel; });
            if (it == corners.end()) {
                corners.emplace_back(p, 1);
            } else {
                ++it->second;
            }
        }
    }
    std::vector<ReadabilityFinding> out;
    for (const auto& [c, ends] : corners) {
        if (ends < 2) {
            continue;
        }
        for (const Segment& s : pieces) {
            if (s.kind != LineKind::Hidden || distance(c, s.a) < kOnLine || distance(c, s.b) < kOnLine) {
                continue;
            }
            const double d = distanceToSegment(c, s.a, s.b);
            if (d < limit) {
                out.push_back({"verdeckte Linie geht " + number(d) +
                                   " px an einer Ecke vorbei, scheint dort zu beginnen",
                               c});
                break;
            }
        }
    }
    return out;
}

// A jog: a straight line joining an end of `s` to an end of `t`, the two leaving it to opposite
// sides (a step of the outline, not the side of a face between them, where they leave it to one
// side).
const Segment* jogBetween(const Segment& s, const Segment& t, const std::vector<Segment>& pieces) {
    for (const Segment& r : pieces) {
        if (r.source == s.source || r.source == t.source || r.kind != LineKind::Visible) {
            continue;
        }
        for (const auto& [rs, rt] : {std::pair{r.a, r.b}, std::pair{r.b, r.a}}) {
            for (const auto& [sEnd, sFar] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
                for (const auto& [tEnd, tFar] : {std::pair{t.a, t.b}, std::pair{t.b, t.a}}) {
                    if (distance(rs, sEnd) < kSamePixel && distance(rt, tEnd) < kSamePixel &&
                        cross(rs, rt, sFar) * cross(rs, rt, tFar) < 0) {
                        return &r;
                    }
                }
            }
        }
    }
    return nullptr;
}

const char* kindName(LineKind kind) {
    return kind == LineKind::Visible ? "sichtbar" : "verdeckt";
}

Box extentOf(const LineDrawing& drawing) {
    Box e;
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
        // The angle between the face's plane and the projection ray.
        const double degrees = std::asin(std::min(1.0, std::abs(face.facing))) * 180 / kPi;
        if (std::abs(face.facing) <= kEdgeOn) {
            if (oblique) {
                out.push_back(
                    {"Fläche genau in Blickrichtung, als Linie gezeichnet", narrowest(face.outline).where});
            }
            continue;
        }
        const Width w = visibleWidth(face, faces, limits.narrowestFace);
        const std::string what = w.partly          ? "sichtbarer Teil einer Fläche"
                                 : face.facing > 0 ? "Fläche"
                                                   : "abgewandte Fläche";
        if (oblique && degrees < limits.edgeOnDegrees) {
            out.push_back({"Fläche nur " + number(degrees) + "° neben der Blickrichtung (" + number(w.width) +
                               " px breit), liest sich als Linie",
                           w.where});
        } else if (w.width < limits.narrowestFace || (!facesViewer(face) && w.width < limits.featureBand)) {
            // A face turned away is drawn by its edges only, most of them dashed: a band of them
            // under featureBand reads as one ragged double line.
            out.push_back({what + " nur " + number(w.width) + " px breit", w.where});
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
    const std::vector<Segment> piecesOnly(segments.begin(),
                                          segments.begin() + static_cast<long>(drawing.pieces.size()));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& s = segments[i];
            const Segment& t = segments[j];
            if (s.source == t.source || !boxesNear(s, t, limits.featureBand)) {
                continue;
            }
            // From a common corner lines part at their angle: what counts is how long they stay
            // on neighbouring pixels.
            if (const std::optional<Corner> corner = sharedEnd(s, t)) {
                const CloseRun run = cornerRun(*corner, limits.cornerSeparation);
                const double longest =
                    s.kind == t.kind ? limits.longestCornerRun : limits.longestMixedCornerRun;
                if (run.length > longest) {
                    out.push_back({"zwei Linien (" + std::string(kindName(s.kind)) + ", " + kindName(t.kind) +
                                       ") aus einer Ecke bleiben " + number(run.length) +
                                       " px lang enger als " + number(limits.cornerSeparation) + " px",
                                   run.middle});
                }
                continue;
            }
            if (sineBetween(s.a, s.b, t.a, t.b) > kNearlyParallel) {
                continue;
            }
            // Measured along the shorter line: a short line beside a long one is close over its
            // own length at most.
            const bool sShorter = distance(s.a, s.b) <= distance(t.a, t.b);
            const CloseRun run =
                sShorter ? closeRun(s, t, limits.closestLines) : closeRun(t, s, limits.closestLines);
            if (run.length > limits.longestCloseRun) {
                out.push_back({"zwei Linien (" + std::string(kindName(s.kind)) + ", " + kindName(t.kind) +
                                   ") " + number(run.separation) + " px auseinander auf " +
                                   number(run.length) + " px Länge",
                               run.middle});
                continue;
            }
            const CloseRun band =
                sShorter ? closeRun(s, t, limits.featureBand) : closeRun(t, s, limits.featureBand);
            if (band.length > limits.longestCloseRun && s.kind == LineKind::Visible &&
                t.kind == LineKind::Visible && s.source < static_cast<int>(drawing.pieces.size()) &&
                t.source < static_cast<int>(drawing.pieces.size())) {
                if (jogBetween(s, t, piecesOnly) != nullptr) {
                    out.push_back({"Absatz zwischen zwei parallelen Linien nur " + number(band.separation) +
                                       " px hoch, liest sich als eine Linie",
                                   band.middle});
                }
            }
        }
    }
    for (ReadabilityFinding& f : crowdedCorners(piecesOnly, limits.crowdedCorner)) {
        out.push_back(std::move(f));
    }
    for (ReadabilityFinding& f : dashedThroughCorners(piecesOnly, limits.foreignCorner)) {
        out.push_back(std::move(f));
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
    const Box e = extentOf(drawing);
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
    const Box e = extentOf(drawing);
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
