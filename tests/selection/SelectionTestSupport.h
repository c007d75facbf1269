// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Auswahlstand.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kavento::selection::testing {

// A window's run with its own tally and a seeded generator, recording the messages together
// with what the tally and buttons held while each box was open.
struct Lauf {
    struct Gezeigt {
        Meldung meldung;
        Uebungsstand stand;
        Anzeige anzeige;
    };

    explicit Lauf(AuswahlFenster fenster, std::uint32_t seed = 1)
        : random(seed), lauf(fenster, tally, random) {}

    bool check() {
        return lauf.check([this](const Meldung& m) { gezeigt.push_back({m, tally, lauf.anzeige()}); });
    }

    // Steps the selector forward until it shows `kandidat`; a full circle when it shows it
    // already, as a pupil would do to check the same candidate again.
    void moveTo(Riss ansicht, int kandidat) {
        const int max = lauf.daten().selektor(ansicht).kandidatMax;
        int steps = 0;
        do {
            lauf.stepForward(ansicht);
            ASSERT_LE(++steps, max) << "candidate " << kandidat << " not reachable";
        } while (lauf.kandidat(ansicht) != kandidat);
    }

    // Moves every selector to its right candidate for the body on display.
    void moveAllRight() {
        for (const SelektorDaten& s : lauf.daten().selektoren) {
            moveTo(s.ansicht, s.richtigFuer(lauf.stand().aktKoerper));
        }
    }

    // Set-ups until the body on display is `koerper`: each set-up starts a new run.
    void setUpOn(int koerper, bool leicht = true) {
        for (int i = 0; i < 100000; ++i) {
            lauf.setUp(leicht);
            if (lauf.stand().aktKoerper == koerper) {
                return;
            }
        }
        FAIL() << "body " << koerper << " never drawn";
    }

    Uebungsstand tally;
    Random random;
    Auswahllauf lauf;
    std::vector<Gezeigt> gezeigt;
};

// "TfrmKV1Gr_Leicht", "TfrmKV2FL": names for parameterised tests.
inline std::string testName(AuswahlFenster fenster, bool leicht) {
    const bool kavento1 = fenster == AuswahlFenster::KV1Fr || fenster == AuswahlFenster::KV1Gr;
    return auswahlDaten(fenster, leicht).klasse + (kavento1 ? (leicht ? "_Leicht" : "_Schwer") : "");
}

// Every window, the Kavento1 windows at both difficulties.
inline std::vector<std::tuple<AuswahlFenster, bool>> alleLaeufe() {
    std::vector<std::tuple<AuswahlFenster, bool>> laeufe;
    for (const AuswahlFenster fenster : alleAuswahlFenster()) {
        laeufe.emplace_back(fenster, true);
        if (&auswahlDaten(fenster, false) != &auswahlDaten(fenster, true)) {
            laeufe.emplace_back(fenster, false);
        }
    }
    return laeufe;
}

struct FensterTestName {
    template <typename Info> std::string operator()(const Info& info) const {
        return testName(std::get<0>(info.param), std::get<1>(info.param));
    }
};

} // namespace kavento::selection::testing
