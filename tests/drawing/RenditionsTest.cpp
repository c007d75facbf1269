// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Renditions.h"

#include <gtest/gtest.h>

namespace kavento::drawing {
namespace {

// The rendition each pixel density gets, at and around the points where the choice changes.
TEST(Renditions, NearestScaleAndTheLargerHalfway) {
    const struct {
        double scale;
        std::size_t rendition;
    } cases[] = {
        {0.5, 0},   {1.0, 0}, {1.124, 0}, {1.125, 1}, {1.25, 1}, {1.374, 1},
        {1.375, 2}, {1.5, 2}, {1.749, 2}, {1.75, 3},  {2.0, 3},  {3.0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renditionFor(c.scale), c.rendition) << c.scale;
    }
}

// What the page is given, where each rendition starts, says the same as the choice itself.
TEST(Renditions, EachStartsWhereTheChoiceTurnsToIt) {
    EXPECT_EQ(renditionFrom(0), 0.0);
    for (std::size_t i = 1; i < kRenditionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(renditionFor(renditionFrom(i)), i);
        EXPECT_EQ(renditionFor(std::nextafter(renditionFrom(i), 0.0)), i - 1);
    }
}

TEST(Renditions, FileNamesCarryThePercentage) {
    EXPECT_EQ(renditionPath("imgFrL01.bmp", 0), "imgFrL01.bmp");
    EXPECT_EQ(renditionPath("imgFrL01.bmp", 1), "imgFrL01.x125.bmp");
    EXPECT_EQ(renditionPath(":/kavento/Kavento3/TfrmKV2FL/BL01.bmp", 2),
              ":/kavento/Kavento3/TfrmKV2FL/BL01.x150.bmp");
    EXPECT_EQ(renditionPath("bilder/a.b/imgBld.jpg", 3), "bilder/a.b/imgBld.x200.jpg");
    EXPECT_EQ(renditionMark(0), "");
    EXPECT_EQ(renditionMark(2), ".x150");
}

} // namespace
} // namespace kavento::drawing
