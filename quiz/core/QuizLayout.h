// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ShellLayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The quiz window as data: its designed controls and the changes each quiz kind makes at
// activation. The window builds its widgets from these tables; nothing here knows a toolkit.
// Positions are left, top in pixels relative to the parent's client area.
namespace kavento::quiz {

// The shell's box: left, top, width, height.
using Rect = layout::Box;

// Controls, named as the window names them; the enums index the tables below.
enum class Panel { pnlLinks, pnlRechts, pnlText, pnlAufgabe, pnlRichtig, pnlUnten };
enum class Image { imgLO, imgLU, imgRO1, imgRO2, imgRU1, imgRU2 };
enum class Button { btnA, btnB, btnC, btnD, btnNeu, btnWeiter };

inline constexpr std::array kAnswerButtons{Button::btnA, Button::btnB, Button::btnC, Button::btnD};

// The controls' names, in the order of the enums.
inline constexpr std::array<const char*, 6> kPanelNames{"pnlLinks",   "pnlRechts",  "pnlText",
                                                        "pnlAufgabe", "pnlRichtig", "pnlUnten"};
inline constexpr std::array<const char*, 6> kImageNames{"imgLO",  "imgLU",  "imgRO1",
                                                        "imgRO2", "imgRU1", "imgRU2"};
inline constexpr std::array<const char*, 6> kButtonNames{"btnA", "btnB",   "btnC",
                                                         "btnD", "btnNeu", "btnWeiter"};

constexpr std::size_t index(Panel p) {
    return static_cast<std::size_t>(p);
}
constexpr std::size_t index(Image i) {
    return static_cast<std::size_t>(i);
}
constexpr std::size_t index(Button b) {
    return static_cast<std::size_t>(b);
}

enum class Bevel { None, Raised, Lowered };
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kNavy = 0x000080;
inline constexpr std::uint32_t kMaroon = 0x800000;

struct PanelDesign {
    Rect rect;
    Bevel inner;
    Bevel outer;
    std::uint32_t textColour; // RGB
    bool alignBottom;         // follows the bottom edge at full width
    bool whiteShape;          // holds a white shape filling it 2 pixels inside the bevel
};

struct ImageDesign {
    Panel parent;
    Rect rect;
    bool visible;
};

struct ButtonDesign {
    Rect rect;
    std::string_view caption;
    int fontPixels;
    bool enabled;
};

struct WindowDesign {
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    std::string_view fontFamily; // bold everywhere
    int fontPixels;
    int shapeInset; // the white shapes sit this far inside their panels
    std::array<PanelDesign, 6> panels;
    std::array<ImageDesign, 6> images;
    std::array<ButtonDesign, 6> buttons;
};

inline constexpr WindowDesign kWindowDesign{
    "Risse",
    792,
    554,
    "Arial",
    16,
    2,
    {{
        {{20, 60, 200, 200}, Bevel::Raised, Bevel::Lowered, kBlack, false, true},    // pnlLinks
        {{320, 60, 400, 400}, Bevel::Raised, Bevel::Lowered, kBlack, false, true},   // pnlRechts
        {{270, 10, 500, 34}, Bevel::None, Bevel::Raised, kNavy, false, false},       // pnlText
        {{20, 10, 200, 34}, Bevel::None, Bevel::Raised, kMaroon, false, false},      // pnlAufgabe
        {{20, 480, 200, 30}, Bevel::None, Bevel::Raised, kMaroon, false, false},     // pnlRichtig
        {{0, 554 - 25, 792, 25}, Bevel::Lowered, Bevel::Raised, kNavy, true, false}, // pnlUnten
    }},
    {{
        {Panel::pnlLinks, {35, 31, 131, 138}, true},   // imgLO
        {Panel::pnlLinks, {30, 54, 140, 140}, false},  // imgLU
        {Panel::pnlRechts, {50, 50, 103, 110}, true},  // imgRO1, the candidate at C
        {Panel::pnlRechts, {250, 50, 103, 110}, true}, // imgRO2, at D
        {Panel::pnlRechts, {50, 250, 103, 81}, true},  // imgRU1, at A
        {Panel::pnlRechts, {250, 250, 103, 81}, true}, // imgRU2, at B
    }},
    {{
        {{270, 420, 40, 40}, "A", 19, true},
        {{730, 420, 40, 40}, "B", 19, true},
        {{270, 60, 40, 40}, "C", 19, true},
        {{730, 60, 40, 40}, "D", 19, true},
        {{320, 480, 150, 30}, "Neuer Durchgang", 16, false},
        {{590, 480, 130, 30}, "Weiter", 16, false},
    }},
};

// What activation sets for a kind. pnlLinks keeps left 20 and width 200; a hidden image keeps
// whatever place it had.
struct KindLayout {
    int pnlLinksTop;
    int pnlLinksHeight;
    std::optional<Rect> imgLO; // nullopt: hidden
    std::optional<Rect> imgLU;
    std::array<Rect, 4> candidates; // imgRO1, imgRO2, imgRU1, imgRU2
    bool buttonsCAndDVisible;       // A and B are always visible
};

inline constexpr std::array<KindLayout, 4> kKindLayouts{{
    {60,
     400,
     Rect{35, 131, 131, 138},
     std::nullopt,
     {{{50, 50, 103, 110}, {250, 50, 103, 110}, {50, 250, 103, 81}, {250, 250, 103, 81}}},
     false},
    {60,
     400,
     Rect{49, 45, 103, 110},
     Rect{49, 250, 131, 81},
     {{{35, 30, 131, 138}, {235, 30, 131, 138}, {35, 230, 131, 138}, {235, 230, 131, 138}}},
     true},
    {260,
     200,
     std::nullopt,
     Rect{49, 60, 131, 81},
     {{{50, 40, 103, 110}, {250, 40, 103, 110}, {50, 240, 103, 110}, {250, 240, 103, 110}}},
     true},
    {60,
     200,
     Rect{49, 45, 103, 110},
     std::nullopt,
     {{{50, 50, 103, 81}, {250, 50, 103, 81}, {50, 250, 103, 81}, {250, 250, 103, 81}}},
     true},
}};

// The image control of each of KindLayout::candidates, in their order.
inline constexpr std::array kKindLayoutImages{Image::imgRO1, Image::imgRO2, Image::imgRU1, Image::imgRU2};

constexpr const KindLayout& kindLayout(int art) {
    return kKindLayouts.at(static_cast<std::size_t>(art - 1));
}

// The image control of each candidate position 1 to 4 (button A to D).
inline constexpr std::array kCandidateImages{Image::imgRU1, Image::imgRU2, Image::imgRO1, Image::imgRO2};

} // namespace kavento::quiz
