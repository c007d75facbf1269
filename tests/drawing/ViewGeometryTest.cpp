// SPDX-License-Identifier: GPL-3.0-or-later
// The one view geometry against what the engine draws: the projection the lint, the search and
// the title pictures use must be the one the exact hidden-line removal draws through.
#include "flat/ViewGeometry.h"
#include "catalogue/Catalogue.h"
#include "flat/Frames.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kavento::namen;
using kavento::Riss;
using namespace kavento::drawing;

namespace {

// A 2 x 2 x 2 cube at 10 pixels per unit with a unit notch at its front right top corner, so
// that a view drawn mirrored or turned would put a line end where no vertex projects.
Catalogue notchedCube() {
    return parseCatalogue("program Test\nscale 10\nspace 2 2 2\nbodies 1\n"
                          "picture aufriss A 40 40 10 30\n"
                          "picture grundriss G 40 40 10 10\n"
                          "picture kreuzriss K 40 40 10 30\n"
                          "picture frontalriss F 60 60 30 50\n"
                          "body 1\n solid box 0 0 0 2 2 2\n cut box 1 0 1 1 1 1\nend\n",
                          "geometry.kat");
}

const std::vector<Vec3> kNotchedCubeVertices{
    {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0},
    {0, 0, 2}, {0, 2, 2}, {2, 2, 2}, // cube but the notch's corner
    {1, 0, 2}, {2, 0, 1}, {2, 1, 2}, {1, 0, 1},
    {1, 1, 2}, {2, 1, 1}, {1, 1, 1}, // the notch
};

constexpr double kPixelTolerance = 1.0 / 256; // the canonical step snaps to 1/256 pixel

bool samePixel(const Point2& a, const Point2& b) {
    return std::abs(a.x - b.x) <= kPixelTolerance && std::abs(a.y - b.y) <= kPixelTolerance;
}

ViewProjection projectionOf(const Catalogue& c, Riss view) {
    for (const PictureSpec& p : c.pictures) {
        if (p.view == view) {
            return viewProjection(c, view, p.anchorX, p.anchorY);
        }
    }
    throw std::logic_error("no picture of the view");
}

constexpr Riss kViews[] = {Riss::Aufriss, Riss::Grundriss, Riss::Kreuzriss, Riss::Frontalriss};

} // namespace

TEST(ViewGeometry, ModelPointsLandOnThePixelsOfTheViewTable) {
    // The placements drawing/README.md gives: the Aufriss base on its anchor row, the Grundriss
    // back on its anchor row with the front below, the Kreuzriss back in its anchor column with
    // the front to the right, the Frontalriss depth leaning up and left by 10 * ½ cos 45° a unit.
    const Catalogue c = notchedCube();
    const double lean = 10 * 0.5 * std::sqrt(0.5);
    const struct {
        Riss view;
        Vec3 model;
        Point2 pixel;
    } cases[] = {
        {Riss::Aufriss, {0, 0, 0}, {10, 30}},
        {Riss::Aufriss, {2, 2, 1}, {30, 20}},
        {Riss::Grundriss, {0, 2, 0}, {10, 10}},
        {Riss::Grundriss, {2, 0, 2}, {30, 30}},
        {Riss::Kreuzriss, {0, 2, 0}, {10, 30}},
        {Riss::Kreuzriss, {2, 0, 2}, {30, 10}},
        {Riss::Frontalriss, {0, 0, 0}, {30, 50}},
        {Riss::Frontalriss, {2, 0, 2}, {50, 30}},
        {Riss::Frontalriss, {0, 2, 2}, {30 - 2 * lean, 30 - 2 * lean}},
    };
    for (const auto& k : cases) {
        const Point2 p = projectionOf(c, k.view).toPixels(k.model);
        EXPECT_TRUE(samePixel(p, k.pixel)) << namen(k.view).wort << " (" << k.model.x << ", " << k.model.y
                                           << ", " << k.model.z << ") -> " << p.x << ", " << p.y;
    }
}

TEST(ViewGeometry, EveryLineTheEngineDrawsLiesOnAProjectedEdgeOfTheBody) {
    // A line ends where its edge ends or where it passes behind a face (in the Frontalriss the
    // notch hides part of an edge), so each line lies on the segment between two projected
    // vertices. A view drawn through another projection (mirrored, turned, shifted) does not.
    const Catalogue c = notchedCube();
    const Model body(c, c.body(1));
    const auto onSegment = [](const Point2& p, const Point2& a, const Point2& b) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length < kPixelTolerance) {
            return false;
        }
        const double across = std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
        const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
        return across <= kPixelTolerance && along >= -kPixelTolerance && along <= length + kPixelTolerance;
    };
    for (const Riss view : kViews) {
        const ViewProjection projection = projectionOf(c, view);
        std::vector<Point2> projected;
        for (const Vec3& v : kNotchedCubeVertices) {
            projected.push_back(projection.toPixels(v));
        }
        const LineDrawing drawn = body.view(view, int(projection.anchorX), int(projection.anchorY));
        ASSERT_FALSE(drawn.pieces.empty()) << namen(view).wort;
        for (const Piece& piece : drawn.pieces) {
            bool onEdge = false;
            for (std::size_t i = 0; i < projected.size() && !onEdge; ++i) {
                for (std::size_t j = i + 1; j < projected.size() && !onEdge; ++j) {
                    onEdge = onSegment(piece.a, projected[i], projected[j]) &&
                             onSegment(piece.b, projected[i], projected[j]);
                }
            }
            EXPECT_TRUE(onEdge) << namen(view).wort << ": line " << piece.a.x << ", " << piece.a.y << " - "
                                << piece.b.x << ", " << piece.b.y;
        }
    }
}

TEST(ViewGeometry, TheSightRayKeepsThePixelAndPointsAtTheFacesTheViewShows) {
    const Catalogue c = notchedCube();
    // Outward normals of faces each view shows in front of the rest.
    const struct {
        Riss view;
        std::vector<Vec3> shownFaces;
    } cases[] = {
        {Riss::Aufriss, {{0, -1, 0}}},
        {Riss::Grundriss, {{0, 0, 1}}},
        {Riss::Kreuzriss, {{-1, 0, 0}}},
        {Riss::Frontalriss, {{0, -1, 0}, {0, 0, 1}, {kObliqueLean, 0, 0}}},
    };
    for (const auto& k : cases) {
        const ViewProjection projection = projectionOf(c, k.view);
        const Vec3 ray = projection.towardsViewer();
        for (const Vec3& normal : k.shownFaces) {
            EXPECT_GT(dot(normal, ray), 0) << namen(k.view).wort;
        }
        for (const Vec3& p : kNotchedCubeVertices) {
            for (const double t : {-3.0, 0.5, 7.0}) {
                const Vec3 moved{p.x + t * ray.x, p.y + t * ray.y, p.z + t * ray.z};
                EXPECT_TRUE(samePixel(projection.toPixels(moved), projection.toPixels(p)))
                    << namen(k.view).wort;
            }
        }
        // The rays are the drawing plane's null space, so a view only orthographic when it draws
        // along an axis.
        const int axes = (ray.x != 0) + (ray.y != 0) + (ray.z != 0);
        EXPECT_EQ(projection.orthographic(), axes == 1) << namen(k.view).wort;
    }
}

TEST(ViewGeometry, LinearPartAndOffsetAndThePixelInverseAgreeWithTheProjection) {
    const Catalogue c = notchedCube();
    for (const Riss view : kViews) {
        const ViewProjection projection = projectionOf(c, view);
        const auto rows = projection.linear();
        const Point2 offset = projection.offset();
        for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1.5, 0.25, 2}, Vec3{-3, 7, 0.5}}) {
            const Point2 expected{rows[0][0] * p.x + rows[0][1] * p.y + rows[0][2] * p.z + offset.x,
                                  rows[1][0] * p.x + rows[1][1] * p.y + rows[1][2] * p.z + offset.y};
            EXPECT_TRUE(samePixel(projection.toPixels(p), expected)) << namen(view).wort;
        }
        for (const Point2& pixel : {Point2{0, 0}, Point2{17, 33}, Point2{41.5, 2.25}}) {
            const Vec3 back = projection.atPixel(pixel.x, pixel.y);
            EXPECT_TRUE(samePixel(projection.toPixels(back), pixel)) << namen(view).wort;
            // On the coordinate plane through the origin that the rays cross.
            const double onPlane = view == Riss::Grundriss   ? back.z
                                   : view == Riss::Kreuzriss ? back.x
                                                             : back.y;
            EXPECT_EQ(onPlane, 0) << namen(view).wort;
        }
    }
}

TEST(ViewGeometry, CompositeFieldsPartAtTheFrameAxes) {
    const Bitmap two = twoViewFrame();
    const Bitmap three = threeViewFrame();
    ASSERT_EQ(two.width(), kCompositeFrameSize);
    ASSERT_EQ(three.width(), kCompositeFrameSize);
    EXPECT_TRUE(two.black(100, kTwoViewAxisRow));
    EXPECT_TRUE(three.black(100, kThreeViewAxisRow));
    EXPECT_TRUE(three.black(kThreeViewAxisColumn, 100));
    const struct {
        FrameKind frame;
        Riss view;
        int x, y;
        bool inside;
    } cases[] = {
        {FrameKind::TwoView, Riss::Aufriss, 100, kTwoViewAxisRow - 1, true},
        {FrameKind::TwoView, Riss::Aufriss, 100, kTwoViewAxisRow, false},
        {FrameKind::TwoView, Riss::Grundriss, 100, kTwoViewAxisRow + 1, true},
        {FrameKind::TwoView, Riss::Grundriss, 100, kTwoViewAxisRow - 1, false},
        {FrameKind::TwoView, Riss::Kreuzriss, 100, 10, false},
        {FrameKind::ThreeView, Riss::Aufriss, 10, 10, true},
        {FrameKind::ThreeView, Riss::Aufriss, kThreeViewAxisColumn + 1, 10, false},
        {FrameKind::ThreeView, Riss::Kreuzriss, kThreeViewAxisColumn + 1, 10, true},
        {FrameKind::ThreeView, Riss::Kreuzriss, kThreeViewAxisColumn + 1, kThreeViewAxisRow + 1, false},
        {FrameKind::ThreeView, Riss::Grundriss, 10, kThreeViewAxisRow + 1, true},
        {FrameKind::ThreeView, Riss::Grundriss, kThreeViewAxisColumn, kThreeViewAxisRow + 1, false},
        {FrameKind::ThreeView, Riss::Frontalriss, 10, 10, false},
        {FrameKind::Plain, Riss::Frontalriss, 10, 10, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(inViewField(k.frame, k.view, k.x, k.y), k.inside)
            << namen(k.view).wort << " at " << k.x << ", " << k.y;
    }
}
