// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kavento::drawing;

namespace {

// A catalogue of small bodies in a 2 x 2 x 2 space at 10 pixels per unit, with all four views.
Catalogue small(int bodies, const std::string& text) {
    return parseCatalogue("program Test\nscale 10\nspace 2 2 2\nbodies " + std::to_string(bodies) +
                              "\n"
                              "picture aufriss A 40 40 10 30\n"
                              "picture grundriss G 40 40 10 10\n"
                              "picture kreuzriss K 40 40 10 30\n"
                              "picture frontalriss F 60 60 30 50\n" +
                              text,
                          "engine.kat");
}

int countOf(const LineDrawing& d, LineKind kind) {
    return static_cast<int>(
        std::count_if(d.pieces.begin(), d.pieces.end(), [&](const Piece& p) { return p.kind == kind; }));
}

bool near(const Point2& p, double x, double y) {
    return std::abs(p.x - x) < 0.01 && std::abs(p.y - y) < 0.01;
}

} // namespace

TEST(Engine, BoxShowsFourVisibleEdgesAndNoHiddenOneInEveryPrincipalView) {
    const Catalogue c = small(1, "body 1\n solid box 0 0 0 2 2 2\nend\n");
    const Model box(c, c.body(1));
    for (int view = 0; view < 3; ++view) {
        const LineDrawing d = box.view(c.pictures[std::size_t(view)]);
        EXPECT_EQ(countOf(d, LineKind::Visible), 4) << namen(c.pictures[std::size_t(view)].view).wort;
        EXPECT_EQ(countOf(d, LineKind::Hidden), 0) << namen(c.pictures[std::size_t(view)].view).wort;
        EXPECT_TRUE(d.curves.empty());
    }
    // The Aufriss square spans columns 10..30 and rows 10..30 (base on row 30).
    const LineDrawing a = box.view(c.pictures[0]);
    EXPECT_EQ(a.pieces.front().a, (Point2{10, 10}));
    const Bitmap picture = box.picture(c.pictures[0]);
    EXPECT_TRUE(picture.black(10, 30) && picture.black(30, 30) && picture.black(30, 10));
    EXPECT_EQ(picture.blackCount(), 80);
}

TEST(Engine, LowerBlockBehindATallerOneGivesADashedEdgeInTheAufriss) {
    // Tall block in front (depth 0..1, height 2), lower block behind it (depth 1..2, height 1).
    const Catalogue c = small(1, "body 1\n solid box 0 0 0 2 1 2\n add box 0 1 0 2 1 1\nend\n");
    const Model body(c, c.body(1));
    const LineDrawing a = body.view(c.pictures[0]);
    ASSERT_EQ(countOf(a, LineKind::Hidden), 1);
    const auto hidden = std::find_if(a.pieces.begin(), a.pieces.end(),
                                     [](const Piece& p) { return p.kind == LineKind::Hidden; });
    EXPECT_EQ(hidden->a, (Point2{10, 20}));
    EXPECT_EQ(hidden->b, (Point2{30, 20}));
    // Dashed: 4 on, 3 off from the left end.
    const Bitmap picture = body.picture(c.pictures[0]);
    std::string row;
    for (int x = 10; x < 30; ++x) { // column 30 is the right outline
        row += picture.black(x, 20) ? '#' : '.';
    }
    EXPECT_EQ(row, "####...####...####..");
    // From the side and from above the step shows as a solid line.
    EXPECT_EQ(countOf(body.view(c.pictures[1]), LineKind::Hidden), 0);
    EXPECT_EQ(countOf(body.view(c.pictures[1]), LineKind::Visible), 5);
    EXPECT_EQ(countOf(body.view(c.pictures[2]), LineKind::Visible), 6);
}

TEST(Engine, ObliqueViewOfACubeMatchesHandComputedPixels) {
    // Cube 2 x 2 x 2, anchor (30, 50): front face 30..50 x 30..50. The back face lies
    // 2 * 10 * 0.5 * cos 45 = 7.07 pixels up and to the left: from (22.93, 22.93) to (42.93, 42.93).
    const Catalogue c = small(1, "body 1\n solid box 0 0 0 2 2 2\nend\n");
    const Model cube(c, c.body(1));
    const LineDrawing f = cube.view(c.pictures[3]);
    EXPECT_EQ(countOf(f, LineKind::Visible), 9);
    EXPECT_EQ(countOf(f, LineKind::Hidden), 3);
    const double b = 50 - 7.0710678;
    const double t = 30 - 7.0710678;
    for (const auto& [x0, y0, x1, y1, kind] :
         std::vector<std::tuple<double, double, double, double, LineKind>>{
             {30, 30, 50, 30, LineKind::Visible},
             {30, 50, 50, 50, LineKind::Visible},
             {t, t, b, t, LineKind::Visible},
             {t, t, t, b, LineKind::Visible},
             {t, t, 30, 30, LineKind::Visible},
             {t, b, 30, 50, LineKind::Visible},
             {b, t, 50, 30, LineKind::Visible},
             {t, b, b, b, LineKind::Hidden},
             {b, t, b, b, LineKind::Hidden},
             {b, b, 50, 50, LineKind::Hidden}}) {
        const bool found = std::any_of(f.pieces.begin(), f.pieces.end(), [&](const Piece& p) {
            return p.kind == kind && near(p.a, x0, y0) && near(p.b, x1, y1);
        });
        EXPECT_TRUE(found) << x0 << "," << y0 << " - " << x1 << "," << y1;
    }
    // Rounded corners of the back face: (23, 23) and (43, 43); the top-left corner is drawn,
    // the hidden back-bottom edge starts with a dash at (23, 43) and pauses at (27, 43).
    const Bitmap picture = cube.picture(c.pictures[3]);
    EXPECT_TRUE(picture.black(23, 23));
    EXPECT_TRUE(picture.black(43, 23));
    EXPECT_TRUE(picture.black(23, 43));
    EXPECT_TRUE(picture.black(26, 43));
    EXPECT_FALSE(picture.black(27, 43));
    EXPECT_TRUE(picture.black(30, 43));
    EXPECT_TRUE(picture.black(26, 26)); // on the diagonal edge from (23, 23) to (30, 30)
}

TEST(Engine, RendersAreDeterministicAndIndependentOfHowAShapeIsModelled) {
    // One L-shaped body, modelled four ways.
    const Catalogue c = small(4, "body 1\n solid prismy 0 2  0 0  2 0  2 1  1 1  1 2  0 2\nend\n"
                                 "body 2\n solid box 0 0 0 2 2 1\n add box 0 0 1 1 2 1\nend\n"
                                 "body 3\n solid box 0 0 0 2 2 2\n cut box 1 0 1 1 2 1\nend\n"
                                 "body 4\n solid box 0 0 0 1 2 2\n add box 0.5 0 0 1.5 2 1\nend\n");
    for (const PictureSpec& spec : c.pictures) {
        const Bitmap first = Model(c, c.body(1)).picture(spec);
        EXPECT_EQ(first, Model(c, c.body(1)).picture(spec)) << "two renders";
        for (int k = 2; k <= 4; ++k) {
            EXPECT_EQ(first, Model(c, c.body(k)).picture(spec))
                << "body " << k << ", " << namen(spec.view).wort;
        }
    }
}

TEST(Engine, CylinderOutlinesAreStraightAndItsRimIsACurve) {
    const Catalogue c = small(1, "body 1\n solid cylinder 1 1 0 1 2\nend\n");
    const Model cylinder(c, c.body(1));
    const LineDrawing a = cylinder.view(c.pictures[0]);
    EXPECT_EQ(countOf(a, LineKind::Visible), 4) << "two outlines, top and bottom seen edge-on";
    EXPECT_EQ(countOf(a, LineKind::Hidden), 0);
    EXPECT_TRUE(a.curves.empty());
    const LineDrawing g = cylinder.view(c.pictures[1]);
    EXPECT_TRUE(g.pieces.empty());
    ASSERT_FALSE(g.curves.empty());
}
