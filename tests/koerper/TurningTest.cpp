// SPDX-License-Identifier: GPL-3.0-or-later
// The turning between the views, and the lines while the body turns.
#include "Turning.h"
#include "Boundary.h"
#include "Lines.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Does the drawing change its make-up between the two projections for a reason: a face turns
// edge-on (its facing changes sign), or two parallel edges pass each other in the picture (then
// the part of one the other's face hid changes at once)?
bool eventBetween(const Boundary& b, const Projection& p, const Projection& q) {
    for (const Face& f : b.faces) {
        if (drawing::dot(f.normal, p.towardsViewer()) * drawing::dot(f.normal, q.towardsViewer()) <= 0) {
            return true;
        }
    }
    const auto side = [&b](const Projection& r, const std::array<int, 2>& e, const std::array<int, 2>& g) {
        const Point2 a = r.toPixels(b.vertices[std::size_t(e[0])]);
        const Point2 c = r.toPixels(b.vertices[std::size_t(e[1])]);
        const Point2 o = r.toPixels(b.vertices[std::size_t(g[0])]);
        return (c.x - a.x) * (o.y - a.y) - (c.y - a.y) * (o.x - a.x);
    };
    for (const auto& e : b.edges) {
        const Vec3 d = drawing::minus(b.vertices[std::size_t(e[1])], b.vertices[std::size_t(e[0])]);
        for (const auto& g : b.edges) {
            const Vec3 h = drawing::minus(b.vertices[std::size_t(g[1])], b.vertices[std::size_t(g[0])]);
            const Vec3 c = drawing::cross(d, h);
            if (&e != &g && drawing::dot(c, c) < 1e-12 * drawing::dot(d, d) * drawing::dot(h, h) &&
                side(p, e, g) * side(q, e, g) <= 0) {
                return true;
            }
        }
    }
    // A cylinder's outline moves on continuously, but where it passes an edge is not tracked.
    return !b.cylinders.empty();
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
// little from step to step, except where a face turns edge-on or two parallel edges pass each
// other: no edge appears or vanishes without a cause.
TEST(Turning, LinesStayConsistentBetweenCloseDirections) {
    int steps = 0;
    int jumps = 0;
    std::string where;
    for (const char* name : {"/kavento1-schwer.kat", "/kavento2.kat", "/kavento4-schwer.kat"}) {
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
                ++steps;
                for (const LineKind kind : {LineKind::Visible, LineKind::Hidden}) {
                    const double change = std::abs(lengthOf(lines, kind) - lengthOf(last, kind));
                    // 0.75 degrees turn no line of a body 200 px across by more than a few pixels.
                    if (change > 12 && !eventBetween(b, previous, now)) {
                        ++jumps;
                        where += c.file + ": " + body.label() + " bei Schritt " + std::to_string(i) + "\n";
                    }
                }
                previous = now;
                last = lines;
            }
        }
    }
    EXPECT_EQ(jumps, 0) << where;
    EXPECT_GT(steps, 1000);
}
