// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Riss.h"
#include "core/Windows.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavento::selection {

using kavento::AuswahlFenster;

// Where and how every control of a view-selection window sits, as plain data: the window
// builder creates the controls from it, and the layout tests compare against it.

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

enum class Align { Centre, Right };

struct LabelSpec {
    std::string name;
    Box box;
    std::string text;
    Align align = Align::Centre;
};

// A raised panel with a title label above a value label.
struct CounterPanelSpec {
    std::string panelName, titleName, valueName;
    Box box;
    std::string title;
    std::string initialValue;
    bool maroon = false; // the first panel's texts are maroon, the others in window text
};

struct NamedBox {
    std::string name;
    Box box;
};

// A picture control; `resource` names its built-in 1-bit picture, empty when the window
// fills it from the picture store.
struct PictureSpec {
    std::string name;
    Box box;
    std::string resource;
};

// The pictures of one view a window lists: a selector's candidates or a given picture.
struct PictureListSpec {
    Riss view;
    std::vector<PictureSpec> entries; // entry k at index k - 1
    // The views each picture holds where it combines several (Aufriss and Grundriss in one
    // frame), in reading order; empty where it holds `view` alone.
    std::vector<Riss> combined{};
};

struct ArrowPairSpec {
    std::string leftName, rightName;
    Box left, right;
};

struct SelectionWindowLayout {
    AuswahlFenster fenster = AuswahlFenster::KV1Fr;
    std::string className;    // its registry entry's class name, e.g. "TfrmKV1Fr"
    std::string program;      // e.g. "Kavento1": where its pictures live
    std::string initialTitle; // shown until a set-up sets one (empty: no title)
    bool sizeable = false;    // sizeable border with outer size 800 x 600, else fixed
    std::string taskText;
    int taskFontPixels = 16;
    int bottomFontPixels = 16;
    std::vector<LabelSpec> viewTitles;
    std::vector<CounterPanelSpec> counters; // Verwendete Körper, Versuche / Körper, Versuche insgesamt
    std::vector<NamedBox> bevels;
    std::vector<PictureSpec> framePictures;  // always visible, beneath the lists
    PictureListSpec given;                   // Vorgabebilder
    PictureListSpec givenSecond;             // TfrmKV1Fr: the Grundriss beside the Aufriss list
    std::vector<PictureListSpec> candidates; // one per selector, in selector order
    std::vector<ArrowPairSpec> arrows;       // one pair per selector, in selector order
    NamedBox weiter, ok;
};

// The selector first in the window's reading order (top, then left, of its arrow pair), by its
// index in selector order: where the focus goes after the set-up and after "Weiter".
std::size_t firstSelector(const SelectionWindowLayout& layout);

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 554;
constexpr std::string_view kBottomText = "Für jede richtige Antwort erhältst du 1 Punkt.";

// The layout of a view-selection window.
const SelectionWindowLayout& windowLayout(AuswahlFenster fenster);

// The picture-store set a Kavento1 window fills a list of this view from: "FrL", "ArS", "GrL" ...
std::string storeSet(Riss view, bool leicht);

// Resource path of a window's own picture, e.g. ":/kavento/Kavento3/TfrmKV2FL/BL01.bmp".
std::string pictureResource(std::string_view program, std::string_view window, std::string_view name);

// Resource path of an arrow button's glyph, e.g. ":/kavento/Kavento1/PfeilLinks.bmp", or of the
// greyed one a disabled button shows, ":/kavento/Kavento1/PfeilLinksGrau.bmp".
std::string arrowGlyphResource(std::string_view program, bool pointsLeft, bool greyed);

} // namespace kavento::selection
