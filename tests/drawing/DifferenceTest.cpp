// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kavento::drawing;

namespace {

constexpr LineKind V = LineKind::Visible;
constexpr LineKind H = LineKind::Hidden;

// A 59 x 97 Grundriss with one line across at `row`: the two close candidates of one window.
LineDrawing rectangleWithLineAt(double row, double depth = 96) {
    return {{{{0, 0}, {58, 0}, V},
             {{0, depth}, {58, depth}, V},
             {{0, 0}, {0, depth}, V},
             {{58, 0}, {58, depth}, V},
             {{0, row}, {58, row}, V}},
            {}};
}

struct Case {
    std::string what;
    LineDrawing a;
    LineDrawing b;
    double distance; // infinity: a kind of line only one has
};

} // namespace

TEST(Difference, IsTheFarthestPointOfALineFromTheOtherDrawingOfItsKind) {
    const double inf = std::numeric_limits<double>::infinity();
    const LineDrawing square{{{{0, 0}, {10, 0}, V}, {{10, 0}, {10, 10}, V}}, {}};
    const std::vector<Case> cases{
        {"the same drawing", rectangleWithLineAt(48), rectangleWithLineAt(48), 0},
        {"a line moved by 2 px and a depth 1 px less", rectangleWithLineAt(48), rectangleWithLineAt(46, 95),
         2},
        {"a line moved by 8 px", rectangleWithLineAt(48), rectangleWithLineAt(40), 8},
        // Pieces split differently draw the same line.
        {"one line in two pieces",
         {{{{0, 0}, {10, 0}, V}}, {}},
         {{{{0, 0}, {4, 0}, V}, {{4, 0}, {10, 0}, V}}, {}},
         0},
        // The end of a longer line is as far from the shorter one as the line is longer.
        {"a line 3 px longer", {{{{0, 0}, {10, 0}, V}}, {}}, {{{{0, 0}, {13, 0}, V}}, {}}, 3},
        {"one line more, 5 px off the others",
         square,
         {{{{0, 0}, {10, 0}, V}, {{10, 0}, {10, 10}, V}, {{5, 5}, {8, 5}, V}}, {}},
         5},
        // Solid against dashed is seen at once, however close.
        {"the same line dashed", {{{{0, 0}, {10, 0}, V}}, {}}, {{{{0, 0}, {10, 0}, H}}, {}}, inf},
        {"a dashed line 3 px from another dashed one",
         {{{{0, 0}, {10, 0}, V}, {{0, 5}, {10, 5}, H}}, {}},
         {{{{0, 0}, {10, 0}, V}, {{0, 8}, {10, 8}, H}}, {}},
         3},
        // Curves count by their sampled points.
        {"a curve against its chord",
         {{{{0, 0}, {10, 0}, V}}, {}},
         {{}, {{{{0, 0}, {5, 2}, {10, 0}}, V}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double ab = difference(c.a, c.b).distance;
        const double ba = difference(c.b, c.a).distance;
        EXPECT_EQ(ab, ba);
        if (std::isinf(c.distance)) {
            EXPECT_TRUE(std::isinf(ab));
        } else {
            EXPECT_NEAR(ab, c.distance, 0.13);
        }
    }
}

TEST(Difference, NamesWhereTheDrawingsDiffer) {
    const DrawingDifference d = difference(rectangleWithLineAt(48), rectangleWithLineAt(40));
    // On one of the two lines across, not on the outline both share.
    EXPECT_TRUE(std::abs(d.where.y - 40) < 1e-9 || std::abs(d.where.y - 48) < 1e-9) << d.where.y;
    EXPECT_GT(d.where.x, 0);
    EXPECT_LT(d.where.x, 58);
}
