// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings for scaled screens: the same lines, as wide as the scale allows in whole device
// pixels, covering the device pixels their designed pixels cover, dashes grown with the drawing.
#include "catalogue/Catalogue.h"
#include "flat/Frames.h"
#include "solid/CatalogueRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace kavento::drawing;

namespace {

LineDrawing oneLine(Point2 a, Point2 b, LineKind kind = LineKind::Visible) {
    return {{{a, b, kind}}, {}};
}

Bitmap drawn(const LineDrawing& d, int width, int height, double scale) {
    Bitmap b(scaledLength(width, scale), scaledLength(height, scale));
    rasterise(d, b, scale);
    return b;
}

// The black pixels of one column (or row) of a picture.
std::vector<int> blackAcross(const Bitmap& b, int at, bool column) {
    std::vector<int> black;
    const int length = column ? b.height() : b.width();
    for (int i = 0; i < length; ++i) {
        if (column ? b.black(at, i) : b.black(i, at)) {
            black.push_back(i);
        }
    }
    return black;
}

struct ScaleCase {
    double scale;
    int width; // device pixels across a line
};
const std::vector<ScaleCase> kCases{{1.0, 1}, {1.25, 1}, {1.5, 1}, {2.0, 2}};

} // namespace

// A designed line from column 2 to 7 on row 5 covers the device pixels of those designed pixels
// (the scale times as many, to a pixel),
// across as many rows as the scale allows; so does a vertical one. The diagonal keeps its width
// across its main direction at every step.
TEST(Scaled, LinesCoverTheirDesignedPixelsAtTheScalesWidth) {
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.scale);
        const Bitmap h = drawn(oneLine({2, 5}, {7, 5}), 10, 10, c.scale);
        const Bitmap v = drawn(oneLine({5, 2}, {5, 7}), 10, 10, c.scale);
        // The device pixels whose centres lie within the designed pixels' span (edges 2 to 8),
        // a centre on an edge going to the right, as everywhere.
        const int first = pixel(2 * c.scale);
        const int last = pixel(8 * c.scale - 1);
        const int middle = static_cast<int>(5.5 * c.scale);
        EXPECT_EQ(h.blackCount(), (last - first + 1) * c.width);
        EXPECT_EQ(v.blackCount(), (last - first + 1) * c.width);
        for (int x = first; x <= last; ++x) {
            EXPECT_EQ(blackAcross(h, x, true).size(), std::size_t(c.width)) << x;
            EXPECT_EQ(blackAcross(v, x, false).size(), std::size_t(c.width)) << x;
        }
        EXPECT_TRUE(blackAcross(h, middle, true).front() >= static_cast<int>(5 * c.scale));
        EXPECT_TRUE(blackAcross(h, middle, true).back() < static_cast<int>(std::ceil(6 * c.scale)));
        const Bitmap d = drawn(oneLine({1, 1}, {8, 5}), 10, 10, c.scale);
        for (int x = static_cast<int>(std::ceil(1.5 * c.scale)); x < static_cast<int>(8 * c.scale); ++x) {
            EXPECT_EQ(blackAcross(d, x, true).size(), std::size_t(c.width)) << x;
        }
    }
}

// Hidden lines: as many dashes at every scale, each `scale` times as long (to a pixel).
TEST(Scaled, DashesGrowWithTheDrawing) {
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.scale);
        const Bitmap b = drawn(oneLine({0, 2}, {34, 2}, LineKind::Hidden), 40, 5, c.scale);
        std::vector<int> dashes; // lengths along the top row of the line
        int row = 0;
        while (row < b.height() && blackAcross(b, row, false).empty()) {
            ++row;
        }
        int run = 0;
        for (int x = 0; x <= b.width(); ++x) {
            if (x < b.width() && b.black(x, row)) {
                ++run;
            } else if (run > 0) {
                dashes.push_back(run);
                run = 0;
            }
        }
        ASSERT_EQ(dashes.size(), 5u); // 35 pixels: 5 periods of 4 on, 3 off
        for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i], 4 * c.scale, 1.0) << i;
        }
    }
}

// The frames at every scale: the same lines, one device pixel wide below 2, two at 2; the
// picture covers the designed size.
TEST(Scaled, FramesKeepTheirLinesAtEveryScale) {
    for (const ScaleCase& c : kCases) {
        SCOPED_TRACE(c.scale);
        const Bitmap frame = threeViewFrame(c.scale);
        EXPECT_EQ(frame.width(), scaledLength(290, c.scale));
        // across the middle of the upper left field: the border twice and the vertical axis
        const int row = static_cast<int>(80 * c.scale);
        const std::vector<int> black = blackAcross(frame, row, false);
        ASSERT_EQ(black.size(), std::size_t(3 * c.width));
        EXPECT_EQ(black.front(), 0);
        EXPECT_GE(black[std::size_t(c.width)], static_cast<int>(145 * c.scale));
        EXPECT_LT(black[std::size_t(2 * c.width - 1)], static_cast<int>(std::ceil(146 * c.scale)));
    }
    EXPECT_EQ(plainFrame(1.0), plainFrame()) << "the designed frame is the one of scale 1";
}

// Every picture of the suite's catalogues at every scale: drawn (no line leaves its picture),
// of the scaled size, and at scale 1 the designed picture.
TEST(Scaled, EveryCataloguePictureHasItsRenditions) {
    std::map<std::string, int> pictures;
    for (const Catalogue& catalogue : readCatalogues(KAVENTO_CATALOGUE_DIR)) {
        for (const RenderedPicture& p : renderCatalogue(catalogue)) {
            for (std::size_t i = 0; i < kScales.size(); ++i) {
                const Bitmap& scaled = p.scaled[i];
                ASSERT_EQ(scaled.width(), scaledLength(p.bitmap.width(), kScales[i])) << p.name;
                ASSERT_EQ(scaled.height(), scaledLength(p.bitmap.height(), kScales[i])) << p.name;
                // A drawing keeps its ink in proportion: lines scale in length, and at 2 in width.
                const double expected = p.bitmap.blackCount() * kScales[i] * (kScales[i] >= 2 ? 2 : 1);
                EXPECT_NEAR(scaled.blackCount(), expected, expected * 0.35 + 8)
                    << p.name << " x" << kScales[i];
            }
            ++pictures[catalogue.program];
        }
    }
    EXPECT_EQ(pictures.size(), 4u);
}
