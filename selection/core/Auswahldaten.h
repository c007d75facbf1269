// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Riss.h"
#include "core/Windows.h"

#include <string>
#include <vector>

namespace kavento::selection {

using kavento::AuswahlFenster;

// How a check judges the selection.
enum class Urteil {
    AlleZugleich, // every selector shows its right candidate at the press
    // A check that finds a view locks its selector on it until the next body; right when
    // every view is found. The pupil earns credit one view at a time and sees which views count.
    Fundmerker,
};

// Width of body and candidate numbers. No window has enough bodies for it to change behaviour;
// it bounds what a window may declare.
enum class Zahlenbreite { Signed32, Unsigned16 };

struct SelektorDaten {
    // The view the selector picks. The one-selector windows pick the Frontalriss; the others pick
    // the Normalrisse, each with its own pair of arrow buttons (1 Grundriss, 2 Aufriss, 3 Kreuzriss).
    Riss ansicht;
    int kandidatMax;
    // Right candidate for each body: richtig[k - 1] belongs to body k.
    std::vector<int> richtig;

    [[nodiscard]] int richtigFuer(int koerper) const {
        return richtig.at(static_cast<std::size_t>(koerper - 1));
    }
};

// Everything in which the view-selection windows differ as far as the run goes.
struct AuswahlDaten {
    std::string klasse; // the window's class name, from its registry entry
    std::string titel;  // set at every set-up
    int koerperMax;
    // In the order a pass of start draws takes them. No selector starts on its right candidate.
    std::vector<SelektorDaten> selektoren;
    Urteil urteil;
    Zahlenbreite zahlenbreite;
    bool koerperMaxImLabel; // the set-up shows "1 / KoerperMax" instead of "1"
    bool bilderAusSpeicher; // the set-up copies the pictures from the picture store (Kavento1)

    [[nodiscard]] const SelektorDaten& selektor(Riss ansicht) const;
    [[nodiscard]] bool hat(Riss ansicht) const;
};

// The data of a window for a difficulty. Only the Kavento1 windows depend on `leicht`; the
// others have one difficulty per window and ignore it.
[[nodiscard]] const AuswahlDaten& auswahlDaten(AuswahlFenster fenster, bool leicht);

// All windows, in the order of the enumeration.
[[nodiscard]] const std::vector<AuswahlFenster>& alleAuswahlFenster();

// Where a window that copies its candidates from the picture store takes them from: entry
// c - 1 is the body whose picture candidate c receives, the first body with c as its right one.
[[nodiscard]] std::vector<int> kandidatenQuellen(const SelektorDaten& selektor, int koerperMax);

} // namespace kavento::selection
