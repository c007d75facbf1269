// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kavento::koerper {
namespace {

using drawing::cross;
using drawing::dot;
using drawing::minus;
using drawing::plus;

Vec3 scaled(const Vec3& v, double f) {
    return {v.x * f, v.y * f, v.z * f};
}

Vec3 unit(const Vec3& v) {
    return scaled(v, 1 / std::sqrt(dot(v, v)));
}

enum class Where { Outside, Boundary, Inside };

// A straight piece to be cut and judged: its ends in the model and in pixels, and the chain of
// pieces it belongs to (a circle's chords), or -1.
struct Segment {
    Vec3 a3;
    Vec3 b3;
    Point2 a;
    Point2 b;
    int chain = -1;
};

class Scene {
public:
    Scene(const Boundary& body, const Vec3& towardsViewer) : body_(body), sight_(unit(towardsViewer)) {
        const double size = std::max(body.reach(), 1.0);
        onSurface_ = 1e-9 * size;
        ahead_ = 1e-7 * size;
    }

    // Does the sight ray from p (a point of the surface) pass through the inside of the body?
    [[nodiscard]] bool hidden(const Vec3& p) const {
        std::vector<double> hits;
        for (const Face& f : body_.faces) {
            const double facing = dot(f.normal, sight_);
            if (std::abs(facing) < 1e-12) {
                continue; // seen edge-on: its boundary edges stand for it
            }
            const double s = (f.offset - dot(f.normal, p)) / facing;
            if (s > ahead_ && locate(f, plus(p, sight_, s)) != Where::Outside) {
                hits.push_back(s);
            }
        }
        for (const Cylinder& z : body_.cylinders) {
            cylinderHits(z, p, sight_, hits, nullptr);
        }
        std::sort(hits.begin(), hits.end());
        double previous = 0;
        for (const double s : hits) {
            if (s - previous > ahead_ && inside(plus(p, sight_, (previous + s) / 2))) {
                return true;
            }
            previous = s;
        }
        return false;
    }

private:
    // Where q (on the face's plane) lies against the face.
    [[nodiscard]] Where locate(const Face& f, const Vec3& q) const {
        // Measured in the coordinate plane the face is steepest to.
        const double ax = std::abs(f.normal.x);
        const double ay = std::abs(f.normal.y);
        const double az = std::abs(f.normal.z);
        const int drop = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
        const auto flat = [drop](const Vec3& v) {
            return drop == 0 ? Point2{v.y, v.z} : drop == 1 ? Point2{v.x, v.z} : Point2{v.x, v.y};
        };
        const Point2 at = flat(q);
        Where result = Where::Outside;
        for (std::size_t i = 0; i < f.loops.size(); ++i) {
            const Loop& loop = f.loops[i];
            Where w;
            if (loop.circle) {
                const Point2 c = flat(loop.centre);
                const double d = std::hypot(at.x - c.x, at.y - c.y) - loop.radius;
                w = std::abs(d) <= onSurface_ ? Where::Boundary : d < 0 ? Where::Inside : Where::Outside;
            } else {
                bool in = false;
                bool edge = false;
                const std::size_t n = loop.corners.size();
                for (std::size_t k = 0; k < n && !edge; ++k) {
                    const Point2 u = flat(body_.vertices[std::size_t(loop.corners[k])]);
                    const Point2 v = flat(body_.vertices[std::size_t(loop.corners[(k + 1) % n])]);
                    if (drawing::distanceToSegment(at, u, v) <= onSurface_) {
                        edge = true;
                    } else if ((u.y > at.y) != (v.y > at.y) &&
                               at.x < u.x + (at.y - u.y) * (v.x - u.x) / (v.y - u.y)) {
                        in = !in;
                    }
                }
                w = edge ? Where::Boundary : in ? Where::Inside : Where::Outside;
            }
            if (i == 0) {
                result = w;
                if (w == Where::Outside) {
                    return w;
                }
            } else if (w == Where::Inside) {
                return Where::Outside; // in a hole
            } else if (w == Where::Boundary) {
                result = Where::Boundary;
            }
        }
        return result;
    }

    // The ray parameters s > ahead where the ray from p along d meets the cylinder's surface
    // within its height. `doubtful` (if given) is set when the ray grazes it or meets its rims.
    void cylinderHits(const Cylinder& z, const Vec3& p, const Vec3& d, std::vector<double>& hits,
                      bool* doubtful) const {
        const double ox = p.x - z.base.x;
        const double oy = p.y - z.base.y;
        const double a = d.x * d.x + d.y * d.y;
        if (a < 1e-12) {
            return;
        }
        const double b = 2 * (ox * d.x + oy * d.y);
        const double c = ox * ox + oy * oy - z.radius * z.radius;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) {
            return;
        }
        const double root = std::sqrt(disc);
        if (doubtful != nullptr && root / (2 * a) < ahead_) {
            *doubtful = true;
        }
        for (const double s : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
            if (s <= ahead_) {
                continue;
            }
            const double h = p.z + s * d.z - z.base.z;
            if (h < -onSurface_ || h > z.height + onSurface_) {
                continue;
            }
            if (doubtful != nullptr && (h < onSurface_ || h > z.height - onSurface_)) {
                *doubtful = true;
            }
            hits.push_back(s);
        }
    }

    // Is x strictly inside the body? Counted by the crossings of a ray in a direction no face
    // of these bodies lies along; a ray that touches an edge is cast again in another one.
    [[nodiscard]] bool inside(const Vec3& x) const {
        for (const Face& f : body_.faces) {
            if (std::abs(dot(f.normal, x) - f.offset) <= onSurface_ && locate(f, x) != Where::Outside) {
                return false; // on the surface
            }
        }
        for (const Cylinder& z : body_.cylinders) {
            const double r = std::hypot(x.x - z.base.x, x.y - z.base.y);
            const double h = x.z - z.base.z;
            if (std::abs(r - z.radius) <= onSurface_ && h >= -onSurface_ && h <= z.height + onSurface_) {
                return false;
            }
        }
        static const std::array<Vec3, 4> kDirections{
            unit({0.5773, 0.2113, 0.7887}), unit({-0.3327, 0.8411, 0.4263}), unit({0.7071, -0.5134, -0.4867}),
            unit({-0.6121, -0.3301, 0.7185})};
        bool parity = false;
        for (const Vec3& d : kDirections) {
            bool doubtful = false;
            int crossings = 0;
            for (const Face& f : body_.faces) {
                const double facing = dot(f.normal, d);
                if (std::abs(facing) < 1e-9) {
                    continue;
                }
                const double s = (f.offset - dot(f.normal, x)) / facing;
                if (s <= 0) {
                    continue;
                }
                const Where w = locate(f, plus(x, d, s));
                doubtful = doubtful || w == Where::Boundary;
                crossings += w == Where::Inside ? 1 : 0;
            }
            std::vector<double> hits;
            for (const Cylinder& z : body_.cylinders) {
                cylinderHits(z, x, d, hits, &doubtful);
            }
            crossings += int(hits.size());
            parity = crossings % 2 == 1;
            if (!doubtful) {
                break;
            }
        }
        return parity;
    }

    const Boundary& body_;
    Vec3 sight_;
    double onSurface_ = 0;
    double ahead_ = 0;
};

// Where the piece i is cut by the projection of piece j, as fractions of i strictly inside it:
// a crossing, a touching end, or the ends of an overlapping collinear piece.
void cuts(const Segment& i, const Segment& j, std::vector<double>& at) {
    const double rx = i.b.x - i.a.x;
    const double ry = i.b.y - i.a.y;
    const double sx = j.b.x - j.a.x;
    const double sy = j.b.y - j.a.y;
    const double length2 = rx * rx + ry * ry;
    if (length2 < 1e-18) {
        return;
    }
    constexpr double kTouch = 1e-7; // pixels
    const auto along = [&](const Point2& q) { return ((q.x - i.a.x) * rx + (q.y - i.a.y) * ry) / length2; };
    const auto off = [&](const Point2& q) {
        return std::abs((q.x - i.a.x) * ry - (q.y - i.a.y) * rx) / std::sqrt(length2);
    };
    const double denominator = rx * sy - ry * sx;
    const double slength = std::sqrt(sx * sx + sy * sy);
    if (std::abs(denominator) <= 1e-12 * std::sqrt(length2) * std::max(slength, 1e-12)) {
        // Parallel: only a collinear piece cuts, at its ends.
        for (const Point2& q : {j.a, j.b}) {
            if (off(q) <= kTouch) {
                at.push_back(along(q));
            }
        }
        return;
    }
    const double qx = j.a.x - i.a.x;
    const double qy = j.a.y - i.a.y;
    const double t = (qx * sy - qy * sx) / denominator;
    const double u = (qx * ry - qy * rx) / denominator;
    const double slack = slength > 0 ? kTouch / slength : 0;
    if (u >= -slack && u <= 1 + slack) {
        at.push_back(t);
    }
}

// The chords of a horizontal circle, fine enough that none strays 1/256 pixel from the curve,
// with a corner at each of the given angles (where a cylinder's outline meets its rim, so that
// the rim turns hidden exactly there).
std::vector<Vec3> circlePoints(const Circle& c, const Projection& projection, std::vector<double> corners) {
    const double stretch = std::max(std::sqrt(dot(projection.right, projection.right)),
                                    std::sqrt(dot(projection.up, projection.up)));
    const double radius = std::max(c.radius * projection.scale * stretch, 1.0);
    const double step = std::acos(std::max(0.0, 1 - 1.0 / 256 / radius));
    const int n = std::max(32, int(std::ceil(2 * std::numbers::pi / step)));
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) {
        angles.push_back(2 * std::numbers::pi * k / n);
    }
    for (double a : corners) {
        a = std::fmod(a + 2 * std::numbers::pi, 2 * std::numbers::pi);
        angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vec3> points;
    for (const double angle : angles) {
        points.push_back(
            {c.centre.x + c.radius * std::cos(angle), c.centre.y + c.radius * std::sin(angle), c.centre.z});
    }
    points.push_back(points.front());
    return points;
}

// Where the sight ray grazes a cylinder: the angle of one of its two outline verticals (the
// other lies opposite), or nothing when the ray runs along the axis.
std::optional<double> outlineAngle(const Vec3& sight) {
    const double across = std::hypot(sight.x, sight.y);
    if (across <= 1e-12 * std::sqrt(dot(sight, sight))) {
        return std::nullopt;
    }
    return std::atan2(sight.x, -sight.y);
}

} // namespace

Projection pictureProjection(const drawing::ViewProjection& view) {
    const drawing::DrawingPlane plane = view.drawingPlane();
    return {plane.right, plane.up, view.scale, view.offset()};
}

LineDrawing bodyLines(const Boundary& body, const Projection& projection) {
    const Vec3 sight = projection.towardsViewer();
    std::vector<Segment> segments;
    const auto add = [&](const Vec3& a, const Vec3& b, int chain) {
        segments.push_back({a, b, projection.toPixels(a), projection.toPixels(b), chain});
    };
    for (const auto& e : body.edges) {
        add(body.vertices[std::size_t(e[0])], body.vertices[std::size_t(e[1])], -1);
    }
    const std::optional<double> outline = outlineAngle(sight);
    for (std::size_t c = 0; c < body.circles.size(); ++c) {
        const Circle& circle = body.circles[c];
        std::vector<double> corners;
        for (const Cylinder& z : body.cylinders) {
            if (outline && std::hypot(z.base.x - circle.centre.x, z.base.y - circle.centre.y) < 1e-9 &&
                std::abs(z.radius - circle.radius) < 1e-9) {
                corners.push_back(*outline);
                corners.push_back(*outline + std::numbers::pi);
            }
        }
        const std::vector<Vec3> points = circlePoints(circle, projection, corners);
        for (std::size_t k = 1; k < points.size(); ++k) {
            add(points[k - 1], points[k], int(c));
        }
    }
    // A cylinder's outline: the two verticals where the sight ray grazes it.
    if (outline) {
        for (const Cylinder& z : body.cylinders) {
            for (const double angle : {*outline, *outline + std::numbers::pi}) {
                const Vec3 foot{z.base.x + z.radius * std::cos(angle), z.base.y + z.radius * std::sin(angle),
                                z.base.z};
                add(foot, {foot.x, foot.y, foot.z + z.height}, -1);
            }
        }
    }

    const Scene scene(body, sight);
    LineDrawing out;
    // Pieces of one circle in order, to be joined into polylines of one kind.
    std::vector<std::vector<drawing::Piece>> chains(body.circles.size());
    std::vector<double> at;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        at.assign({0.0, 1.0});
        const double lowX = std::min(s.a.x, s.b.x) - 1e-6;
        const double highX = std::max(s.a.x, s.b.x) + 1e-6;
        const double lowY = std::min(s.a.y, s.b.y) - 1e-6;
        const double highY = std::max(s.a.y, s.b.y) + 1e-6;
        for (std::size_t j = 0; j < segments.size(); ++j) {
            const Segment& o = segments[j];
            if (j == i || std::max(o.a.x, o.b.x) < lowX || std::min(o.a.x, o.b.x) > highX ||
                std::max(o.a.y, o.b.y) < lowY || std::min(o.a.y, o.b.y) > highY) {
                continue;
            }
            cuts(s, o, at);
        }
        std::erase_if(at, [](double t) { return t < 0 || t > 1; });
        std::sort(at.begin(), at.end());
        const double pixels = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        // Cuts closer than a millionth of a pixel are one cut; the ends stay.
        std::vector<double> kept{0.0};
        for (const double t : at) {
            if ((t - kept.back()) * pixels >= 1e-6) {
                kept.push_back(t);
            }
        }
        kept.back() = 1.0;
        at.swap(kept);
        drawing::LineKind kind = drawing::LineKind::Visible;
        bool judged = false;
        double from = 0;
        std::vector<drawing::Piece> pieces;
        for (std::size_t k = 1; k < at.size(); ++k) {
            const double middle = (at[k - 1] + at[k]) / 2;
            Vec3 sample = plus(s.a3, minus(s.b3, s.a3), middle);
            if (s.chain >= 0) {
                // A chord's middle lies inside its circle; the rim itself is judged.
                const Circle& c = body.circles[std::size_t(s.chain)];
                const double r = std::hypot(sample.x - c.centre.x, sample.y - c.centre.y);
                sample = {c.centre.x + (sample.x - c.centre.x) * c.radius / r,
                          c.centre.y + (sample.y - c.centre.y) * c.radius / r, sample.z};
            }
            const drawing::LineKind here =
                scene.hidden(sample) ? drawing::LineKind::Hidden : drawing::LineKind::Visible;
            if (judged && here != kind) {
                pieces.push_back({{s.a.x + from * (s.b.x - s.a.x), s.a.y + from * (s.b.y - s.a.y)},
                                  {s.a.x + at[k - 1] * (s.b.x - s.a.x), s.a.y + at[k - 1] * (s.b.y - s.a.y)},
                                  kind});
                from = at[k - 1];
            }
            kind = here;
            judged = true;
        }
        pieces.push_back({{s.a.x + from * (s.b.x - s.a.x), s.a.y + from * (s.b.y - s.a.y)}, s.b, kind});
        if (s.chain < 0) {
            out.pieces.insert(out.pieces.end(), pieces.begin(), pieces.end());
        } else {
            auto& chain = chains[std::size_t(s.chain)];
            chain.insert(chain.end(), pieces.begin(), pieces.end());
        }
    }
    for (const auto& chain : chains) {
        if (chain.empty()) {
            continue;
        }
        // Seen edge-on, a circle is a straight line: its chords are pieces like any edge's.
        const Point2 a = chain.front().a;
        Point2 far = a;
        for (const auto& p : chain) {
            if (std::hypot(p.b.x - a.x, p.b.y - a.y) > std::hypot(far.x - a.x, far.y - a.y)) {
                far = p.b;
            }
        }
        const double span = std::hypot(far.x - a.x, far.y - a.y);
        const bool straight = std::all_of(chain.begin(), chain.end(), [&](const auto& p) {
            return span > 0 && drawing::distanceToSegment(p.b, a, far) < 1e-3 &&
                   std::abs((p.b.x - a.x) * (far.y - a.y) - (p.b.y - a.y) * (far.x - a.x)) / span < 1e-3;
        });
        if (straight) {
            out.pieces.insert(out.pieces.end(), chain.begin(), chain.end());
            continue;
        }
        for (const auto& p : chain) {
            if (out.curves.empty() || &chain.front() == &p || out.curves.back().kind != p.kind) {
                out.curves.push_back({{p.a}, p.kind});
            }
            out.curves.back().points.push_back(p.b);
        }
    }
    return out;
}

LineDrawing canonicalLines(const Boundary& body, const Projection& projection) {
    return drawing::canonicalise(bodyLines(body, projection));
}

} // namespace kavento::koerper
