// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kavento::drawing::proof {
namespace {

// Whether x (in the plane) lies in the convex hull of the plane's vertices, within the
// tolerance: a face of the plane lies in that hull.
bool inHull(const FacePlane& plane, const std::vector<Vec3>& vertices, const Vec3& x, double tolerance) {
    // Drop the coordinate the normal leans on most.
    const double ax = std::abs(plane.normal.x), ay = std::abs(plane.normal.y), az = std::abs(plane.normal.z);
    auto flat = [&](const Vec3& v) -> std::array<double, 2> {
        if (ax >= ay && ax >= az) {
            return {v.y, v.z};
        }
        if (ay >= az) {
            return {v.x, v.z};
        }
        return {v.x, v.y};
    };
    std::vector<std::array<double, 2>> points;
    for (int v : plane.vertices) {
        points.push_back(flat(vertices[std::size_t(v)]));
    }
    std::ranges::sort(points);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return true; // no area: keep the crossing (errs towards ambiguity)
    }
    auto turn = [](const std::array<double, 2>& o, const std::array<double, 2>& a,
                   const std::array<double, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    // Monotone chain, counter-clockwise.
    std::vector<std::array<double, 2>> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    const auto p = flat(x);
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % hull.size()];
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        if (len > 0 && turn(a, b, p) / len < -tolerance) {
            return false;
        }
    }
    return true;
}

// Whether the picture point lies in a region of the view's lines that borders the outside across
// one line: a 2D ray from it meets exactly one line, properly inside it. Such a region belongs
// to the solid's outline (the line is an edge of the solid, and the outside holds none of it).
bool insideOutline(const Pixel& q, const Lines& lines) {
    constexpr std::array<std::array<double, 2>, 4> directions{
        {{1, 0.0173}, {-1, -0.0191}, {0.0157, 1}, {-0.0181, -1}}}; // off the axes the lines run along
    for (const auto& d : directions) {
        const double n = std::hypot(d[0], d[1]);
        const double dx = d[0] / n, dy = d[1] / n;
        int met = 0;
        bool proper = true;
        for (const auto& [a, b] : lines.segments) {
            const double sx = b[0] - a[0], sy = b[1] - a[1];
            const double len = std::hypot(sx, sy);
            const double denom = dx * sy - dy * sx;
            if (len < 1e-9) {
                continue;
            }
            if (std::abs(denom) < 1e-9 * len) {
                // Parallel: counts if the ray runs along it.
                const double across = ((a[0] - q[0]) * dy - (a[1] - q[1]) * dx);
                if (std::abs(across) <= kSamePoint) {
                    ++met;
                    proper = false;
                }
                continue;
            }
            const double t = ((a[0] - q[0]) * sy - (a[1] - q[1]) * sx) / denom; // along the ray
            const double u = ((a[0] - q[0]) * dy - (a[1] - q[1]) * dx) / denom; // along the segment
            const double slack = 4 * kSamePoint / len;
            if (t < -kSamePoint || u < -slack || u > 1 + slack) {
                continue;
            }
            ++met;
            if (t <= kSamePoint || u < slack || u > 1 - slack) {
                proper = false; // starts on a line, or passes a line's end
            }
        }
        if (met == 1 && proper) {
            return true;
        }
    }
    return false;
}

// Whether the point is inside the solid for certain, by the ray of an orthographic view; false
// where the ray runs in a plane that may hold a face.
bool certainlyInsideOffPlanes(const Vec3& r, const PlacedView& w, const std::vector<FacePlane>& planes,
                              const std::vector<Vec3>& vertices, double tolerance) {
    if (!insideOutline(w.toPixels(r), *w.lines)) {
        return false;
    }
    const Vec3 d = w.projection->towardsViewer();
    std::vector<double> crossings;
    for (const FacePlane& plane : planes) {
        const double along = dot(plane.normal, d);
        const double gap = plane.offset - dot(plane.normal, r);
        if (std::abs(along) < 1e-12) {
            if (std::abs(gap) <= tolerance) {
                return false;
            }
            continue;
        }
        const double s = gap / along;
        if (inHull(plane, vertices, plus(r, d, s), tolerance)) {
            crossings.push_back(s);
        }
    }
    if (crossings.size() != 2) {
        return false;
    }
    std::ranges::sort(crossings);
    const double margin = 1e-6 + tolerance;
    return crossings[0] < -margin && crossings[1] > margin;
}

// The same for any point: a point in one plane that may hold a face (the ray through it runs in
// that plane, say along a notch's side) is inside when the points just off the plane on both
// sides are. The segment between them meets the boundary at the point at most, and a face has
// the solid on one side only, so the point lies inside.
bool certainlyInside(const Vec3& r, const PlacedView& w, const std::vector<FacePlane>& planes,
                     const std::vector<Vec3>& vertices, double tolerance) {
    const FacePlane* holding = nullptr;
    for (const FacePlane& plane : planes) {
        if (std::abs(plane.offset - dot(plane.normal, r)) <= tolerance) {
            if (holding != nullptr) {
                return false;
            }
            holding = &plane;
        }
    }
    if (holding == nullptr) {
        return certainlyInsideOffPlanes(r, w, planes, vertices, tolerance);
    }
    // Off the plane by more than the tolerance; no other plane may pass between.
    const double off = 2 * tolerance + 1e-6;
    for (const FacePlane& plane : planes) {
        if (&plane == holding) {
            continue;
        }
        const double a = dot(plane.normal, plus(r, holding->normal, off)) - plane.offset;
        const double b = dot(plane.normal, plus(r, holding->normal, -off)) - plane.offset;
        if (std::min(std::abs(a), std::abs(b)) <= tolerance || (a < 0) != (b < 0)) {
            return false;
        }
    }
    return certainlyInsideOffPlanes(plus(r, holding->normal, off), w, planes, vertices, tolerance) &&
           certainlyInsideOffPlanes(plus(r, holding->normal, -off), w, planes, vertices, tolerance);
}

// The candidate edges whose projection passes through the picture point, as the space points
// drawn there.
std::vector<Vec3> drawnAt(const Candidates& c, const PlacedView& view, const Pixel& m) {
    std::vector<Vec3> out;
    for (const auto& [i, j] : c.edges) {
        const Vec3& p = c.vertices[std::size_t(i)];
        const Vec3& q = c.vertices[std::size_t(j)];
        const Pixel a = view.toPixels(p);
        const Pixel b = view.toPixels(q);
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        if (len < kSamePoint) {
            continue; // seen end on: drawn as a point
        }
        const double ux = (b[0] - a[0]) / len, uy = (b[1] - a[1]) / len;
        const double across = (m[0] - a[0]) * uy - (m[1] - a[1]) * ux;
        const double along = (m[0] - a[0]) * ux + (m[1] - a[1]) * uy;
        if (std::abs(across) <= kSamePoint && along >= -kSamePoint && along <= len + kSamePoint) {
            out.push_back(plus(p, minus(q, p), std::clamp(along / len, 0.0, 1.0)));
        }
    }
    return out;
}

// How far the ray from p towards the viewer runs inside the box.
double insideBox(const Vec3& p, const Vec3& d, const Box& box) {
    double t = 1e300;
    const double ps[3] = {p.x, p.y, p.z};
    const double ds[3] = {d.x, d.y, d.z};
    const double lo[3] = {box.low.x, box.low.y, box.low.z};
    const double hi[3] = {box.high.x, box.high.y, box.high.z};
    for (int i = 0; i < 3; ++i) {
        if (ds[i] > 1e-12) {
            t = std::min(t, (hi[i] - ps[i]) / ds[i]);
        } else if (ds[i] < -1e-12) {
            t = std::min(t, (lo[i] - ps[i]) / ds[i]);
        }
    }
    return std::max(t, 0.0);
}

// Whether nothing of the solid lies between the point and the viewer, for certain.
bool certainlyVisible(const Vec3& p, const Vec3& d, const std::vector<FacePlane>& planes,
                      const std::vector<Vec3>& vertices, double tolerance) {
    constexpr double kThrough = 1e-9; // the plane holds the point itself (both from the same vertices)
    for (const FacePlane& plane : planes) {
        const double along = dot(plane.normal, d);
        const double gap = plane.offset - dot(plane.normal, p);
        if (std::abs(along) < 1e-12) {
            if (std::abs(gap) <= tolerance) {
                return false; // the ray runs along a possible face
            }
            continue;
        }
        if (std::abs(gap) <= kThrough) {
            continue; // a face at the point itself
        }
        const double s = gap / along;
        if (s > -tolerance && inHull(plane, vertices, plus(p, d, s), tolerance)) {
            return false; // the ray may cross a face in front of the point (or close behind it)
        }
    }
    return true;
}

// A point of each drawn segment to test, away from its ends.
constexpr std::array<double, 3> kSamples{0.5, 0.3, 0.7};

Pixel sample(const Segment& s, double f) {
    return {s.first[0] + f * (s.second[0] - s.first[0]), s.first[1] + f * (s.second[1] - s.first[1])};
}

} // namespace

std::string named(const Pixel& m) {
    return std::to_string(std::lround(m[0])) + ", " + std::to_string(std::lround(m[1]));
}

std::vector<FailedAt> visibleHiddenLines(const Candidates& c, const std::vector<FacePlane>& planes,
                                         const PlacedView& view, double tolerance) {
    const Vec3 d = view.projection->towardsViewer();
    std::vector<FailedAt> out;
    for (std::size_t i = 0; i < view.lines->segments.size(); ++i) {
        if (!view.lines->dashed[i]) {
            continue;
        }
        for (const double f : kSamples) {
            const Pixel m = sample(view.lines->segments[i], f);
            const std::vector<Vec3> points = drawnAt(c, view, m);
            if (!points.empty() && std::ranges::all_of(points, [&](const Vec3& p) {
                    return certainlyVisible(p, d, planes, c.vertices, tolerance);
                })) {
                out.push_back({i, m});
                break;
            }
        }
    }
    return out;
}

std::vector<FailedAt> hiddenVisibleLines(const Candidates& c, const std::vector<FacePlane>& planes,
                                         const PlacedView& view, const std::vector<PlacedView>& others,
                                         const Box& box, double tolerance) {
    const Vec3 d = view.projection->towardsViewer();
    std::vector<FailedAt> out;
    for (std::size_t i = 0; i < view.lines->segments.size(); ++i) {
        if (view.lines->dashed[i]) {
            continue;
        }
        for (const double f : kSamples) {
            const Pixel m = sample(view.lines->segments[i], f);
            const std::vector<Vec3> points = drawnAt(c, view, m);
            if (points.empty()) {
                continue; // a point the cover leaves to the gaps it allows
            }
            const bool allHidden = std::ranges::all_of(points, [&](const Vec3& p) {
                const double reach = insideBox(p, d, box);
                for (int k = 1; k < 8; ++k) {
                    const Vec3 r = plus(p, d, reach * k / 8);
                    for (const PlacedView& w : others) {
                        if (w.projection != view.projection &&
                            certainlyInside(r, w, planes, c.vertices, tolerance)) {
                            return true;
                        }
                    }
                }
                return false;
            });
            if (allHidden) {
                out.push_back({i, m});
                break;
            }
        }
    }
    return out;
}

} // namespace kavento::drawing::proof
