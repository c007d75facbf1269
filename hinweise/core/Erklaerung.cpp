// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Erklaerung.h"

#include <algorithm>
#include <cmath>

namespace kavento::hinweise {
namespace {

// Turns a refutation into what the pupil gets: `erklaere` copies each drawn line into a mark,
// describes its place with `ortDerLinie` and takes a single sentence from `satzZu`, which speaks
// about the first line. The helpers are plain functions without shared state, and the names of the
// views reach the text through `risse`. The role of a line steers the wording: whatever is not
// `Gegeben` counts as the pupil's own picture, hence "in deinem" instead of "im".
bool gewaehlt(const Linie& l) {
    return l.rolle != Rolle::Gegeben;
}

// "im Grundriss" for a given view, "in deinem Aufriss" for a chosen one.
std::string imBild(const Linie& l) {
    return (gewaehlt(l) ? "in deinem " : "im ") + risse({l.riss});
}

// "des Frontalrisses".
std::string desBilds(const Linie& l) {
    return "des " + risse({l.riss}) + "es";
}

// Compares the line's midpoint with the view's extent, cut into thirds each way. Pixel rows count
// downwards, so row 0 is "oben". With an extent from 0 to 300 both ways, a midpoint of (80, 150)
// gives column 0 and row 1, hence "links".
std::string lage(const Linie& l) {
    const double mx = (l.von.x + l.bis.x) / 2;
    const double my = (l.von.y + l.bis.y) / 2;
    auto third = [](double v, double from, double to) {
        // An extent under one pixel has no meaningful thirds and could make the division below
        // divide by zero, so it counts as the middle.
        if (to - from < 1) {
            return 1;
        }
        const double f = (v - from) / (to - from);
        // Exactly one third or two thirds still counts as the middle.
        return f < 1.0 / 3 ? 0 : f > 2.0 / 3 ? 2 : 1;
    };
    const int column = third(mx, l.ausdehnungVon.x, l.ausdehnungBis.x);
    const int row = third(my, l.ausdehnungVon.y, l.ausdehnungBis.y);
    static const char* const kZeile[] = {"oben", "", "unten"};
    static const char* const kSpalte[] = {"links", "", "rechts"};
    // Both middle words are empty, so this case needs a phrase of its own.
    if (row == 1 && column == 1) {
        return "in der Mitte";
    }
    std::string out = kZeile[row];
    if (column != 1) {
        // The space is added only after a row word: row 1 with column 2 must give "rechts" without
        // a leading space.
        out += (out.empty() ? "" : " ") + std::string(kSpalte[column]);
    }
    return out;
}

// A rise of up to 5 percent still counts as straight, which absorbs small rounding: 100 across and
// 4 down is "waagrechte", 100 across and 6 down is "schräge". A line of length zero passes the
// first test and is called "waagrechte".
std::string richtung(const Linie& l) {
    const double dx = std::abs(l.bis.x - l.von.x);
    const double dy = std::abs(l.bis.y - l.von.y);
    if (dy <= 0.05 * dx) {
        return "waagrechte";
    }
    if (dx <= 0.05 * dy) {
        return "senkrechte";
    }
    return "schräge";
}

// "der Grundriss" or "Grund- und Aufriss" (the verb after it follows the number).
std::string derRisse(const std::vector<Riss>& views) {
    return views.size() == 1 ? "der " + risse(views) : risse(views);
}

// "zum Grundriss", "zu Grund- und Aufriss".
std::string zuDen(const std::vector<Riss>& views) {
    return (views.size() == 1 ? "zum " : "zu ") + risse(views);
}

// "reicht der Grundriss", "reichen Grund- und Aufriss".
std::string reicht(const std::vector<Riss>& views) {
    return (views.size() == 1 ? "reicht " : "reichen ") + derRisse(views);
}

// Needs at least one line because of `front()`; `erklaere` checks that before the call.
std::string satzZu(const Widerlegung& w) {
    const Linie& l = w.linien.front();
    // A line from a wrong chosen picture is itself to blame, so the sentence measures it against
    // `andere`. For other roles the sentence turns round and blames the views in `deineFalschen`.
    if (l.rolle == Rolle::GewaehltFalsch) {
        switch (w.grund) {
        case Grund::KeineEcke:
            return "Zu dieser Linie passt keine Kante, die " + derRisse(w.andere) +
                   (w.andere.size() == 1 ? " zulässt." : " zulassen.");
        case Grund::KeineKoerperkante:
            return "Zu dieser Linie passt keine Kante eines Körpers mit diesem " + risse(w.andere) + ".";
        case Grund::Verdeckt:
            return "Diese Kante ist verdeckt und müsste strichliert sein.";
        case Grund::NichtVerdeckbar:
            return "Diese Linie ist strichliert, aber nichts kann sie verdecken.";
        case Grund::Breite:
            return "Diese Breite passt nicht " + zuDen(w.andere) + ".";
        case Grund::Hoehe:
            return "Diese Höhe passt nicht " + zuDen(w.andere) + ".";
        case Grund::ReichtWeiter:
            return "So weit " + reicht(w.andere) + " nicht.";
        case Grund::ReichtNichtSoWeit:
            return (w.andere.size() == 1 ? "Der " + risse(w.andere) + " reicht"
                                         : risse(w.andere) + " reichen") +
                   " weiter als diese Linie.";
        case Grund::SchraegerAbstand:
            return "Dieser schräge Abstand passt nicht " + zuDen(w.andere) + ".";
        }
    }
    // The line lies in a given view or a right one: the wrong chosen views are what contradicts it.
    const std::string deine = risse(w.deineFalschen);
    // Picks the verb's number from the raw list, whereas `risse` merges duplicates, so each view
    // must be listed once for the two to agree.
    const bool einer = w.deineFalschen.size() == 1;
    switch (w.grund) {
    case Grund::KeineEcke:
    case Grund::KeineKoerperkante:
        return "Zu dieser Linie " + imBild(l) + (einer ? " zeigt dein " : " zeigen dein ") + deine +
               " keine Kante.";
    case Grund::Verdeckt:
        return "Nach deinem " + deine + " läge vor dieser Kante " + imBild(l) +
               " Material, doch sie ist sichtbar gezeichnet.";
    case Grund::Breite:
        return "Die Breite " + desBilds(l) + " passt nicht zu deinem " + deine + ".";
    case Grund::Hoehe:
        return "Die Höhe " + desBilds(l) + " passt nicht zu deinem " + deine + ".";
    case Grund::ReichtWeiter:
        return std::string("So weit ") + (einer ? "reicht dein " : "reichen dein ") + deine + " nicht.";
    case Grund::ReichtNichtSoWeit:
        return "Dein " + deine + (einer ? " reicht" : " reichen") + " weiter als diese Linie.";
    case Grund::SchraegerAbstand:
        return "Der schräge Abstand " + imBild(l) + " passt nicht zu deinem " + deine + ".";
    // Leaves the switch for the sentence after it, so the function ends in a return on each path.
    case Grund::NichtVerdeckbar:
        break;
    }
    return "Nach deinem " + deine + " könnte nichts diese strichlierte Linie " + imBild(l) + " verdecken.";
}

} // namespace

// Works on its own copy, so sorting does not disturb the caller's list. An empty list gives an
// empty string.
std::string risse(std::vector<Riss> views) {
    std::sort(views.begin(), views.end()); // libc++ of emscripten has no ranges algorithms
    // `unique` drops equal neighbours only, which is why the sort has to come first.
    views.erase(std::unique(views.begin(), views.end()), views.end());
    std::string out;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i > 0) {
            out += i + 1 == views.size() ? " und " : ", ";
        }
        out += namen(views[i]).stamm;
        // The last stem alone carries "riss", the earlier ones a hyphen. Three views build up as
        // "Grund-", then ", Auf-", then " und Kreuzriss".
        out += i + 1 == views.size() ? "riss" : "-";
    }
    return out;
}

// Begins in lower case because `ansage` puts it after "Markiert: " and `erklaere` joins several
// with " und ".
std::string ortDerLinie(const Linie& l) {
    std::string out = "die ";
    if (l.strichliert) {
        out += "strichlierte ";
    }
    out += richtung(l) + " Linie " + lage(l) + " " + imBild(l);
    return out;
}

std::string Erklaerung::ansage() const {
    return satz + " Markiert: " + ort + ".";
}

Erklaerung erklaere(const Widerlegung& w) {
    Erklaerung e;
    // Without lines there is nothing to mark, and `satzZu` must not be called; the result stays
    // empty.
    if (w.linien.empty()) {
        return e;
    }
    for (const Linie& l : w.linien) {
        e.markierungen.push_back({l.bild, l.von, l.bis});
        e.ort += (e.ort.empty() ? "" : " und ") + ortDerLinie(l);
    }
    e.satz = satzZu(w);
    return e;
}

} // namespace kavento::hinweise
