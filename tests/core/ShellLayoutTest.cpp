// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ShellLayout.h"
#include "core/Auswertung.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kavento::layout {
namespace {

// Checks the fixed window geometry of the launcher and the evaluation window as plain boxes of
// left, top, width and height, without opening a window. The first test pins down what overlap and
// inside mean at the edges, and the two design tests build on these meanings. They collect the
// controls of a design as named boxes, test each against the client area and pass the list to a
// helper that reports colliding pairs by name. An empty result means that no two controls share a
// pixel.
struct Named {
    std::string name;
    Box box;
};

// Every pair of the list that shares a pixel, as "a/b".
std::vector<std::string> overlaps(const std::vector<Named>& boxes) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 skips a box against itself and reports each pair once, with the name
        // that stands earlier in the list first.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (overlap(boxes[i].box, boxes[j].box)) {
                found.push_back(boxes[i].name + "/" + boxes[j].name);
            }
        }
    }
    return found;
}

TEST(ShellLayout, BoxesThatOnlyTouchDoNotOverlap) {
    const Box a{0, 0, 10, 10};
    // The right and bottom edges are exclusive: a covers columns 0 to 9, so a box starting at
    // column 10 shares nothing with it, while one starting at 9, 9 shares a single pixel.
    EXPECT_FALSE(overlap(a, {10, 0, 5, 5}));
    EXPECT_FALSE(overlap(a, {0, 10, 5, 5}));
    EXPECT_TRUE(overlap(a, {9, 9, 5, 5}));
    EXPECT_TRUE(overlap(a, {2, 2, 1, 1}));
    EXPECT_TRUE(inside(a, 10, 10));
    EXPECT_FALSE(inside({-1, 0, 10, 10}, 10, 10));
    EXPECT_FALSE(inside({0, 1, 10, 10}, 10, 10));
}

// The lines lie over the title picture, one beneath the other, and the picture fills the
// client; only the title line reaches past the left edge, by its designed 8 pixels.
TEST(ShellLayout, LauncherLinesLieOverThePictureWithoutOverlap) {
    const LauncherDesign& d = kLauncherDesign;
    EXPECT_EQ(d.picture, (Box{0, 0, d.clientWidth, d.clientHeight}));
    std::vector<Named> lines;
    for (const LauncherLine& line : d.lines) {
        SCOPED_TRACE(std::string(line.name));
        Box within = line.box;
        if (line.name == "lblTxt") {
            EXPECT_EQ(line.box.left, -8);
            within.left = 0;
            // The left value is negative, so adding it shortens the box and keeps its right edge:
            // a width of 100 from -8 becomes 92 from 0, and both end at 92.
            within.width += line.box.left;
        }
        EXPECT_TRUE(inside(within, d.clientWidth, d.clientHeight)) << testing::PrintToString(line.box);
        lines.push_back({std::string(line.name), line.box});
    }
    EXPECT_EQ(overlaps(lines), std::vector<std::string>{});
}

// Inside the client for every program's variant; no two controls overlap but the percentages,
// which lie over their own gauge and nothing else.
TEST(ShellLayout, EvaluationControlsFitAndOverlapOnlyAsDesigned) {
    const AuswertungDesign& d = kAuswertungDesign;
    EXPECT_GE(d.sizeableOuterWidth, d.clientWidth);
    EXPECT_GE(d.sizeableOuterHeight, d.clientHeight);
    for (const ProgramId program :
         {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3, ProgramId::Kavento4}) {
        SCOPED_TRACE(static_cast<int>(program));
        const AuswertungVariante variante = auswertungVariante(program);
        std::vector<Named> controls{{"lblRichtig", d.lblRichtig},      {"lblFalsch", d.lblFalsch},
                                    {"gauRichtig", d.gauRichtig},      {"gauFalsch", d.gauFalsch},
                                    {"pnlRichtig", d.pnlRichtig},      {"pnlFalsch", d.pnlFalsch},
                                    {"btnSchliessen", d.btnSchliessen}};
        // The row's top comes from the variant, so a collision may show for one program and not
        // for another.
        if (variante.koerperzeile) {
            controls.push_back({"lblAnzahl", d.koerperzeile(variante.koerperzeileTop)});
        }
        for (const Named& c : controls) {
            EXPECT_TRUE(inside(c.box, d.clientWidth, d.clientHeight)) << c.name;
        }
        // This has to run before the percentages join the list, as they collide with their gauges
        // by design.
        EXPECT_EQ(overlaps(controls), std::vector<std::string>{});

        controls.push_back({"lblPRichtig", d.lblPRichtig});
        controls.push_back({"lblPFalsch", d.lblPFalsch});
        // The comparison depends on order: the gauges stand earlier in the list, so they come
        // first in each pair, and the right one precedes the wrong one.
        EXPECT_EQ(overlaps(controls),
                  (std::vector<std::string>{"gauRichtig/lblPRichtig", "gauFalsch/lblPFalsch"}));
        // Sharing one pixel would already satisfy the overlap check. Taking the gauge's corner as
        // origin lets inside treat the gauge as the client area and demand that the whole label
        // lies on it.
        EXPECT_TRUE(inside({d.lblPRichtig.left - d.gauRichtig.left, d.lblPRichtig.top - d.gauRichtig.top,
                            d.lblPRichtig.width, d.lblPRichtig.height},
                           d.gauRichtig.width, d.gauRichtig.height));
        EXPECT_TRUE(inside({d.lblPFalsch.left - d.gauFalsch.left, d.lblPFalsch.top - d.gauFalsch.top,
                            d.lblPFalsch.width, d.lblPFalsch.height},
                           d.gauFalsch.width, d.gauFalsch.height));
    }
}

} // namespace
} // namespace kavento::layout
