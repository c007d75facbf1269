// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswahlstand.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kavento::selection {

// Runs one selection window as a small state machine over stand_ and the shared tally. setUp picks
// the data for the difficulty, draws a body and wrong start candidates, and opens the search;
// steps then move the candidates, check judges them, and a solved body opens the way to nextBody.
// The enabled flags in stand_ guard these operations, so before the first setUp they change
// nothing. anzeige turns the state and the tally into what the window shows.
Auswahllauf::Auswahllauf(AuswahlFenster fenster, Uebungsstand& uebungsstand, Random& random)
    : fenster_(fenster), uebungsstand_(uebungsstand), random_(random), daten_(&auswahlDaten(fenster, true)) {}

void Auswahllauf::setUp(bool leicht) {
    daten_ = &auswahlDaten(fenster_, leicht);
    const AuswahlDaten& d = *daten_;
    stand_ = Auswahlstand{};
    stand_.koerperMax = d.koerperMax;
    for (const SelektorDaten& s : d.selektoren) {
        stand_.kandidatMax.push_back(s.kandidatMax);
    }
    // Gives the vector its size, since drawStartCandidates writes into it by index.
    stand_.kandidat.assign(d.selektoren.size(), 0);

    // The body must be known before the start candidates are drawn, as they are compared with its
    // right ones.
    stand_.aktKoerper = random_.from1To(stand_.koerperMax);
    stand_.vorigerKoerper = stand_.aktKoerper;
    drawStartCandidates();

    uebungsstand_.anzahlVersuche = 0;
    // The first body counts as soon as it is shown, hence 1 and not 0.
    uebungsstand_.anzahlKoerper = 1;
    uebungsstand_.gesamtanzahl = 0;
    uebungsstand_.anzahlRichtig = 0;
    stand_.koerperMaxImLabel = d.koerperMaxImLabel;
    stand_.gefunden.assign(d.selektoren.size(), false);
    searching();
}

void Auswahllauf::stepForward(Riss ansicht) {
    step(ansicht, +1);
}

void Auswahllauf::stepBack(Riss ansicht) {
    step(ansicht, -1);
}

// Moves one candidate around a ring from 1 to max: with max 9, forward from 9 gives 1 and back
// from 1 gives 9. A selector locked by its found flag stays put.
void Auswahllauf::step(Riss ansicht, int richtung) {
    const std::size_t i = index(ansicht);
    if (!pfeileAktiv(i)) {
        return;
    }
    int& kandidat = stand_.kandidat[i];
    const int max = stand_.kandidatMax[i];
    if (richtung > 0) {
        kandidat = kandidat == max ? 1 : kandidat + 1;
    } else {
        kandidat = kandidat == 1 ? max : kandidat - 1;
    }
    // A check switches OK off, so after a wrong one it takes an arrow press before the next
    // attempt can be counted.
    stand_.okAktiv = true;
    stand_.fokus = Fokus::Bleibt;
}

bool Auswahllauf::check(const MeldungZeigen& zeigen) {
    if (!stand_.okAktiv) {
        return false;
    }
    const AuswahlDaten& d = *daten_;
    // Found views lock their selectors; like every button state, that shows once the box is closed.
    std::vector<bool> gefunden = stand_.gefunden;
    bool richtig = true;
    for (std::size_t i = 0; i < d.selektoren.size(); ++i) {
        const bool aufRichtigem = stand_.kandidat[i] == d.selektoren[i].richtigFuer(stand_.aktKoerper);
        if (d.urteil == Urteil::Fundmerker) {
            // A found view stays found. If the first check hits the Grundriss and the second the
            // Aufriss, a window with these two selectors is solved at the second.
            gefunden[i] = gefunden[i] || aufRichtigem;
            richtig = richtig && gefunden[i];
        } else {
            richtig = richtig && aufRichtigem;
        }
    }

    if (richtig) {
        ++uebungsstand_.anzahlRichtig;
        zeigen({Meldungsart::Information, std::string(kRichtigGewaehlt)});
        stand_.weiterAktiv = true;
        stand_.pfeileAktiv = false;
    } else {
        zeigen({Meldungsart::Fehler, std::string(kAuswahlFalsch)});
    }
    stand_.gefunden = std::move(gefunden);
    // Right and wrong checks both count. anzahlVersuche belongs to the current body and restarts
    // in nextBody, while gesamtanzahl runs on until the next setUp.
    ++uebungsstand_.anzahlVersuche;
    ++uebungsstand_.gesamtanzahl;
    stand_.okAktiv = false;
    // Solved: the keys go on with "Weiter", the one button left to use.
    stand_.fokus = richtig ? Fokus::Weiter : Fokus::Bleibt;
    return richtig;
}

// Works only after a solved body, since check is what sets weiterAktiv.
void Auswahllauf::nextBody() {
    if (!stand_.weiterAktiv) {
        return;
    }
    uebungsstand_.anzahlVersuche = 0;
    // Never the body just solved; earlier ones may come back.
    do {
        // Ends because pruefe demands at least two bodies.
        stand_.aktKoerper = random_.from1To(stand_.koerperMax);
    } while (stand_.aktKoerper == stand_.vorigerKoerper);
    stand_.vorigerKoerper = stand_.aktKoerper;
    drawStartCandidates();
    ++uebungsstand_.anzahlKoerper;
    stand_.koerperMaxImLabel = false;
    std::fill(stand_.gefunden.begin(), stand_.gefunden.end(), false);
    searching();
}

void Auswahllauf::drawStartCandidates() {
    // One pass draws every selector in order; a pass with any forbidden value is repeated whole,
    // so the selectors are independent and never restrict one another.
    const AuswahlDaten& d = *daten_;
    // Starts true so that the first pass runs. Repeating can end because each selector has at
    // least two candidates.
    bool verboten = true;
    while (verboten) {
        verboten = false;
        for (std::size_t i = 0; i < d.selektoren.size(); ++i) {
            stand_.kandidat[i] = random_.from1To(stand_.kandidatMax[i]);
            // Once set, the flag holds for the rest of the pass, but the remaining selectors are
            // still drawn, so a pass takes one random number per selector.
            verboten = verboten || stand_.kandidat[i] == d.selektoren[i].richtigFuer(stand_.aktKoerper);
        }
    }
}

// Shared end of setUp and nextBody. OK is usable at once, though the start candidates are wrong,
// so pressing it straight away counts as a failed attempt.
void Auswahllauf::searching() {
    stand_.pfeileAktiv = true;
    stand_.okAktiv = true;
    stand_.weiterAktiv = false;
    // The keys work at once.
    stand_.fokus = Fokus::ErsterSelektor;
}

// Position of a view in selector order, which is also its position in kandidat, kandidatMax and
// gefunden.
std::size_t Auswahllauf::index(Riss ansicht) const {
    const auto& s = daten_->selektoren;
    const auto it =
        std::find_if(s.begin(), s.end(), [ansicht](const SelektorDaten& x) { return x.ansicht == ansicht; });
    if (it == s.end()) {
        throw std::out_of_range(daten_->klasse + " has no such selector");
    }
    return static_cast<std::size_t>(it - s.begin());
}

Anzeige Auswahllauf::anzeige() const {
    Anzeige a;
    // No body yet: the defaults show no picture, empty labels and disabled buttons.
    if (stand_.aktKoerper == 0) {
        return a;
    }
    a.titel = daten_->titel;
    a.vorgabebild = stand_.aktKoerper;
    a.kandidatenbild = stand_.kandidat;
    a.anzahlKoerper = std::to_string(uebungsstand_.anzahlKoerper);
    // With 23 bodies the label reads "1 / 23" until the first "Weiter", then "2".
    if (stand_.koerperMaxImLabel) {
        a.anzahlKoerper += " / " + std::to_string(stand_.koerperMax);
    }
    a.anzahlVersuche = std::to_string(uebungsstand_.anzahlVersuche);
    a.gesamtanzahl = std::to_string(uebungsstand_.gesamtanzahl);
    for (std::size_t i = 0; i < stand_.kandidat.size(); ++i) {
        a.pfeileAktiv.push_back(pfeileAktiv(i));
    }
    a.okAktiv = stand_.okAktiv;
    a.weiterAktiv = stand_.weiterAktiv;
    a.fokus = stand_.fokus;
    return a;
}

} // namespace kavento::selection
