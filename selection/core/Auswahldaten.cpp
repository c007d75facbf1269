// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswahldaten.h"

#include "core/Normalrisstabelle.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace kavento::selection {
namespace {

// Right candidate = body number.
SelektorDaten koerpernummer(Riss ansicht, int anzahl) {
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

template <std::size_t N>
SelektorDaten normalrissSpalte(Riss ansicht, const std::array<Normalriss, N>& zeilen) {
    std::vector<int> richtig;
    for (const Normalriss& zeile : zeilen) {
        richtig.push_back(ansicht == Riss::Aufriss ? zeile.aufriss : zeile.grundriss);
    }
    const int kandidatMax = *std::max_element(richtig.begin(), richtig.end());
    return {ansicht, kandidatMax, std::move(richtig)};
}

AuswahlDaten frontalriss(const char* klasse, const char* titel, int koerperMax, Zahlenbreite breite,
                         bool kavento1 = false) {
    const std::vector<SelektorDaten> selektoren{koerpernummer(Riss::Frontalriss, koerperMax)};
    return {klasse, titel, koerperMax, selektoren, Urteil::AlleZugleich, breite, kavento1, kavento1};
}

template <std::size_t N> AuswahlDaten kv1Gr(const char* titel, const std::array<Normalriss, N>& zeilen) {
    return {"TfrmKV1Gr",
            titel,
            static_cast<int>(N),
            {normalrissSpalte(Riss::Aufriss, zeilen), normalrissSpalte(Riss::Grundriss, zeilen)},
            Urteil::AlleZugleich,
            Zahlenbreite::Signed32,
            true,
            true};
}

AuswahlDaten kv2G(const char* klasse, const char* titel, int koerperMax) {
    return {klasse,
            titel,
            koerperMax,
            {koerpernummer(Riss::Grundriss, koerperMax), koerpernummer(Riss::Aufriss, koerperMax),
             koerpernummer(Riss::Kreuzriss, koerperMax)},
            Urteil::AlleZugleich,
            Zahlenbreite::Unsigned16,
            false,
            false};
}

// Kavento4: views once found stay found, and locked, for the body.
AuswahlDaten kv3G(const char* klasse, const char* titel, int koerperMax,
                  std::vector<SelektorDaten> selektoren) {
    const Zahlenbreite breite = Zahlenbreite::Unsigned16;
    return {klasse, titel, koerperMax, std::move(selektoren), Urteil::Fundmerker, breite, false, false};
}

// Right candidate per body from (candidate, bodies) groups.
std::vector<int> gruppen(int koerperMax,
                         std::initializer_list<std::pair<int, std::initializer_list<int>>> liste) {
    std::vector<int> richtig(static_cast<std::size_t>(koerperMax), 0);
    for (const auto& [kandidat, koerper] : liste) {
        for (const int k : koerper) {
            richtig.at(static_cast<std::size_t>(k - 1)) = kandidat;
        }
    }
    return richtig;
}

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

// The windows in the order of AuswahlFenster, each at Schwierigkeit 1, and the Kavento1
// windows at Schwierigkeit 2.
struct Katalog {
    std::vector<AuswahlDaten> fenster;
    AuswahlDaten kv1FrSchwer;
    AuswahlDaten kv1GrSchwer;
};

Katalog baue() {
    Katalog k{
        {
            frontalriss("TfrmKV1Fr", "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1", 23,
                        Zahlenbreite::Signed32, true),
            frontalriss("TfrmKV2FL", "Kavento 2 (Frontalriss erkennen): Schwierigkeit 1", 15,
                        Zahlenbreite::Unsigned16),
            frontalriss("TfrmKV2FS", "Kavento 2 (Frontalriss erkennen): Schwierigkeit 2", 8,
                        Zahlenbreite::Unsigned16),
            frontalriss("TfrmKV3FL", "Kavento 3 (Frontalriss erkennen): Schwierigkeit 1", 11,
                        Zahlenbreite::Unsigned16),
            // This window never had a title of its own; it is named after its sibling.
            frontalriss("TfrmKV3FS", "Kavento 3 (Frontalriss erkennen): Schwierigkeit 2", 12,
                        Zahlenbreite::Unsigned16),
            kv1Gr("Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 1", kNormalrisstabelleLeicht),
            kv2G("TfrmKV2GL", "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 1", 15),
            kv2G("TfrmKV2GS", "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2", 8),
            kv3G("TfrmKV3GL", "Kavento 3 (Grund- und Aufriss erkennen): Schwierigkeit 1", 11,
                 {koerpernummer(Riss::Grundriss, 11),
                  tabelle(Riss::Aufriss, 9, gruppen(11, {{1, {3, 6, 7, 11}}, {5, {1, 2, 4, 5, 8, 9, 10}}}))}),
            kv3G("TfrmKV3GS", "Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2", 12,
                 {tabelle(Riss::Grundriss, 9, std::vector<int>(12, 2)),
                  tabelle(Riss::Aufriss, 9,
                          gruppen(12, {{4, {2, 5}}, {3, {4}}, {9, {7}}, {8, {1, 3, 6, 8, 9, 10, 11, 12}}})),
                  koerpernummer(Riss::Kreuzriss, 12)}),
        },
        frontalriss("TfrmKV1Fr", "Kavento 1 (Frontalriss erkennen): Schwierigkeit 2", 28,
                    Zahlenbreite::Signed32, true),
        kv1Gr("Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 2", kNormalrisstabelleSchwer)};
    std::for_each(k.fenster.begin(), k.fenster.end(), pruefe);
    pruefe(k.kv1FrSchwer);
    pruefe(k.kv1GrSchwer);
    return k;
}

const Katalog& katalog() {
    static const Katalog k = baue();
    return k;
}

} // namespace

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
    static const std::vector<AuswahlFenster> fenster{
        AuswahlFenster::KV1Fr, AuswahlFenster::KV2FL, AuswahlFenster::KV2FS, AuswahlFenster::KV3FL,
        AuswahlFenster::KV3FS, AuswahlFenster::KV1Gr, AuswahlFenster::KV2GL, AuswahlFenster::KV2GS,
        AuswahlFenster::KV3GL, AuswahlFenster::KV3GS};
    return fenster;
}

std::vector<int> kandidatenQuellen(const SelektorDaten& selektor, int koerperMax) {
    // Candidate numbers come in first-use order, so a counter that follows the new numbers
    // meets every candidate once, at its first body.
    std::vector<int> quellen;
    int zaehler = 0;
    for (int k = 1; k <= koerperMax; ++k) {
        if (selektor.richtigFuer(k) > zaehler) {
            ++zaehler;
            quellen.push_back(k);
        }
    }
    return quellen;
}

} // namespace kavento::selection
