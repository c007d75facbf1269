// SPDX-License-Identifier: GPL-3.0-or-later
// The cuts of the family on the block (see search/Search.h).
#include "search/Search.h"

#include <algorithm>
#include <cmath>

namespace kavento::drawing::search {
namespace {

// Values of one axis that the catalogue's bodies use.
std::vector<double> catalogueValues(const Catalogue& catalogue, int axis) {
    // Collects raw values, unsorted, with repeats and possibly outside the block; axisGrid sorts,
    // filters and merges them.
    std::vector<double> values;
    auto add = [&](double v) { values.push_back(v); };
    auto addAll = [&](const std::vector<Body>& bodies) {
        for (const Body& body : bodies) {
            for (const Step& s : body.steps) {
                const std::vector<double>& n = s.numbers;
                switch (s.primitive) {
                case Primitive::Box:
                    // A box holds its origin in numbers 0 to 2 and its sizes in 3 to 5, so both of
                    // its faces across the axis are added.
                    add(n[std::size_t(axis)]);
                    add(n[std::size_t(axis)] + n[std::size_t(axis) + 3]);
                    break;
                case Primitive::PrismX:
                case Primitive::PrismY:
                case Primitive::PrismZ: {
                    const int along = s.primitive == Primitive::PrismX   ? 0
                                      : s.primitive == Primitive::PrismY ? 1
                                                                         : 2;
                    if (axis == along) {
                        add(n[0]);
                        add(n[1]);
                    } else {
                        // The numbers after the two ends are outline points, stored as pairs in
                        // ascending order of the two other axes. For PrismY and axis 2, first is 0
                        // and the offset 1, so numbers 3, 5, 7 and so on are read. makeRamps
                        // writes its prisms in the same layout.
                        const int first = along == 0 ? 1 : 0;
                        const std::size_t offset = axis == first ? 0 : 1;
                        for (std::size_t i = 2 + offset; i < n.size(); i += 2) {
                            add(n[i]);
                        }
                    }
                    break;
                }
                case Primitive::Frustum:
                    // Along z there are a start and a height. Across it there are two rectangles:
                    // for axis 1 the first spans n[1] to n[1] + n[4], the second n[7] to n[7] +
                    // n[9].
                    if (axis == 2) {
                        add(n[2]);
                        add(n[2] + n[5]);
                    } else {
                        add(n[std::size_t(axis)]);
                        add(n[std::size_t(axis)] + n[std::size_t(axis) + 3]);
                        add(n[std::size_t(axis) + 6]);
                        add(n[std::size_t(axis) + 6] + n[std::size_t(axis) + 8]);
                    }
                    break;
                case Primitive::Plane:
                    // Just the plane's point counts; where a slanted plane meets the block's edges
                    // is not worked out here.
                    add(n[std::size_t(axis)]);
                    break;
                case Primitive::Cylinder:
                    break;
                }
            }
        }
    };
    addAll(catalogue.bodies);
    addAll(catalogue.decoys);
    return values;
}
} // namespace

bool holds(const Cut& outer, const Cut& inner) {
    // The removed part is the hull of its corners and its bounds their box, so a part inside
    // another lies inside the other's bounds. The margin is far above the plane test's tolerance
    // below: this check only spares that test for pairs it would refuse anyway.
    constexpr double kMargin = 1e-2;
    for (std::size_t a = 0; a < 3; ++a) {
        if (inner.bounds.lo[a] < outer.bounds.lo[a] - kMargin ||
            inner.bounds.hi[a] > outer.bounds.hi[a] + kMargin) {
            return false;
        }
    }
    // The outer region is convex, so a hull lies in it once its corners do. Corners stay within
    // the block while regions may reach past it, so a shared block face does not spoil the test.
    // Two equal cuts hold one another.
    return std::all_of(inner.corners.begin(), inner.corners.end(), [&](const Vec& p) {
        return std::all_of(outer.region.begin(), outer.region.end(),
                           [&](const HalfSpace& h) { return dot(h.n, p) <= h.c + 1e-6; });
    });
}

std::vector<double> axisGrid(const Catalogue& catalogue, int axis) {
    const double extent = axis == 0 ? catalogue.width : axis == 1 ? catalogue.depth : catalogue.height;
    std::vector<double> grid;
    if (catalogue.scale >= 5) {
        // The kEps keeps an extent such as 11.99999999 from losing its last whole value to
        // rounding.
        for (int v = 0; v <= int(std::floor(extent + kEps)); ++v) {
            grid.push_back(v);
        }
    } else {
        // Fine pixel coordinates: the values the catalogue uses, merged within 5 pixels.
        std::vector<double> values = catalogueValues(catalogue, axis);
        values.push_back(0);
        values.push_back(extent);
        std::sort(values.begin(), values.end());
        // The gap is in model units: at scale 2, 5 pixels are 2.5. The values 0, 1, 3, 9, 10 then
        // leave 0, 3, 9, because each value is compared with the last one kept, not with its
        // neighbour.
        const double gap = 5.0 / catalogue.scale;
        for (const double v : values) {
            if (v < -kEps || v > extent + kEps) {
                continue;
            }
            if (grid.empty() || v - grid.back() >= gap) {
                grid.push_back(v);
            }
        }
        // The far face must be a grid value, since spans takes the last entry for the block's end.
        // In the example above 9 gives way to 10, leaving 0, 3, 10.
        if (extent - grid.back() > kEps) {
            grid.back() = extent;
        }
    }
    return grid;
}

// The grid must not be empty. On a tie the earlier value stays: with 0, 3, 10, the value 6.5 snaps
// to 3.
double snap(const std::vector<double>& grid, double v) {
    double best = grid.front();
    for (const double g : grid) {
        if (std::abs(g - v) < std::abs(best - v)) {
            best = g;
        }
    }
    return best;
}

// --- the family ---

void Search::makeCuts() {
    // The makers append to cuts_ and draw plane numbers from the shared planes_, so block_ and
    // grid_ must be filled beforehand. A second call would append the same cuts again, and
    // changing the order here changes the positions of the cuts in cuts_.
    makeNotches();
    for (int axis = 0; axis < 3; ++axis) {
        makeRamps(axis);
    }
    makeCornerCuts();
}

// Pairs up the grid values, lower one first, and marks whether the pair touches the block's ends.
// The grid 0, 3, 10 gives 0..3 (low), 0..10 (low and high) and 3..10 (high); n values give n(n -
// 1) / 2 spans.
std::vector<Search::Span> Search::spans(int axis) const {
    const std::vector<double>& g = grid_[std::size_t(axis)];
    std::vector<Span> out;
    for (std::size_t i = 0; i < g.size(); ++i) {
        for (std::size_t j = i + 1; j < g.size(); ++j) {
            out.push_back({g[i], g[j], i == 0, j + 1 == g.size()});
        }
    }
    return out;
}

// A cut face on a block face would leave a sliver of nothing; the cut reaches one unit past.
double Search::outwards(int axis, double v) const {
    const std::size_t a = std::size_t(axis);
    // On a block over 0..10, 0 becomes -1 and 10 becomes 11, while 3 stays. The moved planes get
    // numbers of their own, distinct from the block's faces.
    if (std::abs(v - block_.lo[a]) < kEps) {
        return v - 1;
    }
    if (std::abs(v - block_.hi[a]) < kEps) {
        return v + 1;
    }
    return v;
}

void Search::makeNotches() {
    const std::array<std::vector<Span>, 3> s{spans(0), spans(1), spans(2)};
    for (const Span& x : s[0]) {
        for (const Span& y : s[1]) {
            for (const Span& z : s[2]) {
                const std::array<const Span*, 3> all{&x, &y, &z};
                int touching = 0;
                int full = 0;
                for (const Span* p : all) {
                    touching += (p->low || p->high) ? 1 : 0;
                    full += (p->low && p->high) ? 1 : 0;
                }
                // A full span also counts as touching. A step along an edge or a groove in a face
                // passes; a hole straight through with both other spans inside touches on one axis
                // only and is dropped. With two full spans the box would slice off a whole slab,
                // leaving a plain block or two separate ones.
                if (touching < 2 || full > 1) {
                    continue;
                }
                Cut cut;
                Vec lo, hi;
                for (int a = 0; a < 3; ++a) {
                    // The region and the step use the moved ends, but bounds and corners below
                    // keep the true span. holds relies on that difference.
                    lo[std::size_t(a)] = outwards(a, all[std::size_t(a)]->a);
                    hi[std::size_t(a)] = outwards(a, all[std::size_t(a)]->b);
                    Vec n{0, 0, 0};
                    n[std::size_t(a)] = -1;
                    // A lower limit p >= lo is written as -p <= -lo to fit the n . p <= c form.
                    cut.region.push_back(planes_.halfSpace(n, -lo[std::size_t(a)]));
                    n[std::size_t(a)] = 1;
                    cut.region.push_back(planes_.halfSpace(n, hi[std::size_t(a)]));
                    cut.bounds.lo[std::size_t(a)] = all[std::size_t(a)]->a;
                    cut.bounds.hi[std::size_t(a)] = all[std::size_t(a)]->b;
                }
                for (int k = 0; k < 8; ++k) {
                    // The bits of k choose the ends: k = 5 takes x.b, y.a and z.b.
                    cut.corners.push_back({(k & 1) ? x.b : x.a, (k & 2) ? y.b : y.a, (k & 4) ? z.b : z.a});
                }
                // The step has the origin and sizes of the enlarged box. A span 0..3 at the
                // block's low end starts at -1 with size 4.
                cut.step = {Operation::Cut,
                            Primitive::Box,
                            {lo[0], lo[1], lo[2], hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]},
                            0};
                cuts_.push_back(std::move(cut));
            }
        }
    }
}

// Planes containing the direction of `axis`, through two grid points on the outline of the
// block's cross-section, over the whole length or a part starting at one end.
void Search::makeRamps(int axis) {
    // The two axes across the ramp, in ascending order. The outline numbers of the prism step
    // depend on this order.
    const int u = axis == 0 ? 1 : 0;
    const int v = axis == 2 ? 1 : 2;
    const std::size_t su = std::size_t(u);
    const std::size_t sv = std::size_t(v);
    const double u0 = block_.lo[su], u1 = block_.hi[su], v0 = block_.lo[sv], v1 = block_.hi[sv];
    std::vector<std::array<double, 2>> outline;
    for (const double gu : grid_[su]) {
        outline.push_back({gu, v0});
        outline.push_back({gu, v1});
    }
    for (const double gv : grid_[sv]) {
        // The ends are skipped because the loop above has already added the four corners; repeated
        // points would produce repeated cuts.
        if (gv > v0 + kEps && gv < v1 - kEps) {
            outline.push_back({u0, gv});
            outline.push_back({u1, gv});
        }
    }
    auto onSide = [&](const std::array<double, 2>& p, int side) {
        switch (side) {
        case 0:
            return std::abs(p[0] - u0) < kEps;
        case 1:
            return std::abs(p[0] - u1) < kEps;
        case 2:
            return std::abs(p[1] - v0) < kEps;
        default:
            return std::abs(p[1] - v1) < kEps;
        }
    };
    // A ramp must run out through at least one end of the block, so spans lying inside at both
    // ends are left out.
    std::vector<Span> lengths;
    for (const Span& s : spans(axis)) {
        if (s.low || s.high) {
            lengths.push_back(s);
        }
    }
    const std::array<std::array<double, 2>, 4> corners{{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        for (std::size_t j = i + 1; j < outline.size(); ++j) {
            const auto& p = outline[i];
            const auto& q = outline[j];
            // A line between two points of one side runs along a block face and does not divide
            // the cross-section. A corner belongs to two sides, so it is refused with points on
            // either of them.
            bool sameSide = false;
            for (int side = 0; side < 4; ++side) {
                sameSide = sameSide || (onSide(p, side) && onSide(q, side));
            }
            if (sameSide) {
                continue;
            }
            // The two signs remove opposite sides of the same line. For p = (0, 3) and q = (4, 0),
            // sign 1 gives n = (3, 4) and c = 12, which removes the side away from the origin;
            // sign -1 removes the corner at the origin.
            for (const double sign : {1.0, -1.0}) {
                // Removed: where n . (w - p) > 0.
                const std::array<double, 2> n{sign * -(q[1] - p[1]), sign * (q[0] - p[0])};
                const double c = n[0] * p[0] + n[1] * p[1];
                // The removed part of the cross-section, a polygon, and one reaching past the
                // outline for the engine.
                std::vector<std::array<double, 2>> inner = clipPolygon(corners, n, c);
                if (area(inner) < kEps) {
                    continue;
                }
                const double margin = 1;
                const std::array<std::array<double, 2>, 4> wide{{{u0 - margin, v0 - margin},
                                                                 {u1 + margin, v0 - margin},
                                                                 {u1 + margin, v1 + margin},
                                                                 {u0 - margin, v1 + margin}}};
                // The same line clips a larger rectangle, so the slanted face stays in place while
                // the other sides move off the block. On a cross-section 0..10 by 0..10, the
                // corner triangle from the example becomes (-1, -1), (5.33, -1), (-1, 3.75).
                const std::vector<std::array<double, 2>> outer = clipPolygon(wide, n, c);
                for (const Span& length : lengths) {
                    Cut cut;
                    const double t0 = outwards(axis, length.a);
                    const double t1 = outwards(axis, length.b);
                    Vec na{0, 0, 0};
                    na[std::size_t(axis)] = -1;
                    cut.region.push_back(planes_.halfSpace(na, -t0));
                    na[std::size_t(axis)] = 1;
                    cut.region.push_back(planes_.halfSpace(na, t1));
                    Vec np{0, 0, 0};
                    np[su] = -n[0];
                    np[sv] = -n[1];
                    // The removed side n . w >= c, negated to fit HalfSpace. Across the axis this
                    // is the region's sole limit; the block's own interval bounds the rest when
                    // rays are followed.
                    cut.region.push_back(planes_.halfSpace(np, -c));
                    cut.bounds.lo[std::size_t(axis)] = length.a;
                    cut.bounds.hi[std::size_t(axis)] = length.b;
                    // Starting from an inverted box lets the first vertex set both ends. The inner
                    // polygon is used, so the bounds do not include the margin.
                    cut.bounds.lo[su] = kInf;
                    cut.bounds.hi[su] = -kInf;
                    cut.bounds.lo[sv] = kInf;
                    cut.bounds.hi[sv] = -kInf;
                    for (const auto& w : inner) {
                        cut.bounds.lo[su] = std::min(cut.bounds.lo[su], w[0]);
                        cut.bounds.hi[su] = std::max(cut.bounds.hi[su], w[0]);
                        cut.bounds.lo[sv] = std::min(cut.bounds.lo[sv], w[1]);
                        cut.bounds.hi[sv] = std::max(cut.bounds.hi[sv], w[1]);
                    }
                    for (const auto& w : inner) {
                        for (const double t : {length.a, length.b}) {
                            Vec p;
                            p[std::size_t(axis)] = t;
                            p[su] = w[0];
                            p[sv] = w[1];
                            cut.corners.push_back(p);
                        }
                    }
                    const Primitive prism = axis == 0   ? Primitive::PrismX
                                            : axis == 1 ? Primitive::PrismY
                                                        : Primitive::PrismZ;
                    std::vector<double> numbers{t0, t1};
                    for (const auto& w : outer) {
                        numbers.push_back(w[0]);
                        numbers.push_back(w[1]);
                    }
                    cut.step = {Operation::Cut, prism, std::move(numbers), 0};
                    cuts_.push_back(std::move(cut));
                }
            }
        }
    }
}

// The part of a convex polygon where n . w >= c.
std::vector<std::array<double, 2>> Search::clipPolygon(const std::array<std::array<double, 2>, 4>& polygon,
                                                       const std::array<double, 2>& n, double c) {
    // Walks the edges once, keeping corners on the wanted side and adding a point where an edge
    // crosses the line. The polygon's turning direction is preserved, and the result is empty when
    // the polygon lies wholly on the other side.
    std::vector<std::array<double, 2>> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        const double da = n[0] * a[0] + n[1] * a[1] - c;
        const double db = n[0] * b[0] + n[1] * b[1] - c;
        if (da >= -kEps) {
            out.push_back(a);
        }
        // Both ends must be clear of the line by kEps; an end on it is already kept as a corner.
        // The signs differ, so the divisor cannot be zero: da = 2 and db = -6 give t = 0.25.
        if ((da > kEps && db < -kEps) || (da < -kEps && db > kEps)) {
            const double t = da / (da - db);
            out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
    }
    // Points on the line may repeat where it passes through a corner.
    std::vector<std::array<double, 2>> unique;
    for (const auto& p : out) {
        if (unique.empty() || std::abs(unique.back()[0] - p[0]) + std::abs(unique.back()[1] - p[1]) > kEps) {
            unique.push_back(p);
        }
    }
    // The loop above compares neighbours in the list, so the closing pair, last and first, needs
    // its own check.
    if (unique.size() > 1 &&
        std::abs(unique.front()[0] - unique.back()[0]) + std::abs(unique.front()[1] - unique.back()[1]) <
            kEps) {
        unique.pop_back();
    }
    return unique;
}

// The shoelace sum; the absolute value makes the turning direction irrelevant. (0, 0), (4, 0), (0,
// 3) gives 12 / 2 = 6, and fewer than three points give 0.
double Search::area(const std::vector<std::array<double, 2>>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        twice += a[0] * b[1] - a[1] * b[0];
    }
    return std::abs(twice) / 2;
}

void Search::makeCornerCuts() {
    for (int corner = 0; corner < 8; ++corner) {
        Vec c;
        for (int a = 0; a < 3; ++a) {
            // Bit a of the corner number picks the high end of axis a: corner 5 is high in x, low
            // in y and high in z.
            c[std::size_t(a)] = (corner >> a & 1) ? block_.hi[std::size_t(a)] : block_.lo[std::size_t(a)];
        }
        std::array<std::vector<double>, 3> reach; // distances along the three edges
        for (int a = 0; a < 3; ++a) {
            for (const double g : grid_[std::size_t(a)]) {
                const double d = std::abs(g - c[std::size_t(a)]);
                // The corner's own grid value is dropped because the distances become divisors
                // below. From the high end of the grid 0, 3, 10 the distances are 10 and 7.
                if (d > kEps) {
                    reach[std::size_t(a)].push_back(d);
                }
            }
        }
        Vec dir;
        for (int a = 0; a < 3; ++a) {
            dir[std::size_t(a)] = (corner >> a & 1) ? -1 : 1; // from the corner into the block
        }
        for (const double dx : reach[0]) {
            for (const double dy : reach[1]) {
                for (const double dz : reach[2]) {
                    // Plane (p - c) . (dir_x / dx, dir_y / dy, dir_z / dz) = 1; the corner side
                    // (< 1) is removed.
                    const Vec n{-dir[0] / dx, -dir[1] / dy, -dir[2] / dz};
                    // For the corner (0, 0, 0) with distances 2, 4 and 5, n is (-1/2, -1/4, -1/5)
                    // and the offset -1, so the removed side is x/2 + y/4 + z/5 < 1.
                    const double offset = dot(n, c) - 1; // n . p > offset is the corner side
                    Cut cut;
                    // One half-space is enough, since the block limits it on the other sides.
                    // Planes evens out the sign of the normal, so the negated form gets the same
                    // number.
                    cut.region.push_back(planes_.halfSpace({-n[0], -n[1], -n[2]}, -offset));
                    // A point on the plane, where it meets the edge along x. The step pairs it
                    // with n, which points to the removed side, the opposite of the region's
                    // normal.
                    const Vec point{c[0] + dir[0] * dx, c[1], c[2]};
                    for (int a = 0; a < 3; ++a) {
                        const double reachA = a == 0 ? dx : a == 1 ? dy : dz;
                        const double far = c[std::size_t(a)] + dir[std::size_t(a)] * reachA;
                        cut.bounds.lo[std::size_t(a)] = std::min(c[std::size_t(a)], far);
                        cut.bounds.hi[std::size_t(a)] = std::max(c[std::size_t(a)], far);
                    }
                    // The removed part is a tetrahedron: the block's corner and the plane's three
                    // meeting points with its edges.
                    cut.corners = {c,
                                   {c[0] + dir[0] * dx, c[1], c[2]},
                                   {c[0], c[1] + dir[1] * dy, c[2]},
                                   {c[0], c[1], c[2] + dir[2] * dz}};
                    cut.step = {Operation::Cut,
                                Primitive::Plane,
                                {point[0], point[1], point[2], n[0], n[1], n[2]},
                                0};
                    cuts_.push_back(std::move(cut));
                }
            }
        }
    }
}

} // namespace kavento::drawing::search
