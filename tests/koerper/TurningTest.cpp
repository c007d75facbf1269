// SPDX-License-Identifier: GPL-3.0-or-later
// The turning between the views, and the lines while the body turns.
#include "Turning.h"
#include "Boundary.h"
#include "Lines.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace kavento;
using namespace kavento::koerper;
using drawing::LineKind;

namespace {

const std::vector<Riss> kAll{Riss::Grundriss, Riss::Aufriss, Riss::Kreuzriss, Riss::Frontalriss};

// Total length of a drawing's lines of one kind, in pixels.
double lengthOf(const LineDrawing& d, LineKind kind) {
    double sum = 0;
    for (const auto& p : d.pieces) {
        sum += p.kind == kind ? std::hypot(p.b.x - p.a.x, p.b.y - p.a.y) : 0;
    }
    for (const auto& c : d.curves) {
        for (std::size_t i = 1; c.kind == kind && i < c.points.size(); ++i) {
            sum += std::hypot(c.points[i].x - c.points[i - 1].x, c.points[i].y - c.points[i - 1].y);
        }
    }
    return sum;
}

// The straight lines of the drawing in a projection, as 3D ends: the edges, then each
// cylinder's two outline verticals, where the sight ray grazes it (they move as the body turns;
// the same index is the same line in every projection).
std::vector<std::array<Vec3, 2>> straightLines(const Boundary& b, const Projection& r) {
    std::vector<std::array<Vec3, 2>> lines;
    for (const auto& e : b.edges) {
        lines.push_back({b.vertices[std::size_t(e[0])], b.vertices[std::size_t(e[1])]});
    }
    const Vec3 sight = r.towardsViewer();
    // The surface's normal (cos a, sin a, 0) is perpendicular to the sight ray.
    const double a = std::atan2(sight.x, -sight.y);
    for (const Cylinder& z : b.cylinders) {
        for (const double angle : {a, a + std::numbers::pi}) {
            const Vec3 foot{z.base.x + z.radius * std::cos(angle), z.base.y + z.radius * std::sin(angle),
                            z.base.z};
            lines.push_back({foot, {foot.x, foot.y, foot.z + z.height}});
        }
    }
    return lines;
}

// A picture's vector from a circle's middle in the circle's own coordinates: (a, s) with
// vector = radius * (a * picture of x + s * picture of y). Its face is not edge-on here.
std::pair<double, double> inCircle(const Projection& r, const Circle& c, const Point2& vector) {
    const Point2 o = r.toPixels({0, 0, 0});
    const Point2 x = r.toPixels({c.radius, 0, 0});
    const Point2 y = r.toPixels({0, c.radius, 0});
    const double ux = x.x - o.x;
    const double uy = x.y - o.y;
    const double vx = y.x - o.x;
    const double vy = y.y - o.y;
    const double det = ux * vy - uy * vx;
    return {(vector.x * vy - vector.y * vx) / det, (ux * vector.y - uy * vector.x) / det};
}

// Does the drawing change its make-up between the two projections for a reason? Between two
// directions, every line's visible and hidden parts grow and shrink continuously and at a finite
// rate, except where
// - a planar face turns edge-on (its facing changes sign): what it hid is shown at once;
// - two parallel straight lines whose pictures overlap along their direction pass each other:
//   then the part of one that the other's face (or, for an outline vertical, its cylinder) hid
//   changes at once. Edges and the cylinders' outline verticals count alike; two lines on one
//   line in space never pass;
// - a circle's picture begins or stops touching another curve's or a straight line's: where they
//   touch, the points where they cross are born at a rate without bound (the square root of the
//   turn), as when the bore's far rim begins to show through its near one.
// The bodies' circles are the rims of upright cylinders, two to a cylinder: the pictures of one
// cylinder's rims are one ellipse shifted. Any other pair of circles is excused as an event, so
// the check covers no body with two cylinders (none has one).
bool eventBetween(const Boundary& b, const Projection& p, const Projection& q) {
    for (const Face& f : b.faces) {
        if (drawing::dot(f.normal, p.towardsViewer()) * drawing::dot(f.normal, q.towardsViewer()) <= 0) {
            return true;
        }
    }
    const auto lp = straightLines(b, p);
    const auto lq = straightLines(b, q);
    // Which side of line e (in r's picture) line g's first end lies on, and whether their
    // pictures overlap along e's direction (give or take two pixels).
    const auto side = [](const Projection& r, const std::array<Vec3, 2>& e, const std::array<Vec3, 2>& g) {
        const Point2 a = r.toPixels(e[0]);
        const Point2 c = r.toPixels(e[1]);
        const Point2 o = r.toPixels(g[0]);
        return (c.x - a.x) * (o.y - a.y) - (c.y - a.y) * (o.x - a.x);
    };
    const auto overlap = [](const Projection& r, const std::array<Vec3, 2>& e, const std::array<Vec3, 2>& g) {
        const Point2 a = r.toPixels(e[0]);
        const Point2 c = r.toPixels(e[1]);
        const double dx = c.x - a.x;
        const double dy = c.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length < 1e-9) {
            return true;
        }
        const auto along = [&](const Vec3& v) {
            const Point2 t = r.toPixels(v);
            return ((t.x - a.x) * dx + (t.y - a.y) * dy) / length;
        };
        const double g0 = along(g[0]);
        const double g1 = along(g[1]);
        return std::max(g0, g1) >= -2 && std::min(g0, g1) <= length + 2;
    };
    for (std::size_t i = 0; i < lp.size(); ++i) {
        const Vec3 d = drawing::minus(lp[i][1], lp[i][0]);
        for (std::size_t j = 0; j < lp.size(); ++j) {
            const Vec3 h = drawing::minus(lp[j][1], lp[j][0]);
            const Vec3 c = drawing::cross(d, h);
            const Vec3 apart = drawing::cross(d, drawing::minus(lp[j][0], lp[i][0]));
            const bool parallel = drawing::dot(c, c) < 1e-12 * drawing::dot(d, d) * drawing::dot(h, h);
            const bool oneLine = drawing::dot(apart, apart) < 1e-12 * drawing::dot(d, d) * drawing::dot(d, d);
            if (i != j && parallel && !oneLine && side(p, lp[i], lp[j]) * side(q, lq[i], lq[j]) <= 0 &&
                (overlap(p, lp[i], lp[j]) || overlap(q, lq[i], lq[j]))) {
                return true;
            }
        }
    }
    for (std::size_t i = 0; i < b.circles.size(); ++i) {
        const Circle& ci = b.circles[i];
        for (std::size_t j = i + 1; j < b.circles.size(); ++j) {
            const Circle& cj = b.circles[j];
            const bool oneCylinder =
                std::hypot(ci.centre.x - cj.centre.x, ci.centre.y - cj.centre.y) < 1e-9 &&
                std::abs(ci.radius - cj.radius) < 1e-9;
            if (!oneCylinder) {
                return true;
            }
            // One ellipse and the same shifted by the picture of the axis between them: they
            // touch where the shift, in the circle's own coordinates, is twice the radius long.
            const auto apart = [&](const Projection& r) {
                const Point2 c = r.toPixels(ci.centre);
                const Point2 t = r.toPixels(cj.centre);
                const auto [a, s] = inCircle(r, ci, {t.x - c.x, t.y - c.y});
                return std::hypot(a, s) - 2;
            };
            if (apart(p) * apart(q) <= 0) {
                return true;
            }
        }
        for (std::size_t k = 0; k < lp.size(); ++k) {
            if (k >= b.edges.size()) {
                const Cylinder& z = b.cylinders[(k - b.edges.size()) / 2];
                if (std::hypot(z.base.x - ci.centre.x, z.base.y - ci.centre.y) < 1e-9 &&
                    std::abs(z.radius - ci.radius) < 1e-9) {
                    continue; // its own cylinder's outline touches it always
                }
            }
            // The line in the circle's own coordinates, where the circle is the unit one: its
            // distance from the middle against 1, where the foot lies on the segment.
            const auto touching = [&](const Projection& r, const std::array<Vec3, 2>& line) {
                const Point2 c = r.toPixels(ci.centre);
                const Point2 a = r.toPixels(line[0]);
                const Point2 e = r.toPixels(line[1]);
                const auto [ax, ay] = inCircle(r, ci, {a.x - c.x, a.y - c.y});
                const auto [ex, ey] = inCircle(r, ci, {e.x - c.x, e.y - c.y});
                const double dx = ex - ax;
                const double dy = ey - ay;
                const double length2 = dx * dx + dy * dy;
                const double t = length2 > 0 ? -(ax * dx + ay * dy) / length2 : 0;
                return std::pair{std::hypot(ax + t * dx, ay + t * dy) - 1, t >= -0.01 && t <= 1.01};
            };
            const auto [dp, onP] = touching(p, lp[k]);
            const auto [dq, onQ] = touching(q, lq[k]);
            if (dp * dq <= 0 && (onP || onQ)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(Turning, EachViewIsReachedExactlyAfterOneSecondAndRestsOnThePicturesProjection) {
    const drawing::Catalogue c =
        drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + "/kavento3-leicht.kat");
    for (const Riss view : kAll) {
        Turning turning(kAll);
        EXPECT_EQ(turning.description(), "Startansicht");
        turning.turnTo(view);
        EXPECT_TRUE(turning.moving());
        EXPECT_TRUE(turning.advance(500));
        EXPECT_EQ(turning.description(), "dreht sich");
        EXPECT_FALSE(turning.restingView().has_value());
        EXPECT_FALSE(turning.advance(600));
        ASSERT_EQ(turning.restingView(), view);
        EXPECT_EQ(turning.description(), namen(view).titel);
        // The pose's projection has the picture's axes to the last bit; only the place differs.
        const Projection rest = poseProjection(turning.pose(), c.scale, {150, 150}, {40, 40, 40});
        const Projection picture = pictureProjection(drawing::viewProjection(c, view, 0, 0));
        EXPECT_EQ(rest.right, picture.right) << namen(view).titel;
        EXPECT_EQ(rest.up, picture.up) << namen(view).titel;
        EXPECT_EQ(rest.origin.x, std::round(rest.origin.x));
        turning.home();
        EXPECT_FALSE(turning.advance(kTurnMilliseconds));
        EXPECT_EQ(turning.pose(), startPose());
    }
}

TEST(Turning, FreeTurningStaysInItsBoundsAndOnlyTheTasksViewsAreOffered) {
    Turning turning({Riss::Grundriss, Riss::Aufriss});
    for (int i = 0; i < 200; ++i) {
        turning.key(1, 1);
    }
    EXPECT_EQ(turning.pose().yaw, kYawMin);
    EXPECT_EQ(turning.pose().pitch, kPitchMax);
    turning.drag(-100000, -100000);
    EXPECT_EQ(turning.pose().yaw, kYawMax);
    EXPECT_EQ(turning.pose().pitch, kPitchMin);
    EXPECT_EQ(turning.description(), "frei gedreht");
    const Pose before = turning.pose();
    turning.turnTo(Riss::Kreuzriss); // not among the task's views
    EXPECT_FALSE(turning.moving());
    EXPECT_EQ(turning.pose(), before);
    // A drag during a turn stops it where it is; the shear of the Frontalriss eases out.
    Turning oblique(kAll);
    oblique.turnTo(Riss::Frontalriss);
    oblique.advance(kTurnMilliseconds);
    oblique.key(1, 0);
    EXPECT_FALSE(oblique.moving());
    EXPECT_GT(oblique.pose().oblique, 0.0);
    EXPECT_LT(oblique.pose().oblique, 1.0);
}

// While a body turns in small steps, the length of its visible and of its hidden lines changes
// little from step to step, except at one of the events above: no edge or outline appears or
// vanishes without a cause. The curved bodies (the cylinder, the bored plate) are held to the
// same: their outlines are lines like the edges.
TEST(Turning, LinesStayConsistentBetweenCloseDirections) {
    int steps = 0;
    int jumps = 0;
    int checked = 0;
    int curvedSteps = 0;
    int curvedChecked = 0;
    std::string where;
    for (const char* name :
         {"/kavento1-leicht.kat", "/kavento1-schwer.kat", "/kavento2.kat", "/kavento3-leicht.kat",
          "/kavento3-schwer.kat", "/kavento4-leicht.kat", "/kavento4-schwer.kat"}) {
        const drawing::Catalogue c = drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + name);
        for (const drawing::Body& body : c.bodies) {
            const Boundary b = drawing::Model(c, body).boundary();
            const double scale = 100.0 / b.reach();
            // A path over yaw, pitch and shear at once, 0.25 degrees a step.
            auto poseAt = [](int i) {
                return Pose{-100 + i * 0.25, -20 + i * 0.2, std::min(1.0, i / 400.0)};
            };
            Projection previous = poseProjection(poseAt(0), scale, {200, 200}, b.middle());
            LineDrawing last = bodyLines(b, previous);
            for (int i = 1; i <= 480; i += 3) {
                const Projection now = poseProjection(poseAt(i), scale, {200, 200}, b.middle());
                const LineDrawing lines = bodyLines(b, now);
                const bool event = eventBetween(b, previous, now);
                ++steps;
                checked += event ? 0 : 1;
                if (!b.cylinders.empty()) {
                    ++curvedSteps;
                    curvedChecked += event ? 0 : 1;
                }
                for (const LineKind kind : {LineKind::Visible, LineKind::Hidden}) {
                    const double change = std::abs(lengthOf(lines, kind) - lengthOf(last, kind));
                    // 0.75 degrees turn no line of a body 200 px across by more than a few pixels.
                    if (change > 12 && !event) {
                        ++jumps;
                        where += c.file + ": " + body.label() + " bei Schritt " + std::to_string(i) + " (" +
                                 (kind == LineKind::Visible ? "sichtbar" : "verdeckt") + ", " +
                                 std::to_string(change) + " px)\n";
                    }
                }
                previous = now;
                last = lines;
            }
        }
    }
    EXPECT_EQ(jumps, 0) << where;
    EXPECT_GT(steps, 1000);
    // Most steps are checked, not excused (about 96 %), the curved bodies' as well: both are on the
    // path.
    EXPECT_GT(checked, steps * 9 / 10) << checked << " of " << steps;
    EXPECT_EQ(curvedSteps, 2 * 160);
    EXPECT_GT(curvedChecked, curvedSteps * 9 / 10) << curvedChecked << " of " << curvedSteps;
}
