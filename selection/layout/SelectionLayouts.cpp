// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionLayouts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <utility>

namespace kavento::selection {
namespace {

// Builds the controls' positions, names and texts for each view-selection window as plain data.
// make picks one builder per window: the frontal windows apart from TfrmKV1Fr share makeFrontal,
// and the Normalriss windows start from normalBase and add their own pictures. windowLayout runs
// all the builders once and hands out references to the kept results. The builders must list
// candidates and arrows in the same order, because the window pairs them by index. The remaining
// functions form picture names and find the selector that gets the focus.
std::string numbered(std::string_view prefix, int k, int digits, std::string_view suffix = {}) {
    char number[8];
    // The width is a minimum filled with zeros, so k = 3 gives "03" with two digits and "3" with
    // one. The buffer holds seven characters and the terminator; snprintf cuts anything longer.
    std::snprintf(number, sizeof number, "%0*d", digits, k);
    return std::string(prefix) + number + std::string(suffix);
}

// A list of `count` pictures named prefix + number + suffix, stacked at one place unless
// `boxOf` gives each its own.
PictureListSpec pictureList(Riss view, std::string_view program, std::string_view window,
                            std::string_view prefix, std::string_view suffix, int count, int digits,
                            const std::function<Box(int)>& boxOf, bool ownPictures = true) {
    // boxOf gets the picture number counted from 1, not the index. With prefix "BR", suffix "G"
    // and two digits, the third entry is named "BR03G" and sits at index 2.
    PictureListSpec list{view, {}};
    for (int k = 1; k <= count; ++k) {
        std::string name = numbered(prefix, k, digits, suffix);
        // The resource has to be formed before the entry is added, because the name is moved away
        // there. Without own pictures it stays empty.
        std::string resource = ownPictures ? pictureResource(program, window, name) : std::string();
        list.entries.push_back({std::move(name), boxOf(k), std::move(resource)});
    }
    return list;
}

// The box is captured by value, since the returned function outlives the parameter. It ignores the
// picture number, which is what stacks a whole list at one place.
auto at(Box box) {
    return [box](int) { return box; };
}

// The order of the panels is fixed: the window writes the bodies used, the tries for this body and
// the total tries to indexes 0, 1 and 2. tops and titleNames follow the same order, so a title
// name such as "Label7" in second place belongs to "Versuche / Körper".
std::vector<CounterPanelSpec> counters(int x, const std::array<int, 3>& tops,
                                       const std::array<const char*, 3>& titleNames) {
    return {
        {"Panel2", titleNames[0], "lblAnzahlKoerper", {x, tops[0], 171, 60}, "Verwendete Körper", "1", true},
        {"Panel3",
         titleNames[1],
         "lblAnzahlVersuche",
         {x, tops[1], 171, 60},
         "Versuche / Körper",
         "0",
         false},
        {"Panel4", titleNames[2], "lblGesamtanzahl", {x, tops[2], 171, 60}, "Versuche insgesamt", "0", false},
    };
}

const char* const kTaskFrontalZweiRisse =
    "Suche mit den Pfeiltasten den richtigen Frontalriss zu den vorgegebenen Grund- und Aufrissen.";
const char* const kTaskFrontalDreiRisse =
    "Suche mit den Pfeiltasten den richtigen Frontalriss zu den vorgegebenen Grund-, Auf- und Kreuzrissen.";
const char* const kTaskNormalZweiRisse =
    "Suche mit den Pfeiltasten den richtigen Grund- und Aufriss zum gegebenen Frontalriss.";
const char* const kTaskNormalDreiRisse =
    "Suche mit den Pfeiltasten den richtigen Grund-, Auf- und Kreuzriss zum gegebenen Frontalriss.";

// Both arrows share one top edge and size; the suffix keeps the names apart where a window has
// several pairs. An empty suffix gives plain "btnLinks" and "btnRechts", "2" gives "btnLinks2" and
// "btnRechts2".
ArrowPairSpec arrowPair(std::string_view suffix, int left, int right, int top) {
    return {"btnLinks" + std::string(suffix),
            "btnRechts" + std::string(suffix),
            {left, top, 35, 25},
            {right, top, 35, 25}};
}

// A layout with the window's names from its registry entry.
SelectionWindowLayout named(AuswahlFenster fenster) {
    // Every builder starts here or in normalBase, because program and className must be set before
    // any resource path is formed from them.
    SelectionWindowLayout l;
    l.fenster = fenster;
    l.className = std::string(eintrag(fenster).klasse);
    l.program = programmOrdner(fenster);
    l.initialTitle = std::string(eintrag(fenster).titel);
    return l;
}

SelectionWindowLayout makeKv1Fr() {
    SelectionWindowLayout l = named(AuswahlFenster::KV1Fr);
    l.sizeable = true;
    l.taskText = kTaskFrontalZweiRisse;
    // Aufriss and Grundriss are separate given lists in this window but share one frame. Inside
    // Rahmen1, which spans 100 to 390 from top to bottom, the Aufriss takes 116 to 229 and the
    // Grundriss 261 to 374.
    l.viewTitles = {{"lblAufriss", {12, 65, 310, 20}, "Aufriss"},
                    {"lblGrundriss", {12, 405, 310, 20}, "Grundriss"},
                    {"lblFrontalriss", {512, 65, 250, 20}, "Frontalriss"}};
    l.counters = counters(332, {90, 185, 280}, {"lblKoerper", "lblVersucheK", "lblVersucheI"});
    l.bevels = {{"bevRahmen1", {12, 90, 310, 310}}, {"bevRahmen2", {520, 90, 250, 250}}};
    l.framePictures = {{"Rahmen1", {22, 100, 290, 290}, pictureResource(l.program, l.className, "Rahmen1")},
                       {"Rahmen2", {530, 100, 230, 230}, pictureResource(l.program, l.className, "Rahmen2")}};
    // The body pictures come from the picture store at every set-up.
    l.given = pictureList(Riss::Aufriss, l.program, l.className, "imgAr", "", 28, 2, at({110, 116, 113, 113}),
                          false);
    l.givenSecond = pictureList(Riss::Grundriss, l.program, l.className, "imgGr", "", 28, 2,
                                at({110, 261, 113, 113}), false);
    l.candidates = {pictureList(Riss::Frontalriss, l.program, l.className, "imgFr", "", 28, 2,
                                at({562, 139, 167, 152}), false)};
    l.arrows = {arrowPair("", 520, 565, 350)};
    l.weiter = {"btnWeiter", {520, 480, 100, 33}};
    l.ok = {"btnOk", {670, 480, 100, 33}};
    return l;
}

// What differs between the windows built by makeFrontal. make fills it by position, so a field
// that is moved or inserted shifts the values after it. bodies is the length of both the given and
// the candidate list, and digits must match the number width in the picture names: "BL01" with
// two, "BL1" with one.
struct FrontalVariant {
    AuswahlFenster fenster;
    int bodies;
    int digits;
    bool threeViews;
    bool compactTitles; // TfrmKV3FS: slightly other title boxes and a 15-pixel bottom line
    int taskFont;
};

SelectionWindowLayout makeFrontal(const FrontalVariant& v) {
    SelectionWindowLayout l = named(v.fenster);
    // The wording for two views differs from kTaskFrontalZweiRisse, which TfrmKV1Fr uses, so the
    // two texts cannot be swapped.
    l.taskText = !v.threeViews
                     ? "Suche mit den Pfeiltasten den richtigen Frontalriss zum gegebenen Grund- und Aufriss."
                     : kTaskFrontalDreiRisse;
    l.taskFontPixels = v.taskFont;
    l.bottomFontPixels = v.compactTitles ? 15 : 16;
    // TfrmKV2FL sets its counter panels 80 pixels apart instead of 95. As each panel is 60 high,
    // the gap between them is 20 pixels here and 35 in the other windows.
    const bool kv2fl = v.fenster == AuswahlFenster::KV2FL;
    if (!v.threeViews) {
        l.viewTitles = {{"Label1", {20, 65, 310, 25}, "Aufriss"},
                        {"Label3", {20, 405, 310, 20}, "Grundriss"}};
    } else if (v.compactTitles) {
        l.viewTitles = {{"Label1", {20, 65, 155, 16}, "Aufriss"},
                        {"Label2", {170, 65, 155, 21}, "Kreuzriss"},
                        {"Label3", {20, 405, 155, 21}, "Grundriss"}};
    } else {
        l.viewTitles = {{"Label1", {20, 65, 155, 20}, "Aufriss"},
                        {"Label2", {175, 65, 155, 20}, "Kreuzriss"},
                        {"Label3", {20, 405, 155, 20}, "Grundriss"}};
    }
    l.viewTitles.push_back({"Label4", {520, 65, 250, v.compactTitles ? 21 : 20}, "Frontalriss"});
    l.counters = counters(340, {90, kv2fl ? 170 : 185, kv2fl ? 250 : 280}, {"Label5", "Label7", "Label6"});
    l.bevels = {{"Bevel2", {20, 90, 310, 310}}, {"Bevel1", {520, 90, 250, 250}}};
    l.given = pictureList(Riss::Aufriss, l.program, l.className, "BL", "", v.bodies, v.digits,
                          at({30, 100, 290, 290}));
    // One given picture holds all the given views, so the list's own view, Aufriss, does not
    // describe it fully. The screen-reader name is made from combined whenever that is not empty.
    l.given.combined = v.threeViews ? std::vector{Riss::Aufriss, Riss::Kreuzriss, Riss::Grundriss}
                                    : std::vector{Riss::Aufriss, Riss::Grundriss};
    l.candidates = {pictureList(Riss::Frontalriss, l.program, l.className, "BR", "", v.bodies, v.digits,
                                at({530, 100, 230, 230}))};
    l.arrows = {arrowPair("", 520, 565, 350)};
    l.weiter = {"btnWeiter", {520, 480, 100, 30}};
    l.ok = {"btnOk", {670, 480, 100, 30}};
    return l;
}

// What the five Normalriss windows share: panels, frames, buttons.
SelectionWindowLayout normalBase(AuswahlFenster fenster, bool threeViews) {
    // given and candidates are left empty for the caller to fill. The caller must add its
    // candidates as Grundriss, Aufriss and then, with three views, Kreuzriss, to match the arrow
    // pairs set below.
    SelectionWindowLayout l = named(fenster);
    l.taskText = threeViews ? kTaskNormalDreiRisse : kTaskNormalZweiRisse;
    l.taskFontPixels = threeViews ? 15 : 16;
    const bool kv2gl = fenster == AuswahlFenster::KV2GL;
    l.counters = counters(280, {90, kv2gl ? 170 : 185, kv2gl ? 250 : 280},
                          {"lblKoerper", "lblVersucheK", "lblVersucheI"});
    l.bevels = {{"bevVorgabe", {20, 90, 250, 250}}, {"bevKandidaten", {460, 90, 310, 310}}};
    l.weiter = {"btnWeiter", {460, 480, 100, 30}};
    l.ok = {"btnOk", {670, 480, 100, 30}};
    if (threeViews) {
        // The right-aligned titles share their strip with the arrows. The Aufriss title box runs
        // from 460 to 605 and its arrows cover 460 to 535, so centred text would come closer to
        // the buttons. The two-view titles have 310 pixels and stay centred.
        l.viewTitles = {{"lblFrontalriss", {20, 65, 250, 20}, "Frontalriss"},
                        {"lblAufriss", {460, 65, 145, 20}, "Aufriss", Align::Right},
                        {"lblKreuzriss", {615, 65, 155, 20}, "Kreuzriss", Align::Right},
                        {"lblGrundriss", {460, 410, 155, 20}, "Grundriss", Align::Right}};
        // Pair 1 steps the Grundriss below the frame, pair 2 the Aufriss above it and pair 3 the
        // Kreuzriss at the upper right. The order is that of the candidate lists, not the reading
        // order on the screen.
        l.arrows = {arrowPair("1", 460, 500, 405), arrowPair("2", 460, 500, 60),
                    arrowPair("3", 615, 655, 60)};
        // The window recognises this frame by the name "Leer" and gives it a different
        // screen-reader name, so the name is more than a label.
        l.framePictures = {{"Leer", {470, 100, 290, 290}, pictureResource(l.program, l.className, "Leer")}};
    } else {
        l.viewTitles = {{"lblFrontalriss", {20, 65, 250, 20}, "Frontalriss"},
                        {"lblAufriss", {460, 65, 310, 20}, "Aufriss"},
                        {"lblGrundriss", {460, 405, 310, 20}, "Grundriss"}};
        l.arrows = {arrowPair("1", 460, 505, 405), arrowPair("2", 460, 505, 60)};
    }
    return l;
}

SelectionWindowLayout makeKv1Gr() {
    SelectionWindowLayout l = normalBase(AuswahlFenster::KV1Gr, false);
    l.sizeable = true;
    l.framePictures = {{"Rahmen1", {30, 100, 230, 230}, pictureResource(l.program, l.className, "Rahmen1")},
                       {"Rahmen2", {470, 100, 290, 290}, pictureResource(l.program, l.className, "Rahmen2")}};
    l.given = pictureList(Riss::Frontalriss, l.program, l.className, "imgFr", "", 28, 2,
                          at({62, 145, 167, 152}), false);
    // The lists are as long as the harder level needs: 28 bodies, 25 Grundriss and 24 Aufriss
    // candidates. The easy level fills and shows only the first 23, 17 and 21 of them.
    l.candidates = {pictureList(Riss::Grundriss, l.program, l.className, "imgGr", "", 25, 2,
                                at({558, 261, 113, 113}), false),
                    pictureList(Riss::Aufriss, l.program, l.className, "imgAr", "", 24, 2,
                                at({558, 116, 113, 113}), false)};
    return l;
}

SelectionWindowLayout makeKv2Gl() {
    SelectionWindowLayout l = normalBase(AuswahlFenster::KV2GL, true);
    l.given = pictureList(Riss::Frontalriss, l.program, l.className, "BL", "", 15, 2,
                          at({30, 100, 230, 230}));
    // Each candidate has its own place and size: upright bodies are 97 wide, turned ones 59.
    struct Candidate {
        Box aufriss, grundriss, kreuzriss;
    };
    // Upright and turned Aufrisse end at the same right edge: 507 + 97 and 545 + 59 both give 604.
    // The Kreuzrisse start together at 627. This keeps the gap between the views equal whichever
    // candidates are shown.
    const Box aUp{507, 110, 97, 154}, aTurned{545, 110, 59, 154};
    const Box kUp{627, 110, 59, 154}, kTurned{627, 110, 97, 154};
    // Row k - 1 belongs to candidate k. In each row the Grundriss is as wide as the Aufriss above
    // it: 97, 59, or 96 in the eighth row. A changed width has to be changed in both.
    const std::array<Candidate, 15> table{{
        {aUp, {507, 285, 97, 58}, kUp},
        {aUp, {507, 285, 97, 58}, kUp},
        {aTurned, {545, 285, 59, 97}, kTurned},
        {aTurned, {545, 285, 59, 97}, kTurned},
        {aUp, {507, 285, 97, 59}, kUp},
        {aUp, {507, 285, 97, 58}, kUp},
        {aTurned, {545, 285, 59, 97}, kTurned},
        {{507, 110, 96, 154}, {507, 285, 96, 58}, kUp},
        {aTurned, {545, 285, 59, 97}, {627, 110, 96, 154}},
        {aTurned, {545, 285, 59, 97}, kTurned},
        {aTurned, {545, 285, 59, 97}, kTurned},
        {aTurned, {545, 285, 59, 97}, {627, 110, 96, 154}},
        {aUp, {507, 285, 97, 58}, kUp},
        {aUp, {507, 285, 97, 59}, kUp},
        {aUp, {507, 285, 97, 59}, kUp},
    }};
    // The functions made here refer to the local table, which is fine because pictureList calls
    // them while it runs and does not keep them. The index is unchecked, so the count passed below
    // must not exceed the 15 rows.
    const auto of = [&table](Box Candidate::*view) {
        return [&table, view](int k) { return table[k - 1].*view; };
    };
    l.candidates = {
        pictureList(Riss::Grundriss, l.program, l.className, "BR", "G", 15, 2, of(&Candidate::grundriss)),
        pictureList(Riss::Aufriss, l.program, l.className, "BR", "A", 15, 2, of(&Candidate::aufriss)),
        pictureList(Riss::Kreuzriss, l.program, l.className, "BR", "K", 15, 2, of(&Candidate::kreuzriss))};
    return l;
}

SelectionWindowLayout makeKv2Gs() {
    SelectionWindowLayout l = normalBase(AuswahlFenster::KV2GS, true);
    l.given = pictureList(Riss::Frontalriss, l.program, l.className, "BL", "", 8, 1,
                          at({30, 100, 230, 230}));
    // Only single pixels differ between these pictures. Number 7 is 96 wide in both Grundriss and
    // Aufriss, so the two still line up; in the Kreuzriss numbers 3 and 5 are 58 wide instead of
    // 59.
    l.candidates = {pictureList(Riss::Grundriss, l.program, l.className, "BR", "G", 8, 1,
                                [](int k) {
                                    return Box{507, 285, k == 7 ? 96 : 97, 58};
                                }),
                    pictureList(Riss::Aufriss, l.program, l.className, "BR", "A", 8, 1,
                                [](int k) {
                                    return Box{507, 110, k == 7 ? 96 : 97, 154};
                                }),
                    pictureList(Riss::Kreuzriss, l.program, l.className, "BR", "K", 8, 1, [](int k) {
                        return Box{626, 110, k == 3 || k == 5 ? 58 : 59, 154};
                    })};
    return l;
}

SelectionWindowLayout makeKv3Gl() {
    SelectionWindowLayout l = normalBase(AuswahlFenster::KV3GL, false);
    l.framePictures = {{"Leer", {470, 100, 290, 290}, pictureResource(l.program, l.className, "Leer")}};
    l.given =
        pictureList(Riss::Frontalriss, l.program, l.className, "BL", "", 11, 2, at({30, 100, 230, 230}));
    // The lists differ in length, 11 Grundrisse and 9 Aufrisse, so a candidate number is valid
    // only within its own view.
    l.candidates = {
        pictureList(Riss::Grundriss, l.program, l.className, "BR", "G", 11, 2, at({557, 260, 115, 87})),
        pictureList(Riss::Aufriss, l.program, l.className, "BR", "A", 9, 2, at({557, 115, 115, 116}))};
    return l;
}

SelectionWindowLayout makeKv3Gs() {
    SelectionWindowLayout l = normalBase(AuswahlFenster::KV3GS, true);
    // These indexes rely on the title order of normalBase with three views: 0 is the Frontalriss,
    // 3 the Grundriss. With two views there is no index 3.
    l.viewTitles[0].box = {16, 65, 249, 16};
    l.viewTitles[3].box = {460, 405, 155, 20};
    l.given =
        pictureList(Riss::Frontalriss, l.program, l.className, "BL", "", 12, 2, at({30, 100, 230, 230}));
    l.candidates = {
        pictureList(Riss::Grundriss, l.program, l.className, "BR", "G", 9, 2, at({507, 285, 97, 87})),
        pictureList(Riss::Aufriss, l.program, l.className, "BR", "A", 9, 2, at({507, 147, 97, 116})),
        pictureList(Riss::Kreuzriss, l.program, l.className, "BR", "K", 12, 2, at({626, 147, 87, 116}))};
    return l;
}

SelectionWindowLayout make(AuswahlFenster fenster) {
    using enum AuswahlFenster;
    switch (fenster) {
    case KV1Fr:
        return makeKv1Fr();
    case KV2FL:
        // The values after the window are the number of bodies, digits in the picture names, three
        // views, compact titles and task font size.
        return makeFrontal({fenster, 15, 2, true, false, 15});
    case KV2FS:
        return makeFrontal({fenster, 8, 1, true, false, 15});
    case KV3FL:
        return makeFrontal({fenster, 11, 2, false, false, 16});
    case KV3FS:
        return makeFrontal({fenster, 12, 2, true, true, 15});
    case KV1Gr:
        return makeKv1Gr();
    case KV2GL:
        return makeKv2Gl();
    case KV2GS:
        return makeKv2Gs();
    case KV3GL:
        return makeKv3Gl();
    case KV3GS:
        return makeKv3Gs();
    }
    // Reached only by a value that matches no case, where the function would otherwise end without
    // a result.
    throw std::logic_error("unknown selection window");
}

} // namespace

const SelectionWindowLayout& windowLayout(AuswahlFenster fenster) {
    // Built at the first call and kept until the program ends, so the returned references stay
    // valid. If a builder throws, nothing is kept and the next call tries again.
    static const std::vector<SelectionWindowLayout> layouts = [] {
        std::vector<SelectionWindowLayout> alle;
        for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
            alle.push_back(make(e.fenster));
        }
        return alle;
    }();
    // The window's enum value serves as the index, so kAuswahlFensterListe must list the windows
    // in enum order. A value past the end throws std::out_of_range.
    return layouts.at(static_cast<std::size_t>(fenster));
}

std::string storeSet(Riss view, bool leicht) {
    const char* const difficulty = leicht ? "L" : "S";
    switch (view) {
    case Riss::Frontalriss:
        return std::string("Fr") + difficulty;
    case Riss::Aufriss:
        return std::string("Ar") + difficulty;
    // Every view other than Frontalriss and Aufriss ends up here. The windows filled from the
    // store list no Kreuzriss, so this means the Grundriss for them.
    default:
        return std::string("Gr") + difficulty;
    }
}

std::string pictureResource(std::string_view program, std::string_view window, std::string_view name) {
    return ":/kavento/" + std::string(program) + "/" + std::string(window) + "/" + std::string(name) + ".bmp";
}

std::string arrowGlyphResource(std::string_view program, bool pointsLeft, bool greyed) {
    return ":/kavento/" + std::string(program) + (pointsLeft ? "/PfeilLinks" : "/PfeilRechts") +
           (greyed ? "Grau" : "") + ".bmp";
}

std::size_t firstSelector(const SelectionWindowLayout& layout) {
    // Pairs compare their first member first, so the top edge decides and the left edge only
    // breaks ties.
    const auto ecke = [](const ArrowPairSpec& a) {
        return std::pair(std::min(a.left.y, a.right.y), std::min(a.left.x, a.right.x));
    };
    std::size_t erster = 0;
    for (std::size_t i = 1; i < layout.arrows.size(); ++i) {
        // In TfrmKV2GL the corners are (405, 460), (60, 460) and (60, 615), so the result is index
        // 1, the Aufriss. The strict comparison keeps the earlier pair on a full tie. A layout
        // without arrows also gives 0, which is then no valid index.
        if (ecke(layout.arrows[i]) < ecke(layout.arrows[erster])) {
            erster = i;
        }
    }
    return erster;
}

} // namespace kavento::selection
