// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Candidates.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kavento::drawing::proof {
namespace {

// Points this close are one point computed twice (a crossing of three lines, a vertex joined from
// two pairs of junctions); merging only these keeps every test's tolerance whole.
constexpr double kSameNumber = 1e-6;

double length(const Pixel& a, const Pixel& b) {
    return std::hypot(b[0] - a[0], b[1] - a[1]);
}

Pixel pixel(const Point2& p) {
    return {p.x, p.y};
}

// Finds junctions near a point by whole-pixel buckets.
class JunctionIndex {
public:
    // Each point is filed under the pixel square that holds it, and points are not merged here, so
    // one square may hold several.
    explicit JunctionIndex(const std::vector<Pixel>& points) {
        for (const Pixel& p : points) {
            buckets_[key(p)].push_back(p);
        }
    }
    // Looks in the point's own square and the eight around it, because a junction just across a
    // square's border can still be in reach. That finds all junctions in reach as long as
    // kSamePoint is at most one pixel; a larger tolerance would need more rings. The distance is
    // taken per axis, so the reach is a square and not a circle.
    [[nodiscard]] bool near(const Pixel& p) const {
        const auto [bx, by] = key(p);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = buckets_.find({bx + dx, by + dy});
                if (it == buckets_.end()) {
                    continue;
                }
                for (const Pixel& q : it->second) {
                    if (std::abs(q[0] - p[0]) <= kSamePoint && std::abs(q[1] - p[1]) <= kSamePoint) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    // Rounds down rather than towards zero, so squares stay one pixel wide on both sides of zero:
    // -0.3 goes to -1 and 0.3 to 0.
    static std::pair<long long, long long> key(const Pixel& p) {
        return {static_cast<long long>(std::floor(p[0])), static_cast<long long>(std::floor(p[1]))};
    }
    std::map<std::pair<long long, long long>, std::vector<Pixel>> buckets_;
};

// The parts of [0, total] that the intervals leave open.
std::vector<std::pair<double, double>> gaps(std::vector<std::pair<double, double>> intervals, double total) {
    std::ranges::sort(intervals);
    std::vector<std::pair<double, double>> open;
    double reached = 0;
    for (const auto& [from, to] : intervals) {
        if (from > reached) {
            // An interval may start beyond the end, so the gap before it is cut at total.
            open.emplace_back(reached, std::min(from, total));
        }
        // The maximum matters when an interval lies inside an earlier one, or wholly before 0: the
        // sweep must not move back.
        reached = std::max(reached, to);
        if (reached >= total) {
            break;
        }
    }
    if (reached < total) {
        open.emplace_back(reached, total);
    }
    return open;
}

// Whether two segments lie on one line: the ends of the shorter lie on the longer's line (so a
// short segment's small error of direction does not swing far along a long one).
bool onOneLine(const Segment& s, const Segment& t) {
    const bool sLonger = length(s.first, s.second) >= length(t.first, t.second);
    const Segment& longer = sLonger ? s : t;
    const Segment& shorter = sLonger ? t : s;
    const double total = length(longer.first, longer.second);
    // Two segments that are both points give no direction to measure against, and count as not on
    // one line.
    if (total < 1e-9) {
        return false;
    }
    const Pixel dir{(longer.second[0] - longer.first[0]) / total,
                    (longer.second[1] - longer.first[1]) / total};
    // The direction has length 1, so this cross product is the distance in pixels from the
    // longer's line. Nothing is measured along the line: two segments far apart on the same line
    // pass, and the caller has to compare their stretches.
    auto across = [&](const Pixel& p) {
        return std::abs((p[0] - longer.first[0]) * dir[1] - (p[1] - longer.first[1]) * dir[0]);
    };
    return across(shorter.first) <= kSamePoint && across(shorter.second) <= kSamePoint;
}

// The stretches of the segments lying on the line from a to b, as parameters in pixels from a.
std::vector<std::pair<double, double>> stretchesAlong(const Pixel& a, const Pixel& b,
                                                      const std::vector<Segment>& segments) {
    // The division below needs a and b apart. Both callers, `onSegments` and `uncovered`, return
    // early for a short length before they come here.
    const double total = length(a, b);
    const Pixel dir{(b[0] - a[0]) / total, (b[1] - a[1]) / total};
    std::vector<std::pair<double, double>> out;
    for (const Segment& s : segments) {
        if (!onOneLine({a, b}, s)) {
            continue;
        }
        const double tp = (s.first[0] - a[0]) * dir[0] + (s.first[1] - a[1]) * dir[1];
        const double tq = (s.second[0] - a[0]) * dir[0] + (s.second[1] - a[1]) * dir[1];
        // The minimum and maximum make the result independent of which way the segment was drawn.
        // Widening by kSamePoint at both ends lets segments that nearly touch close up, so a hole
        // between two of them measures 2 * kSamePoint less than it is. Values below 0 or beyond
        // the length are left for `gaps` to handle.
        out.emplace_back(std::min(tp, tq) - kSamePoint, std::max(tp, tq) + kSamePoint);
    }
    return out;
}

// The vector must not be zero; `prune` therefore relies on the two ends of an edge being different
// points.
Vec3 unit(const Vec3& v) {
    const double n = std::sqrt(dot(v, v));
    return {v.x / n, v.y / n, v.z / n};
}

} // namespace

Lines linesOf(const std::vector<Piece>& pieces) {
    Lines lines;
    for (const Piece& p : pieces) {
        // `segments` and `dashed` grow together, so one index serves both. A piece of any kind but
        // Visible goes into `hidden`, while `dashed` is set for Hidden alone.
        lines.segments.emplace_back(pixel(p.a), pixel(p.b));
        lines.dashed.push_back(p.kind == LineKind::Hidden);
        (p.kind == LineKind::Visible ? lines.visible : lines.hidden).emplace_back(pixel(p.a), pixel(p.b));
    }
    // Junctions are the ends of all pieces and the crossings of each pair, whether or not the
    // pieces end where they cross.
    std::vector<Pixel> points;
    for (const Piece& p : pieces) {
        points.push_back(pixel(p.a));
        points.push_back(pixel(p.b));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Pixel a = pixel(pieces[i].a);
        const Pixel b = pixel(pieces[i].b);
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Pixel c = pixel(pieces[j].a);
            const Pixel d = pixel(pieces[j].b);
            const double rx = b[0] - a[0], ry = b[1] - a[1], sx = d[0] - c[0], sy = d[1] - c[1];
            const double denom = rx * sy - ry * sx;
            // Parallel pieces have no single crossing; if they overlap, their ends are already in
            // the list. A piece of zero length also gives 0 here, so the divisions by length below
            // are never reached with one.
            if (std::abs(denom) < 1e-12) {
                continue;
            }
            // Solves a + t * r = c + u * s by cross products. For a piece from (0, 0) to (10, 0)
            // and one from (4, -2) to (4, 6), denom is 80, t is 32 / 80 = 0.4 and u is 20 / 80 =
            // 0.25, which gives the crossing (4, 0).
            const double t = ((c[0] - a[0]) * sy - (c[1] - a[1]) * sx) / denom;
            const double u = ((c[0] - a[0]) * ry - (c[1] - a[1]) * rx) / denom;
            // t and u are fractions of a piece's length, so the tolerance in pixels is divided by
            // that length. Pieces that stop just short of each other still make a junction.
            const double slackT = kSamePoint / std::hypot(rx, ry);
            const double slackU = kSamePoint / std::hypot(sx, sy);
            if (t >= -slackT && t <= 1 + slackT && u >= -slackU && u <= 1 + slackU) {
                points.push_back({a[0] + t * rx, a[1] + t * ry});
            }
        }
    }
    // One point per cluster: sorted, then merged with what lies within reach.
    std::ranges::sort(points);
    for (const Pixel& p : points) {
        const bool seen = std::ranges::any_of(lines.junctions, [&](const Pixel& q) {
            return std::abs(q[0] - p[0]) <= kSameNumber && std::abs(q[1] - p[1]) <= kSameNumber;
        });
        if (!seen) {
            lines.junctions.push_back(p);
        }
    }
    return lines;
}

// Tries each junction of one view with each of the other and keeps the points that project back
// onto both. The same point can come out more than once; `candidateEdges` merges such copies.
std::vector<Vec3> joinedVertices(const PlacedView& a, const PlacedView& b) {
    // Least squares over the four equations of two projections: M p = r, p = (MᵀM)⁻¹ Mᵀ r.
    const auto& la = a.projection->linear();
    const auto& lb = b.projection->linear();
    const std::array<std::array<double, 3>, 4> m{la[0], la[1], lb[0], lb[1]};
    std::array<std::array<double, 3>, 3> mtm{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int r = 0; r < 4; ++r) {
                mtm[i][j] += m[r][i] * m[r][j];
            }
        }
    }
    const double det = mtm[0][0] * (mtm[1][1] * mtm[2][2] - mtm[1][2] * mtm[2][1]) -
                       mtm[0][1] * (mtm[1][0] * mtm[2][2] - mtm[1][2] * mtm[2][0]) +
                       mtm[0][2] * (mtm[1][0] * mtm[2][1] - mtm[1][1] * mtm[2][0]);
    std::vector<Vec3> out;
    if (std::abs(det) < 1e-9) {
        return out; // one direction of sight: the views fix no point
    }
    std::array<std::array<double, 3>, 3> inv{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Taking the indices round in a cycle gives each cofactor its sign without a separate
            // factor of -1. Rows come from j and columns from i, which is the transposition an
            // inverse needs.
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            inv[i][j] = (mtm[i1][j1] * mtm[i2][j2] - mtm[i1][j2] * mtm[i2][j1]) / det;
        }
    }
    const Point2 oa0 = a.projection->offset();
    const Point2 ob0 = b.projection->offset();
    const Pixel oa{oa0.x, oa0.y};
    const Pixel ob{ob0.x, ob0.y};
    for (const Pixel& ja : a.lines->junctions) {
        for (const Pixel& jb : b.lines->junctions) {
            // Offset and shift are taken off first, since the matrix holds the linear parts alone.
            const std::array<double, 4> r{ja[0] - oa[0] - a.shift[0], ja[1] - oa[1] - a.shift[1],
                                          jb[0] - ob[0] - b.shift[0], jb[1] - ob[1] - b.shift[1]};
            std::array<double, 3> mtr{};
            for (int i = 0; i < 3; ++i) {
                for (int k = 0; k < 4; ++k) {
                    mtr[i] += m[k][i] * r[k];
                }
            }
            Vec3 p{};
            p.x = inv[0][0] * mtr[0] + inv[0][1] * mtr[1] + inv[0][2] * mtr[2];
            p.y = inv[1][0] * mtr[0] + inv[1][1] * mtr[1] + inv[1][2] * mtr[2];
            p.z = inv[2][0] * mtr[0] + inv[2][1] * mtr[1] + inv[2][2] * mtr[2];
            // Four equations for three unknowns give a point for any pair, also for junctions that
            // do not belong together. If both views show x at scale 1, one junction at x = 10 and
            // the other at x = 14, the solution settles on 12 and misses both by 2 pixels.
            // Projecting back exposes such pairs.
            const Pixel pa = a.toPixels(p);
            const Pixel pb = b.toPixels(p);
            if (length(pa, ja) <= kSamePoint && length(pb, jb) <= kSamePoint) {
                out.push_back(p);
            }
        }
    }
    return out;
}

// Filters the points by a further view: a real corner has to show up there as a junction too.
void keepOnJunctions(std::vector<Vec3>& points, const PlacedView& view) {
    const JunctionIndex index(view.lines->junctions);
    std::erase_if(points, [&](const Vec3& p) { return !index.near(view.toPixels(p)); });
}

namespace {

// Whether the projection of p-q lies on the segments but for gaps the canonical step could have
// dropped.
bool onSegments(const Vec3& p, const Vec3& q, const PlacedView& view, const std::vector<Segment>& segments) {
    const Pixel a = view.toPixels(p);
    const Pixel b = view.toPixels(q);
    const double total = length(a, b);
    if (total < kShortestDrawn + kSamePoint) {
        return true; // a point, or short enough to have been dropped
    }
    // `gaps` sees stretches already widened by kSamePoint, so the hole accepted on paper is a
    // little larger than the limit below: up to 2 * kSamePoint more between two segments, and
    // kSamePoint more at an end of the edge.
    for (const auto& [from, to] : gaps(stretchesAlong(a, b, segments), total)) {
        if (to - from >= kShortestDrawn + kSamePoint) {
            return false;
        }
    }
    return true;
}

} // namespace

// Visible and hidden lines count alike, because one edge may be drawn partly solid and partly
// dashed. Passing is necessary for an edge but does not prove one, as the line may belong to
// another edge in front or behind.
bool mayBeEdge(const Vec3& p, const Vec3& q, const PlacedView& view) {
    return onSegments(p, q, view, view.lines->segments);
}

// Joins each pair of vertices whose connection is drawn in every view. Three vertices along one
// drawn line give all three pairs, the long one included. The functions below that thin out the
// result remove edges and leave `vertices` as it is, so the indices in `edges` stay valid.
Candidates candidateEdges(std::vector<Vec3> vertices, const std::vector<PlacedView>& views) {
    // One vertex per point.
    std::vector<Vec3> unique;
    for (const Vec3& v : vertices) {
        const bool seen = std::ranges::any_of(unique, [&](const Vec3& u) {
            // Points are the same when they agree in all views, measured in pixels. The views must
            // therefore look along at least two directions, or points one behind the other would
            // merge. With no views at all, everything merges into the first vertex.
            return std::ranges::all_of(views, [&](const PlacedView& view) {
                const Pixel a = view.toPixels(u);
                const Pixel b = view.toPixels(v);
                return length(a, b) <= kSameNumber;
            });
        });
        if (!seen) {
            unique.push_back(v);
        }
    }
    Candidates c{std::move(unique), {}};
    for (int i = 0; i < int(c.vertices.size()); ++i) {
        // Starting at i + 1 stores each edge once, with the smaller index first, and never joins a
        // vertex to itself.
        for (int j = i + 1; j < int(c.vertices.size()); ++j) {
            if (std::ranges::all_of(views, [&](const PlacedView& view) {
                    return mayBeEdge(c.vertices[std::size_t(i)], c.vertices[std::size_t(j)], view);
                })) {
                c.edges.emplace_back(i, j);
            }
        }
    }
    return c;
}

// Both ends of an edge must fall on junctions of the view. Each vertex is looked up once and the
// edges then read the flags, since many edges share a vertex.
void keepEdgesAtJunctions(Candidates& c, const PlacedView& view) {
    const JunctionIndex index(view.lines->junctions);
    std::vector<bool> atJunction(c.vertices.size());
    for (std::size_t v = 0; v < c.vertices.size(); ++v) {
        atJunction[v] = index.near(view.toPixels(c.vertices[v]));
    }
    std::erase_if(c.edges, [&](const std::pair<int, int>& e) {
        return !atJunction[std::size_t(e.first)] || !atJunction[std::size_t(e.second)];
    });
}

// Applies the test of `candidateEdges` for one more view, without building the pairs again.
void keepEdgesIn(Candidates& c, const PlacedView& view) {
    std::erase_if(c.edges, [&](const std::pair<int, int>& e) {
        return !mayBeEdge(c.vertices[std::size_t(e.first)], c.vertices[std::size_t(e.second)], view);
    });
}

Box boundingBox(const std::vector<Vec3>& points) {
    // The box starts inside out so that the first point sets both corners. For an empty list it is
    // returned that way, with low above high.
    Box box{{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
    for (const Vec3& p : points) {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
    }
    return box;
}

// Nothing of a body can stand in front of an edge lying on a side of its bounding box that faces
// the viewer, so such an edge must be drawn solid. This holds only if the box encloses the whole
// body. Edges elsewhere are kept, because they may be hidden.
void keepVisibleWhereCertain(Candidates& c, const PlacedView& view, const Box& box) {
    const Vec3 d = view.projection->towardsViewer();
    constexpr double kOnSide = 1e-7;
    // The sides of the box facing the viewer, as (axis, coordinate).
    std::vector<std::pair<int, double>> sides;
    const double toward[3] = {d.x, d.y, d.z};
    const double low[3] = {box.low.x, box.low.y, box.low.z};
    const double high[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The sign tells which of the two sides on an axis faces the viewer. A direction of (0, 0,
        // 1) gives just the upper z side; one slanted along all three axes gives three sides. An
        // axis with a component near 0 has its sides seen edge-on, and neither is taken.
        if (toward[axis] > 1e-9) {
            sides.emplace_back(axis, high[axis]);
        } else if (toward[axis] < -1e-9) {
            sides.emplace_back(axis, low[axis]);
        }
    }
    auto coordinate = [](const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    std::erase_if(c.edges, [&](const std::pair<int, int>& e) {
        const Vec3& p = c.vertices[std::size_t(e.first)];
        const Vec3& q = c.vertices[std::size_t(e.second)];
        // Both ends must lie on the same side. An edge from one side to another may run through
        // the inside of the box, where it can be covered.
        const bool facing = std::ranges::any_of(sides, [&](const std::pair<int, double>& side) {
            return std::abs(coordinate(p, side.first) - side.second) <= kOnSide &&
                   std::abs(coordinate(q, side.first) - side.second) <= kOnSide;
        });
        // Only the visible segments are searched here, so a dashed line does not save the edge.
        // One too short to be sure of being drawn passes in `onSegments` and stays.
        return facing && !onSegments(p, q, view, view.lines->visible);
    });
}

// At a corner of a body with flat faces, at least three edges meet that do not all lie in one
// plane. Vertices without that lose their edges, which may leave a neighbour short, so the passes
// repeat until none falls. Each repeat needs a vertex newly marked dead, so the loop ends. The
// dead vertices stay in the list, unused by any edge.
void prune(Candidates& c) {
    std::vector<bool> alive(c.vertices.size(), true);
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::vector<Vec3>> directions(c.vertices.size());
        for (const auto& [i, j] : c.edges) {
            const Vec3 d = unit(minus(c.vertices[std::size_t(j)], c.vertices[std::size_t(i)]));
            directions[std::size_t(i)].push_back(d);
            directions[std::size_t(j)].push_back({-d.x, -d.y, -d.z});
        }
        for (std::size_t v = 0; v < c.vertices.size(); ++v) {
            if (!alive[v]) {
                continue;
            }
            const auto& ds = directions[v];
            bool spans = false;
            for (std::size_t a = 0; a < ds.size() && !spans; ++a) {
                for (std::size_t b = a + 1; b < ds.size() && !spans; ++b) {
                    const Vec3 n = cross(ds[a], ds[b]);
                    // The directions have length 1, so this is the squared sine of the angle
                    // between them, and the limit means a sine of 1e-6. Edges running the same or
                    // opposite ways define no plane.
                    if (dot(n, n) < 1e-12) {
                        continue;
                    }
                    // n is the normal of the plane of two edges, and a third edge must leave that
                    // plane. With directions x, y and -x the normal is z, no direction has a part
                    // along it, and the vertex fails.
                    spans =
                        std::ranges::any_of(ds, [&](const Vec3& d) { return std::abs(dot(n, d)) > 1e-6; });
                }
            }
            if (!spans) {
                alive[v] = false;
                changed = true;
            }
        }
        std::erase_if(c.edges, [&](const std::pair<int, int>& e) {
            return !alive[std::size_t(e.first)] || !alive[std::size_t(e.second)];
        });
    }
}

namespace {

// Whether the candidate edges, drawn as `edges`, leave a stretch of the segment uncovered.
bool uncovered(const Segment& segment, const std::vector<Segment>& edges) {
    const auto& [a, b] = segment;
    const double total = length(a, b);
    if (total < kSamePoint) {
        return false;
    }
    return std::ranges::any_of(
        gaps(stretchesAlong(a, b, edges), total),
        [](const std::pair<double, double>& gap) { return gap.second - gap.first > 2 * kSamePoint; });
}

std::vector<Segment> drawnEdges(const Candidates& c, const PlacedView& view) {
    std::vector<Segment> edges;
    for (const auto& [i, j] : c.edges) {
        edges.emplace_back(view.toPixels(c.vertices[std::size_t(i)]),
                           view.toPixels(c.vertices[std::size_t(j)]));
    }
    return edges;
}

// Whether an edge drawn as e may lie along the line from a to b at some shift: what
// `onOneLine` asks of the shorter's ends against the longer's line, for their directions alone.
bool runsAlong(const Pixel& a, const Pixel& b, const Segment& e) {
    const Pixel line{b[0] - a[0], b[1] - a[1]};
    const Pixel edge{e.second[0] - e.first[0], e.second[1] - e.first[1]};
    const double lineLength = std::hypot(line[0], line[1]);
    const double edgeLength = std::hypot(edge[0], edge[1]);
    const double cross = std::abs(line[0] * edge[1] - line[1] * edge[0]);
    const double longer = std::max(lineLength, edgeLength);
    return longer < 1e-9 || cross / longer <= 2 * kSamePoint + 1e-9;
}

double squaredDistanceToSegment(double x, double y, const Segment& s) {
    const double dx = s.second[0] - s.first[0];
    const double dy = s.second[1] - s.first[1];
    const double dd = dx * dx + dy * dy;
    // Clamping makes the nearest point an end of the segment when the foot of the perpendicular
    // falls outside: for (5, 3) and a segment from (0, 0) to (4, 0), t is cut from 1.25 to 1 and
    // the result is 1 + 9 = 10. A segment of no length is treated as its first point.
    const double t =
        dd < 1e-18 ? 0 : std::clamp(((x - s.first[0]) * dx + (y - s.first[1]) * dy) / dd, 0.0, 1.0);
    const double ex = x - s.first[0] - t * dx;
    const double ey = y - s.first[1] - t * dy;
    return ex * ex + ey * ey;
}

using Shift = std::pair<long long, long long>;

// The whole-pixel shifts t that bring the edge drawn as e within a quarter pixel of p. A line
// covered at a shift has, within 3.2 * kSamePoint of each of its ends, an edge drawn along it
// (`uncovered` leaves no gap over 2 * kSamePoint, and each edge's stretch reaches kSamePoint
// beyond it), so these shifts hold every one that may cover a line ending at p.
void shiftsNear(const Pixel& p, const Segment& e, std::vector<Shift>& into) {
    // This has to stay at least the 3.2 * kSamePoint named above; if kSamePoint is raised beyond
    // that, covering shifts would be missed.
    constexpr double kReach = 0.25;
    // The shifts that carry some point of e exactly onto p are p minus the points of e, which
    // again form a segment. The task becomes finding whole-number points near it. For p = (10, 5)
    // and e from (7, 5) to (9.9, 5), it runs from (3, 0) to (0.1, 0) and yields the shifts (0, 0),
    // (1, 0), (2, 0) and (3, 0).
    const Segment apart{{p[0] - e.first[0], p[1] - e.first[1]}, {p[0] - e.second[0], p[1] - e.second[1]}};
    // Along the axis the segment runs more along, then across it: the points within reach of a
    // whole value u lie between the segment's other coordinates at u - reach and u + reach.
    const std::size_t major =
        std::abs(apart.second[0] - apart.first[0]) >= std::abs(apart.second[1] - apart.first[1]) ? 0 : 1;
    const std::size_t minor = 1 - major;
    const Pixel& lo = apart.first[major] <= apart.second[major] ? apart.first : apart.second;
    const Pixel& hi = apart.first[major] <= apart.second[major] ? apart.second : apart.first;
    const double run = hi[major] - lo[major];
    const auto across = [&](double u) {
        const double f = run < 1e-12 ? 0 : std::clamp((u - lo[major]) / run, 0.0, 1.0);
        return lo[minor] + f * (hi[minor] - lo[minor]);
    };
    for (double u = std::ceil(lo[major] - kReach); u <= hi[major] + kReach; ++u) {
        const double v0 = across(u - kReach);
        const double v1 = across(u + kReach);
        for (double v = std::ceil(std::min(v0, v1) - kReach); v <= std::max(v0, v1) + kReach; ++v) {
            const double x = major == 0 ? u : v;
            const double y = major == 0 ? v : u;
            // The loops cover a somewhat wider area than the true reach, so the exact distance
            // decides.
            if (squaredDistanceToSegment(x, y, apart) <= kReach * kReach) {
                into.emplace_back(std::llround(x), std::llround(y));
            }
        }
    }
}

} // namespace

// Returns the indices of lines that no whole-pixel shift of the drawn edges can cover. Each line
// may use a shift of its own, so an empty result does not show that one shift covers all lines
// together.
std::vector<std::size_t> uncoveredAtEveryShift(const Candidates& c, const Lines& lines,
                                               const ViewProjection& projection) {
    const std::vector<Segment> edges = drawnEdges(c, {&lines, &projection, {0, 0}});
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.segments.size(); ++i) {
        const auto& [a, b] = lines.segments[i];
        if (length(a, b) < kSamePoint) {
            continue; // `uncovered` counts a line this short as covered
        }
        // A covering shift must bring an edge to both ends of the line, though not necessarily the
        // same edge. Intersecting the two lists leaves few shifts for the costly test.
        std::vector<Shift> nearA;
        std::vector<Shift> nearB;
        for (const Segment& e : edges) {
            if (runsAlong(a, b, e)) {
                shiftsNear(a, e, nearA);
                shiftsNear(b, e, nearB);
            }
        }
        // Several edges can suggest the same shift. Duplicates are removed from nearA so that none
        // is tested twice; nearB is only searched, so sorting is enough.
        std::ranges::sort(nearA);
        nearA.erase(std::unique(nearA.begin(), nearA.end()), nearA.end());
        std::ranges::sort(nearB);
        const bool covered = std::ranges::any_of(nearA, [&](const Shift& t) {
            if (!std::ranges::binary_search(nearB, t)) {
                return false;
            }
            // Starts from the unshifted edges each time, as the shifts are measured from there.
            // All edges are moved, because several may cover the line in pieces.
            std::vector<Segment> shifted = edges;
            for (auto& [p, q] : shifted) {
                for (Pixel* end : {&p, &q}) {
                    (*end)[0] += double(t.first);
                    (*end)[1] += double(t.second);
                }
            }
            return !uncovered(lines.segments[i], shifted);
        });
        if (!covered) {
            out.push_back(i);
        }
    }
    return out;
}

// True as well when the view has no lines. It stops at the first uncovered line, where
// `uncoveredLines` goes through them all.
bool linesCovered(const Candidates& c, const PlacedView& view) {
    const std::vector<Segment> edges = drawnEdges(c, view);
    return std::ranges::none_of(view.lines->segments, [&](const Segment& s) { return uncovered(s, edges); });
}

// Gives positions in the view's `segments`, in rising order. The list is empty exactly when
// `linesCovered` holds for the same arguments.
std::vector<std::size_t> uncoveredLines(const Candidates& c, const PlacedView& view) {
    const std::vector<Segment> edges = drawnEdges(c, view);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < view.lines->segments.size(); ++i) {
        if (uncovered(view.lines->segments[i], edges)) {
            out.push_back(i);
        }
    }
    return out;
}

} // namespace kavento::drawing::proof
