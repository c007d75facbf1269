// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Warum falsch?": the proof's reason why a choice cannot be right, as the pupil sees it. A
// `Widerlegung` names the drawn lines that make the choice impossible (in the pixels of the
// pictures on screen) and why; `erklaere` turns it into marks over those pictures, one German
// sentence and a description of where each marked line lies, for screen readers.

#include "Riss.h"

#include <string>
#include <vector>

namespace kavento::hinweise {

// Why the lines make the choice impossible.
enum class Grund {
    KeineEcke,         // no edge the other views allow (between corners they show) runs along the line
    KeineKoerperkante, // edges would fit, but none of them can be an edge of a solid
    Verdeckt,          // drawn visible, but the other views prove material in front of it
    NichtVerdeckbar,   // drawn dashed, but nothing can lie in front of it
    Breite,            // no solid the other views allow draws the picture this wide (its outermost lines)
    Hoehe,             // nor this high
    // Reasons that hold for every solid, curved or not: two views reach differently far along
    // the direction of space both show.
    ReichtWeiter,      // the line lies beyond where the other view ends
    ReichtNichtSoWeit, // the other view reaches beyond the line
    SchraegerAbstand,  // the distance across the lines, measured slanting, does not fit (a Frontalriss's
                       // extent along the one slanting direction it shares with another view)
};

// Where a picture stands in the choice.
enum class Rolle {
    Gegeben,         // a given view
    GewaehltFalsch,  // a picture the pupil chose, on a selector that is wrong
    GewaehltRichtig, // a picture the pupil chose that is right on its own
};

struct Punkt {
    double x = 0;
    double y = 0;
    friend bool operator==(const Punkt&, const Punkt&) = default;
};

// One drawn line of a picture, in that picture's pixels (0, 0 the top-left pixel's centre).
struct Linie {
    std::string bild; // the picture's name, as its control is named ("imgS05", "BR03A")
    Riss riss = Riss::Aufriss;
    Rolle rolle = Rolle::Gegeben;
    Punkt von;
    Punkt bis;
    bool strichliert = false;
    // The extent of every line of this view in the picture: the place is told against it.
    Punkt ausdehnungVon;
    Punkt ausdehnungBis;
    friend bool operator==(const Linie&, const Linie&) = default;
};

struct Widerlegung {
    Grund grund = Grund::KeineEcke;
    std::vector<Linie> linien; // the fewest lines the proof needs, the first the one the sentence is about
    // The views of the choice other than the first line's, and the wrong chosen ones among them.
    std::vector<Riss> andere;
    std::vector<Riss> deineFalschen;
    friend bool operator==(const Widerlegung&, const Widerlegung&) = default;
};

// A coloured mark over a drawn line.
struct Markierung {
    std::string bild;
    Punkt von;
    Punkt bis;
    friend bool operator==(const Markierung&, const Markierung&) = default;
};

struct Erklaerung {
    std::vector<Markierung> markierungen;
    std::string satz; // one short sentence: what is wrong
    std::string ort;  // where the marked lines lie ("die schräge Linie oben links im Frontalriss")
    // What a screen reader announces: the sentence, then the place.
    [[nodiscard]] std::string ansage() const;
};

[[nodiscard]] Erklaerung erklaere(const Widerlegung& widerlegung);

// The views as one phrase, the way the task sentences join them: "Grund- und Aufriss",
// "Grund-, Auf- und Kreuzriss", "Frontalriss".
[[nodiscard]] std::string risse(std::vector<Riss> views);

// Where a line lies in its view: "die schräge Linie oben links im Frontalriss".
[[nodiscard]] std::string ortDerLinie(const Linie& linie);

} // namespace kavento::hinweise
