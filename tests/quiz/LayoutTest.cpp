// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Aufgaben.h"
#include "quiz/core/QuizLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavento::quiz {
namespace {

bool inside(const Rect& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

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

// The images a kind shows hold its drawings whole and sit inside their panels.
TEST(QuizLayout, EveryDrawingFitsItsImageInsideItsPanel) {
    const Rect rechts = kWindowDesign.panels[index(Panel::pnlRechts)].rect;
    for (int art = 1; art <= 4; ++art) {
        const KindLayout& k = kindLayout(art);
        EXPECT_EQ(k.imgLO.has_value(), art != 3) << "kind " << art;
        EXPECT_EQ(k.imgLU.has_value(), art == 2 || art == 3) << "kind " << art;
        for (const Placed& p : placedImages(art)) {
            const Panel parent = kWindowDesign.images[index(p.image)].parent;
            const Rect panel = parent == Panel::pnlLinks ? pnlLinksOf(art) : rechts;
            EXPECT_TRUE(inside(p.rect, panel.width, panel.height))
                << "kind " << art << " image " << index(p.image);
            EXPECT_LE(setSpec(p.set).width, p.rect.width) << "kind " << art << " image " << index(p.image);
            EXPECT_LE(setSpec(p.set).height, p.rect.height) << "kind " << art << " image " << index(p.image);
        }
    }
}

// Panels and buttons stay inside the client area and never cover one another.
TEST(QuizLayout, WindowControlsDoNotOverlap) {
    for (int art = 1; art <= 4; ++art) {
        std::vector<Rect> rects;
        for (const Panel p :
             {Panel::pnlRechts, Panel::pnlText, Panel::pnlAufgabe, Panel::pnlRichtig, Panel::pnlUnten}) {
            rects.push_back(kWindowDesign.panels[index(p)].rect);
        }
        rects.push_back(pnlLinksOf(art));
        for (const auto& b : kWindowDesign.buttons) {
            rects.push_back(b.rect);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(inside(rects[i], kWindowDesign.clientWidth, kWindowDesign.clientHeight)) << i;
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
    const int middleX = rechts.width / 2;
    const int middleY = rechts.height / 2;
    for (int art = 1; art <= 4; ++art) {
        for (std::size_t i = 0; i < kAnswerButtons.size(); ++i) {
            const Rect button = kWindowDesign.buttons[index(kAnswerButtons[i])].rect;
            const Image image = kCandidateImages[i];
            const Rect candidate = kindLayout(art).candidates[index(image) - index(Image::imgRO1)];
            const bool buttonLeft = button.right() <= rechts.left;
            const bool buttonLow = button.top > rechts.top + middleY;
            EXPECT_TRUE(buttonLeft || button.left >= rechts.right());
            EXPECT_EQ(candidate.left + candidate.width / 2 < middleX, buttonLeft)
                << "kind " << art << " button " << i;
            EXPECT_EQ(candidate.top + candidate.height / 2 > middleY, buttonLow)
                << "kind " << art << " button " << i;
        }
    }
    EXPECT_EQ(kWindowDesign.buttons[index(Button::btnA)].caption, "A");
    EXPECT_EQ(kWindowDesign.buttons[index(Button::btnNeu)].caption, "Neuer Durchgang");
    EXPECT_FALSE(kWindowDesign.buttons[index(Button::btnNeu)].enabled);
    EXPECT_FALSE(kWindowDesign.buttons[index(Button::btnWeiter)].enabled);
}

} // namespace
} // namespace kavento::quiz
