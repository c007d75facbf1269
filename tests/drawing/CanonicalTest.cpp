// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Bitmap.h"
#include "flat/LineDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kavento::drawing;

namespace {

constexpr LineKind V = LineKind::Visible;
constexpr LineKind H = LineKind::Hidden;

LineDrawing of(std::vector<Piece> pieces) {
    return {std::move(pieces), {}};
}

} // namespace

TEST(Canonical, MergesOverlappingAndTouchingCollinearPiecesIntoOne) {
    const LineDrawing merged =
        canonicalise(of({{{10, 5}, {4, 5}, V}, {{0, 5}, {6, 5}, V}, {{10, 5}, {20, 5}, V}}));
    EXPECT_EQ(merged, of({{{0, 5}, {20, 5}, V}}));
}

TEST(Canonical, DropsHiddenPartsUnderVisibleLinesAndKeepsTheRest) {
    // The back edge of a box arrives hidden under its front edge; a hidden piece running on past
    // the visible one keeps only what sticks out.
    const LineDrawing merged = canonicalise(
        of({{{0, 0}, {10, 0}, V}, {{0, 0}, {10, 0}, H}, {{3, 7}, {3, 0}, V}, {{3, 3}, {3, 12}, H}}));
    EXPECT_EQ(merged, of({{{0, 0}, {10, 0}, V}, {{3, 0}, {3, 7}, V}, {{3, 7}, {3, 12}, H}}));
}

TEST(Canonical, NoiseAndOrderDoNotChangeTheResult) {
    const std::vector<Piece> clean{{{0, 0}, {8, 8}, V}, {{8, 8}, {16, 16}, V}, {{0, 10}, {30, 10}, H}};
    std::vector<Piece> noisy{{{16.0000004, 15.9999997}, {8, 8}, V},
                             {{0, 10.0000001}, {30, 10}, H},
                             {{0.0000002, -0.0000001}, {8.0000001, 8}, V}};
    EXPECT_EQ(canonicalise(of(clean)), canonicalise(of(noisy)));
    std::reverse(noisy.begin(), noisy.end());
    EXPECT_EQ(canonicalise(of(clean)), canonicalise(of(noisy)));
    EXPECT_EQ(canonicalise(of(clean)).pieces.size(), 2u);
}

TEST(Canonical, ParallelLinesCloseTogetherStaySeparate) {
    const LineDrawing merged = canonicalise(of({{{0, 0}, {10, 0}, V}, {{0, 1}, {10, 1}, V}}));
    EXPECT_EQ(merged.pieces.size(), 2u);
}

TEST(Raster, DashesCountFromTheCanonicalStartOfEachPiece) {
    // A hidden piece given from right to left is drawn from its left end: 4 on, 3 off.
    Bitmap bitmap(20, 3);
    rasterise(canonicalise(of({{{16, 1}, {0, 1}, H}})), bitmap);
    std::string row;
    for (int x = 0; x < 20; ++x) {
        row += bitmap.black(x, 1) ? '#' : '.';
    }
    EXPECT_EQ(row, "####...####...###...");
}

TEST(Raster, APieceOutsideThePictureIsAnErrorNotClipped) {
    Bitmap bitmap(10, 10);
    EXPECT_THROW(rasterise(of({{{0, 0}, {10, 0}, V}}), bitmap), std::out_of_range);
}

// Where a solid line runs on as a dashed one, the dashes begin with a gap of kDashOff pixels after
// the solid line's last pixel (else the solid part reads a dash longer), at either end of the
// dashed piece; a dashed line leaving a corner at an angle, or too short to show a whole dash
// after the gap, keeps its pattern from its start.
TEST(Canonical, DashesBeginWithAGapWhereASolidLineRunsOnDashed) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* row; // row 1 from column 0, '#' black
    };
    const std::vector<Case> cases{
        {"solid, then dashed", {{{0, 1}, {5, 1}, V}, {{5, 1}, {24, 1}, H}}, "######   ####   ####   #"},
        {"dashed, then solid", {{{0, 1}, {17, 1}, H}, {{17, 1}, {23, 1}, V}}, "   ####   ####   ####### "},
        // Both ends: the gap before the second solid line takes up what no whole dash fills.
        {"solid at both ends",
         {{{0, 1}, {2, 1}, V}, {{2, 1}, {17, 1}, H}, {{17, 1}, {19, 1}, V}},
         "###   ####       ###   "},
        {"dashed alone", {{{0, 1}, {17, 1}, H}}, "####   ####   ####"},
        {"too short for a gap and a dash", {{{0, 1}, {5, 1}, V}, {{5, 1}, {11, 1}, H}}, "#########   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap bitmap(26, 3);
        rasterise(of(c.pieces), bitmap);
        std::string row;
        for (int x = 0; x < static_cast<int>(std::string(c.row).size()); ++x) {
            row += bitmap.black(x, 1) ? '#' : ' ';
        }
        EXPECT_EQ(row, c.row);
    }
    // A corner: the dashed line leaves the solid one at a right angle and starts with a dash.
    Bitmap corner(12, 12);
    rasterise(of({{{0, 1}, {5, 1}, V}, {{5, 1}, {5, 11}, H}}), corner);
    for (int y = 1; y <= 4; ++y) {
        EXPECT_TRUE(corner.black(5, y)) << y;
    }
    // At twice the size the gap is twice as long: the solid line's last designed pixel covers
    // device columns 10 and 11, the gap 12 to 17.
    Bitmap twice(52, 6);
    rasterise(of({{{0, 1}, {5, 1}, V}, {{5, 1}, {24, 1}, H}}), twice, 2.0);
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(twice.black(x, 2), x < 12 || x >= 18) << x;
    }
}
