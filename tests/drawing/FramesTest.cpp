// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Frames.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kavento::drawing;

namespace {

// Every pixel against the description: black exactly where `expected` says.
void expectPixels(const Bitmap& frame, int size, const std::function<bool(int, int)>& expected) {
    // ASSERT leaves this helper at once on a wrong size, so the loops below never ask for a pixel
    // outside the frame.
    ASSERT_EQ(frame.width(), size);
    ASSERT_EQ(frame.height(), size);
    // Mismatches are counted and reported once; a 290 by 290 frame could otherwise fail 84100
    // times.
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The one-pixel border belongs to every frame, so callers describe only what lies
            // inside it.
            const bool border = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            if (frame.black(x, y) != (border || expected(x, y))) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST(Frames, PlainFrameIsABorderOnly) {
    expectPixels(plainFrame(), 230, [](int, int) { return false; });
}

TEST(Frames, TwoViewFrameHasTheAxisOnRow143FromColumn10To279) {
    // Columns 0 to 9 and 280 to 289 stay free, ten on either side of the axis.
    expectPixels(twoViewFrame(), 290, [](int x, int y) { return y == 143 && x >= 10 && x <= 279; });
}

TEST(Frames, ThreeViewFrameHasBothAxes) {
    // Both axes stop six pixels short of the picture's edges and cross at column 145, row 174.
    expectPixels(threeViewFrame(), 290, [](int x, int y) {
        return (y == 174 && x >= 6 && x <= 283) || (x == 145 && y >= 6 && y <= 283);
    });
}

TEST(Frames, APictureLineGetsTheFrameItNamesAndAxesOnlyAtTheirSize) {
    EXPECT_EQ(pictureFrame(FrameKind::Plain, 230, 230), plainFrame());
    EXPECT_EQ(pictureFrame(FrameKind::Plain, 40, 30, 1.5), borderFrame(40, 30, true, 1.5));
    EXPECT_EQ(pictureFrame(FrameKind::None, 40, 30), borderFrame(40, 30, false));
    EXPECT_EQ(pictureFrame(FrameKind::TwoView, 290, 290, 2), twoViewFrame(2));
    EXPECT_EQ(pictureFrame(FrameKind::ThreeView, 290, 290), threeViewFrame());
    // The axes have fixed positions, so a three-view frame of 230 by 230 is refused, while plain
    // frames and bare borders take other sizes.
    EXPECT_THROW((void)pictureFrame(FrameKind::ThreeView, 230, 230), std::invalid_argument);
}

TEST(Glyphs, ArrowsAreBlueMirrorImagesWithGreyVariants) {
    const RgbaImage left = arrowGlyph(ArrowDirection::Left, false);
    const RgbaImage right = arrowGlyph(ArrowDirection::Right, false);
    const RgbaImage leftGrey = arrowGlyph(ArrowDirection::Left, true);
    ASSERT_EQ(left.width, 16);
    ASSERT_EQ(left.height, 16);
    int blue = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const auto p = left.at(x, y);
            // Column x mirrors to 15 - x, so column 4 is compared with column 11.
            EXPECT_EQ(p, right.at(15 - x, y));
            // Transparent pixels are held only to the mirror check; their colour is left open.
            if (p[3] != 0) {
                EXPECT_EQ(p, (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
                ++blue;
                const auto g = leftGrey.at(x, y);
                EXPECT_TRUE(g[0] == g[1] && g[1] == g[2] && g[3] == 255) << "grey where blue";
            }
        }
    }
    // A fully transparent glyph would pass the whole loop, so a minimum of painted pixels is
    // required.
    EXPECT_GT(blue, 30);
    // Left arrow: the tip lies left of the base.
    EXPECT_NE(left.at(4, 7)[3], 0);
    // Row 3 is empty at column 4 but painted at column 11: the shape widens towards the right.
    EXPECT_EQ(left.at(4, 3)[3], 0);
    EXPECT_NE(left.at(11, 3)[3], 0);
}
