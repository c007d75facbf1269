// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswahldaten.h"

#include "core/Normalrisstabelle.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kavento::selection {
namespace {

// Right candidate = body number.
SelektorDaten koerpernummer(Riss ansicht, int anzahl) {
    // The body count also serves as kandidatMax, and the empty list is filled by the loop: anzahl
    // 3 gives richtig {1, 2, 3}.
    SelektorDaten s{ansicht, anzahl, {}};
    for (int k = 1; k <= anzahl; ++k) {
        s.richtig.push_back(k);
    }
    return s;
}

// One right candidate per body, listed from body 1.
SelektorDaten tabelle(Riss ansicht, int kandidatMax, std::vector<int> richtig) {
    return {ansicht, kandidatMax, std::move(richtig)};
}

// Takes one column of a table whose row k - 1 belongs to body k. Bodies may share a candidate: a
// column 1, 2, 1, 3 gives four bodies and kandidatMax 3. The table needs at least one row, because
// the maximum is read from the column. Any view but the Aufriss gets the Grundriss column.
template <std::size_t N>
SelektorDaten normalrissSpalte(Riss ansicht, const std::array<Normalriss, N>& zeilen) {
    std::vector<int> richtig;
    for (const Normalriss& zeile : zeilen) {
        richtig.push_back(ansicht == Riss::Aufriss ? zeile.aufriss : zeile.grundriss);
    }
    // Has to come before the return, which moves richtig away.
    const int kandidatMax = *std::max_element(richtig.begin(), richtig.end());
    return {ansicht, kandidatMax, std::move(richtig)};
}

std::string klasseVon(AuswahlFenster fenster) {
    return std::string(eintrag(fenster).klasse);
}

// The title at every set-up: the window's own, and in Kavento1 the Schwierigkeit chosen after it.
std::string titelVon(AuswahlFenster fenster, std::optional<bool> kavento1Leicht = std::nullopt) {
    std::string titel(eintrag(fenster).titel);
    // Tests whether a difficulty is given before reading it: none leaves the title bare, true
    // appends 1, false appends 2.
    if (kavento1Leicht) {
        titel += *kavento1Leicht ? ": Schwierigkeit 1" : ": Schwierigkeit 2";
    }
    return titel;
}

// `kavento1Leicht`: the difficulty of a Kavento1 window, none for the others.
AuswahlDaten frontalriss(AuswahlFenster fenster, int koerperMax, Zahlenbreite breite,
                         std::optional<bool> kavento1Leicht = std::nullopt) {
    const std::vector<SelektorDaten> selektoren{koerpernummer(Riss::Frontalriss, koerperMax)};
    // Asks whether a difficulty is present, not what it is, so Schwierigkeit 2 (false) still
    // counts as Kavento1 and gets the long label and the pictures from the store.
    const bool kavento1 = kavento1Leicht.has_value();
    return {klasseVon(fenster),
            titelVon(fenster, kavento1Leicht),
            koerperMax,
            selektoren,
            Urteil::AlleZugleich,
            breite,
            kavento1,
            kavento1};
}

// The number of bodies is the table's length N, so a table with another number of rows changes the
// window without an edit here.
template <std::size_t N> AuswahlDaten kv1Gr(bool leicht, const std::array<Normalriss, N>& zeilen) {
    return {klasseVon(AuswahlFenster::KV1Gr),
            titelVon(AuswahlFenster::KV1Gr, leicht),
            static_cast<int>(N),
            {normalrissSpalte(Riss::Aufriss, zeilen), normalrissSpalte(Riss::Grundriss, zeilen)},
            Urteil::AlleZugleich,
            Zahlenbreite::Signed32,
            true,
            true};
}

// Three selectors share one body count, and in each the right candidate is the body's own number.
// Their order here is the order of the start draws and of the per-selector vectors in the run.
AuswahlDaten kv2G(AuswahlFenster fenster, int koerperMax) {
    return {klasseVon(fenster),
            titelVon(fenster),
            koerperMax,
            {koerpernummer(Riss::Grundriss, koerperMax), koerpernummer(Riss::Aufriss, koerperMax),
             koerpernummer(Riss::Kreuzriss, koerperMax)},
            Urteil::AlleZugleich,
            Zahlenbreite::Unsigned16,
            false,
            false};
}

// Kavento4: views once found stay found, and locked, for the body.
AuswahlDaten kv3G(AuswahlFenster fenster, int koerperMax, std::vector<SelektorDaten> selektoren) {
    const Zahlenbreite breite = Zahlenbreite::Unsigned16;
    // The one builder that sets Urteil::Fundmerker; the others judge the selectors together at the
    // press.
    return {klasseVon(fenster),
            titelVon(fenster),
            koerperMax,
            std::move(selektoren),
            Urteil::Fundmerker,
            breite,
            false,
            false};
}

// Right candidate per body from (candidate, bodies) groups.
std::vector<int> gruppen(int koerperMax,
                         std::initializer_list<std::pair<int, std::initializer_list<int>>> liste) {
    // 0 marks a body that no group has named yet. Candidates start at 1, so a body left out of the
    // groups fails in pruefe.
    std::vector<int> richtig(static_cast<std::size_t>(koerperMax), 0);
    for (const auto& [kandidat, koerper] : liste) {
        for (const int k : koerper) {
            // A body number outside 1 to koerperMax throws here. If two groups name the same body,
            // the later one wins.
            richtig.at(static_cast<std::size_t>(k - 1)) = kandidat;
        }
    }
    return richtig;
}

// Guards what the run relies on. Both maxima must be at least 2: the next body is redrawn until it
// differs from the last one, and a start candidate until it is not the right one, so a maximum of
// 1 would loop forever. Each selector also needs one right candidate per body, within 1 to
// kandidatMax.
void pruefe(const AuswahlDaten& d) {
    const long grenze = d.zahlenbreite == Zahlenbreite::Signed32 ? 0x7FFFFFFFL : 0xFFFFL;
    bool gut = d.koerperMax >= 2 && d.koerperMax <= grenze && !d.selektoren.empty();
    for (const SelektorDaten& s : d.selektoren) {
        gut = gut && s.kandidatMax >= 2 && s.kandidatMax <= grenze &&
              s.richtig.size() == static_cast<std::size_t>(d.koerperMax) &&
              std::all_of(s.richtig.begin(), s.richtig.end(),
                          [&](int r) { return r >= 1 && r <= s.kandidatMax; });
    }
    if (!gut) {
        throw std::logic_error("inconsistent selection data for " + d.klasse);
    }
}

// Each window at Schwierigkeit 1.
AuswahlDaten leichteDaten(AuswahlFenster fenster) {
    using enum AuswahlFenster;
    // Has no default; a value outside the enumeration falls through to the throw at the end.
    switch (fenster) {
    case KV1Fr:
        return frontalriss(fenster, 23, Zahlenbreite::Signed32, true);
    case KV2FL:
        return frontalriss(fenster, 15, Zahlenbreite::Unsigned16);
    case KV2FS:
        return frontalriss(fenster, 8, Zahlenbreite::Unsigned16);
    case KV3FL:
        return frontalriss(fenster, 11, Zahlenbreite::Unsigned16);
    case KV3FS:
        return frontalriss(fenster, 12, Zahlenbreite::Unsigned16);
    case KV1Gr:
        return kv1Gr(true, kNormalrisstabelleLeicht);
    case KV2GL:
        return kv2G(fenster, 15);
    case KV2GS:
        return kv2G(fenster, 8);
    // The Aufriss offers 9 candidates, but just 1 and 5 are ever right: 1 for four bodies, 5 for
    // the other seven, which covers all 11.
    case KV3GL:
        return kv3G(
            fenster, 11,
            {koerpernummer(Riss::Grundriss, 11),
             tabelle(Riss::Aufriss, 9, gruppen(11, {{1, {3, 6, 7, 11}}, {5, {1, 2, 4, 5, 8, 9, 10}}}))});
    // Candidate 2 is the right Grundriss for all 12 bodies. The Aufriss groups name 2 + 1 + 1 + 8
    // = 12 bodies, so none keeps the 0.
    case KV3GS:
        return kv3G(
            fenster, 12,
            {tabelle(Riss::Grundriss, 9, std::vector<int>(12, 2)),
             tabelle(Riss::Aufriss, 9,
                     gruppen(12, {{4, {2, 5}}, {3, {4}}, {9, {7}}, {8, {1, 3, 6, 8, 9, 10, 11, 12}}})),
             koerpernummer(Riss::Kreuzriss, 12)});
    }
    throw std::logic_error("unknown selection window");
}

// The windows in the order of AuswahlFenster, each at Schwierigkeit 1, and the Kavento1
// windows at Schwierigkeit 2.
struct Katalog {
    std::vector<AuswahlDaten> fenster;
    AuswahlDaten kv1FrSchwer;
    AuswahlDaten kv1GrSchwer;
};

// Builds the whole catalogue and checks it before anyone can read it; one inconsistent window
// makes the build throw.
Katalog baue() {
    Katalog k{{},
              frontalriss(AuswahlFenster::KV1Fr, 28, Zahlenbreite::Signed32, false),
              kv1Gr(false, kNormalrisstabelleSchwer)};
    // auswahlDaten uses the enumeration value as index into this vector, so kAuswahlFensterListe
    // must follow the order of the enumeration.
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        k.fenster.push_back(leichteDaten(e.fenster));
    }
    std::for_each(k.fenster.begin(), k.fenster.end(), pruefe);
    pruefe(k.kv1FrSchwer);
    pruefe(k.kv1GrSchwer);
    return k;
}

// Built at the first call and kept until the program ends, so references and pointers into it stay
// valid while a run holds them.
const Katalog& katalog() {
    static const Katalog k = baue();
    return k;
}

} // namespace

// Throws for a view the window does not offer; ask hat first where that is possible.
const SelektorDaten& AuswahlDaten::selektor(Riss ansicht) const {
    for (const SelektorDaten& s : selektoren) {
        if (s.ansicht == ansicht) {
            return s;
        }
    }
    throw std::out_of_range(klasse + " has no such selector");
}

bool AuswahlDaten::hat(Riss ansicht) const {
    return std::any_of(selektoren.begin(), selektoren.end(),
                       [ansicht](const SelektorDaten& s) { return s.ansicht == ansicht; });
}

// The two Schwierigkeit 2 entries lie outside the vector, which has one place per window, so they
// are picked out before the lookup by index.
const AuswahlDaten& auswahlDaten(AuswahlFenster fenster, bool leicht) {
    if (!leicht && fenster == AuswahlFenster::KV1Fr) {
        return katalog().kv1FrSchwer;
    }
    if (!leicht && fenster == AuswahlFenster::KV1Gr) {
        return katalog().kv1GrSchwer;
    }
    return katalog().fenster.at(static_cast<std::size_t>(fenster));
}

const std::vector<AuswahlFenster>& alleAuswahlFenster() {
    static const std::vector<AuswahlFenster> fenster = [] {
        std::vector<AuswahlFenster> alle;
        for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
            alle.push_back(e.fenster);
        }
        return alle;
    }();
    return fenster;
}

// Works only if new candidates appear in the order 1, 2, 3 along the bodies. With richtig 1, 2, 1,
// 3 the result is 1, 2, 4: body 3 repeats candidate 1 and is passed over, and candidate 3 comes
// from body 4.
std::vector<int> kandidatenQuellen(const SelektorDaten& selektor, int koerperMax) {
    // Candidate numbers come in first-use order, so a counter that follows the new numbers
    // meets every candidate once, at its first body.
    std::vector<int> quellen;
    int zaehler = 0;
    for (int k = 1; k <= koerperMax; ++k) {
        // A number not above the counter has had its source body recorded already.
        if (selektor.richtigFuer(k) > zaehler) {
            ++zaehler;
            quellen.push_back(k);
        }
    }
    return quellen;
}

} // namespace kavento::selection
