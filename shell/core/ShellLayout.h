// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The launcher and the evaluation dialog as data: the boxes of their controls, which the windows
// build their widgets from and the layout tests check. Nothing here knows a toolkit. Boxes are
// left, top, width and height in pixels of the parent's client area.
namespace kavento::layout {

struct Box {
    int left;
    int top;
    int width;
    int height;
    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// Whether `inner` lies wholly within a client area of width x height.
[[nodiscard]] constexpr bool inside(const Box& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

// Whether two boxes share a pixel (boxes that only touch do not).
[[nodiscard]] constexpr bool overlap(const Box& a, const Box& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// One line of text over the launcher's title picture, centred in its box, bold.
struct LauncherLine {
    std::string_view name;
    Box box;
    int fontPixels;
    bool wordWrap;
};

struct LauncherDesign {
    int clientWidth; // the stage every exercise window shares
    int clientHeight;
    Box picture;                       // imgBld, the title picture at its designed size
    std::array<LauncherLine, 4> lines; // lblTxt, lblVersion, lblCredit, lblSchule
};

// The title line's box reaches 8 pixels past the left edge: its text is centred 8 pixels left of
// the client's middle, as designed.
inline constexpr LauncherDesign kLauncherDesign{
    792,
    554,
    {0, 0, 792, 554},
    {{
        {"lblTxt", {-8, 32, 792, 65}, 48, false},
        {"lblVersion", {0, 497, 792, 19}, 16, false},
        {"lblCredit", {0, 516, 792, 19}, 16, true},
        {"lblSchule", {0, 535, 792, 19}, 16, true},
    }},
};

// TfrmAuswertung. The body count line (lblAnzahl) takes its top edge from the program's variant
// of the dialog; the percentages lie over the gauges, which paint beneath them.
struct AuswertungDesign {
    int clientWidth;
    int clientHeight;
    int sizeableOuterWidth; // the outer size where the border is sizeable, frame included
    int sizeableOuterHeight;
    int fontPixels; // bold everywhere
    Box lblAnzahl;  // its top is the variant's
    Box lblRichtig; // the column titles
    Box lblFalsch;
    Box gauRichtig;
    Box gauFalsch;
    Box lblPRichtig; // the percentages, over the gauges
    Box lblPFalsch;
    Box pnlRichtig; // the fractions
    Box pnlFalsch;
    Box btnSchliessen;

    // lblAnzahl at the variant's top edge.
    [[nodiscard]] constexpr Box koerperzeile(int top) const {
        return {lblAnzahl.left, top, lblAnzahl.width, lblAnzahl.height};
    }
};

inline constexpr AuswertungDesign kAuswertungDesign{
    382,
    418,
    390,
    445,
    16,
    {10, 0, 361, 20},
    {100, 32, 81, 25},
    {200, 32, 81, 25},
    {100, 64, 80, 250},
    {200, 64, 80, 250},
    {100, 180, 80, 19},
    {200, 180, 80, 19},
    {100, 328, 80, 31},
    {200, 328, 80, 31},
    {100, 368, 185, 36},
};

} // namespace kavento::layout
