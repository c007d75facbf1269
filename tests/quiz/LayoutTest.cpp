// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/LayoutPrint.h"
#include "quiz/core/Aufgaben.h"
#include "quiz/core/QuizLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace kavento::quiz {
namespace {

using layout::inside;
using layout::overlap;

// Left edge and width come from the window design, top and height from the kind. Kind 3, for
// instance, gets {20, 260, 200, 200}, so its panel starts 200 lower than the 60 of the other
// kinds.
Rect pnlLinksOf(int art) {
    const Rect design = kWindowDesign.panels[index(Panel::pnlLinks)].rect;
    return {design.left, kindLayout(art).pnlLinksTop, design.width, kindLayout(art).pnlLinksHeight};
}

// The image controls of a kind with the set whose drawings they show.
struct Placed {
    Image image;
    Rect rect;
    PictureSet set;
};

// Pairs each image with its set by hand, since the layout table holds places but no sets. The
// given images are dereferenced unchecked, so a case may name imgLO or imgLU only if the kind's
// layout holds it. Any number other than 1 to 3 is taken as kind 4.
std::vector<Placed> placedImages(int art) {
    const KindLayout& k = kindLayout(art);
    const auto& c = k.candidates; // imgRO1, imgRO2, imgRU1, imgRU2
    switch (art) {
    case 1:
        return {{Image::imgLO, *k.imgLO, PictureSet::S},
                {Image::imgRO1, c[0], PictureSet::A},
                {Image::imgRO2, c[1], PictureSet::A},
                {Image::imgRU1, c[2], PictureSet::G},
                {Image::imgRU2, c[3], PictureSet::G}};
    case 2:
        return {{Image::imgLO, *k.imgLO, PictureSet::A}, {Image::imgLU, *k.imgLU, PictureSet::G},
                {Image::imgRO1, c[0], PictureSet::S},    {Image::imgRO2, c[1], PictureSet::S},
                {Image::imgRU1, c[2], PictureSet::S},    {Image::imgRU2, c[3], PictureSet::S}};
    case 3:
        return {{Image::imgLU, *k.imgLU, PictureSet::G},
                {Image::imgRO1, c[0], PictureSet::A},
                {Image::imgRO2, c[1], PictureSet::A},
                {Image::imgRU1, c[2], PictureSet::A},
                {Image::imgRU2, c[3], PictureSet::A}};
    default:
        return {{Image::imgLO, *k.imgLO, PictureSet::A},
                {Image::imgRO1, c[0], PictureSet::G},
                {Image::imgRO2, c[1], PictureSet::G},
                {Image::imgRU1, c[2], PictureSet::G},
                {Image::imgRU2, c[3], PictureSet::G}};
    }
}

// The places each kind gives pnlLinks and the images, number for number as designed: the one
// copy of these numbers outside the table, so that an edit of the table shows here. The quiz
// window's test checks that the window mirrors whatever the table says.
TEST(QuizLayout, EveryKindPlacesItsControlsAsDesigned) {
    // An empty imgLO or imgLU means the kind does not show that image; cAndD tells whether buttons
    // C and D are visible.
    struct Designed {
        int art;
        Rect pnlLinks;
        std::optional<Rect> imgLO, imgLU;
        std::array<Rect, 4> candidates; // imgRO1, imgRO2, imgRU1, imgRU2
        bool cAndD;
    };
    // Rects read left, top, width, height. Images count from the corner of their panel, pnlLinks
    // from that of the window. Kinds 1 to 3 all end pnlLinks at 460 (60 + 400 or 260 + 200), while
    // kind 4 ends it at 260.
    const Designed designed[] = {
        {1,
         {20, 60, 200, 400},
         Rect{35, 131, 131, 138},
         std::nullopt,
         {{{50, 50, 103, 110}, {250, 50, 103, 110}, {50, 250, 103, 81}, {250, 250, 103, 81}}},
         false},
        {2,
         {20, 60, 200, 400},
         Rect{49, 45, 103, 110},
         Rect{49, 250, 131, 81},
         {{{35, 30, 131, 138}, {235, 30, 131, 138}, {35, 230, 131, 138}, {235, 230, 131, 138}}},
         true},
        {3,
         {20, 260, 200, 200},
         std::nullopt,
         Rect{49, 60, 131, 81},
         {{{50, 40, 103, 110}, {250, 40, 103, 110}, {50, 240, 103, 110}, {250, 240, 103, 110}}},
         true},
        {4,
         {20, 60, 200, 200},
         Rect{49, 45, 103, 110},
         std::nullopt,
         {{{50, 50, 103, 81}, {250, 50, 103, 81}, {50, 250, 103, 81}, {250, 250, 103, 81}}},
         true},
    };
    // A kind added to the table without a row here fails at once instead of going unchecked.
    ASSERT_EQ(std::size(designed), kKindLayouts.size());
    for (const Designed& d : designed) {
        SCOPED_TRACE(d.art);
        const KindLayout& k = kindLayout(d.art);
        EXPECT_EQ(pnlLinksOf(d.art), d.pnlLinks);
        // Two optionals are equal when both are empty or both hold equal rects, so an image that
        // appears or vanishes fails just like one that moved.
        EXPECT_EQ(k.imgLO, d.imgLO);
        EXPECT_EQ(k.imgLU, d.imgLU);
        EXPECT_EQ(k.candidates, d.candidates);
        EXPECT_EQ(k.buttonsCAndDVisible, d.cAndD);
    }
}

// The images a kind shows hold its drawings whole and sit inside their panels.
TEST(QuizLayout, EveryDrawingFitsItsImageInsideItsPanel) {
    const Rect rechts = kWindowDesign.panels[index(Panel::pnlRechts)].rect;
    for (int art = 1; art <= 4; ++art) {
        const KindLayout& k = kindLayout(art);
        // Kind 3 has no imgLO, and only kinds 2 and 3 have imgLU. The cases of placedImages rely
        // on exactly this.
        EXPECT_EQ(k.imgLO.has_value(), art != 3) << "kind " << art;
        EXPECT_EQ(k.imgLU.has_value(), art == 2 || art == 3) << "kind " << art;
        for (const Placed& p : placedImages(art)) {
            const Panel parent = kWindowDesign.images[index(p.image)].parent;
            // pnlRechts is the same for every kind, but pnlLinks changes its height and must be
            // asked for per kind.
            const Rect panel = parent == Panel::pnlLinks ? pnlLinksOf(art) : rechts;
            // Image rects are relative to their panel, so its width and height are the whole
            // limit. For imgLU of kind 3 that is 49 + 131 = 180 and 60 + 81 = 141 within 200 by
            // 200.
            EXPECT_TRUE(inside(p.rect, panel.width, panel.height))
                << "kind " << art << " image " << index(p.image);
            // A set shown at several sizes must fit the smallest. G is given 131 by 81 as imgLU
            // but 103 by 81 as a candidate, so its drawings may be at most 103 wide.
            EXPECT_LE(setSpec(p.set).width, p.rect.width) << "kind " << art << " image " << index(p.image);
            EXPECT_LE(setSpec(p.set).height, p.rect.height) << "kind " << art << " image " << index(p.image);
        }
    }
}

// Panels and buttons stay inside the client area and never cover one another.
TEST(QuizLayout, WindowControlsDoNotOverlap) {
    for (int art = 1; art <= 4; ++art) {
        std::vector<Rect> rects;
        // pnlLinks is left out here because its top and height depend on the kind; it is added
        // below through pnlLinksOf.
        for (const Panel p :
             {Panel::pnlRechts, Panel::pnlText, Panel::pnlAufgabe, Panel::pnlRichtig, Panel::pnlUnten}) {
            rects.push_back(kWindowDesign.panels[index(p)].rect);
        }
        rects.push_back(pnlLinksOf(art));
        // All buttons count, also C and D in kind 1, where they are hidden. In a failure message,
        // indices 0 to 4 are the panels listed above, 5 is pnlLinks and 6 onwards are buttons.
        for (const auto& b : kWindowDesign.buttons) {
            rects.push_back(b.rect);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(inside(rects[i], kWindowDesign.clientWidth, kWindowDesign.clientHeight)) << i;
            // Starting at i + 1 tests each pair once and never a rect against itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlap(rects[i], rects[j])) << "kind " << art << ": " << i << " and " << j;
            }
        }
    }
    const Rect unten = kWindowDesign.panels[index(Panel::pnlUnten)].rect;
    EXPECT_EQ(unten.bottom(), kWindowDesign.clientHeight);
    EXPECT_EQ(unten.width, kWindowDesign.clientWidth);
}

// Each answer button stands beside the corner of pnlRechts that holds its candidate.
TEST(QuizLayout, AnswerButtonsStandBesideTheirCandidates) {
    const Rect rechts = kWindowDesign.panels[index(Panel::pnlRechts)].rect;
    // Half the panel's size is its middle in the panel's own coordinates, the ones the candidate
    // rects use.
    const int middleX = rechts.width / 2;
    const int middleY = rechts.height / 2;
    for (int art = 1; art <= 4; ++art) {
        for (std::size_t i = 0; i < kAnswerButtons.size(); ++i) {
            const Rect button = kWindowDesign.buttons[index(kAnswerButtons[i])].rect;
            const Image image = kCandidateImages[i];
            // The candidates array starts at imgRO1, so the offset from it is the array index.
            // This needs the four candidate images to stay consecutive in the Image enum, in the
            // order of the array.
            const Rect candidate = kindLayout(art).candidates[index(image) - index(Image::imgRO1)];
            const bool buttonLeft = button.right() <= rechts.left;
            // Buttons are placed in window coordinates, so the panel's top is added before
            // comparing with its middle.
            const bool buttonLow = button.top > rechts.top + middleY;
            // Without this check a button lying over the panel would simply count as standing on
            // the right.
            EXPECT_TRUE(buttonLeft || button.left >= rechts.right());
            // The centre of the candidate decides its side. In kind 1 the centres lie at 50 + 51 =
            // 101 and 250 + 51 = 301, as 103 / 2 rounds down to 51.
            EXPECT_EQ(candidate.left + candidate.width / 2 < middleX, buttonLeft)
                << "kind " << art << " button " << i;
            EXPECT_EQ(candidate.top + candidate.height / 2 > middleY, buttonLow)
                << "kind " << art << " button " << i;
        }
    }
    EXPECT_EQ(kWindowDesign.buttons[index(Button::btnA)].caption, "A");
    EXPECT_EQ(kWindowDesign.buttons[index(Button::btnNeu)].caption, "Neuer Durchgang");
    // Both buttons start disabled: there is no finished pass to repeat and no answered task to
    // leave yet.
    EXPECT_FALSE(kWindowDesign.buttons[index(Button::btnNeu)].enabled);
    EXPECT_FALSE(kWindowDesign.buttons[index(Button::btnWeiter)].enabled);
}

} // namespace
} // namespace kavento::quiz
