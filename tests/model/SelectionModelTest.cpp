// SPDX-License-Identifier: GPL-3.0-or-later
// Long random runs of every view-selection window against a small reference model.
//
// The model is written from the rules of the exercises, not from the run logic: its own table of
// right candidates per window, its own start rule, its own button states and counters. After
// every operation the run and the model must agree, and the invariants must hold.
//
// The rules: no selector starts on its right candidate. In the windows with found flags a check
// that finds a view locks that selector (its arrows do nothing) until the next body, so "richtig"
// is only ever said while every selector shows its right candidate. The evaluation counts the
// bodies that had at least one check.

#include "core/Auswahlstand.h"
#include "core/Auswertung.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kavento::selection {
namespace {

enum class Zustand { Suchend, NachFalsch, Geloest };

struct ModellSelektor {
    Riss ansicht;
    int kandidatMax;
    std::vector<int> richtig; // right candidate of body k at k - 1
};

struct ModellFenster {
    int koerperMax;
    std::vector<ModellSelektor> selektoren;
    bool fundmerker;
    bool bruchImLabel; // "1 / KoerperMax" after the set-up
};

std::vector<int> bisN(int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) {
        v.push_back(k);
    }
    return v;
}

std::vector<int> fest(int n, int wert) {
    return std::vector<int>(static_cast<std::size_t>(n), wert);
}

ModellFenster einAuswahl(int n, bool kavento1 = false) {
    return {n, {{Riss::Frontalriss, n, bisN(n)}}, false, kavento1};
}

ModellFenster dreiAnsichten(int n) {
    return {n,
            {{Riss::Grundriss, n, bisN(n)}, {Riss::Aufriss, n, bisN(n)}, {Riss::Kreuzriss, n, bisN(n)}},
            false,
            false};
}

// The rules of each window, restated from the exercise descriptions.
ModellFenster modell(AuswahlFenster fenster, bool leicht) {
    switch (fenster) {
    case AuswahlFenster::KV1Fr:
        return einAuswahl(leicht ? 23 : 28, true);
    case AuswahlFenster::KV2FL:
        return einAuswahl(15);
    case AuswahlFenster::KV2FS:
        return einAuswahl(8);
    case AuswahlFenster::KV3FL:
        return einAuswahl(11);
    case AuswahlFenster::KV3FS:
        return einAuswahl(12);
    case AuswahlFenster::KV1Gr:
        if (leicht) {
            return {23,
                    {{Riss::Aufriss, 21, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                          12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 12}},
                     {Riss::Grundriss, 17, {1,  2,  3,  4,  5,  3,  6,  7,  6,  8,  9, 10,
                                            11, 12, 13, 13, 13, 14, 14, 15, 16, 17, 12}}},
                    false,
                    true};
        }
        return {28,
                {{Riss::Aufriss, 24, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 18, 19, 11, 20, 13, 21, 14, 22, 23, 24}},
                 {Riss::Grundriss, 25, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                        15, 16, 17, 18, 19, 11, 20, 21, 15, 22, 21, 23, 24, 25}}},
                false,
                true};
    case AuswahlFenster::KV2GL:
        return dreiAnsichten(15);
    case AuswahlFenster::KV2GS:
        return dreiAnsichten(8);
    case AuswahlFenster::KV3GL:
        return {11,
                {{Riss::Grundriss, 11, bisN(11)}, {Riss::Aufriss, 9, {5, 5, 1, 5, 5, 1, 1, 5, 5, 5, 1}}},
                true,
                false};
    case AuswahlFenster::KV3GS:
        return {12,
                {{Riss::Grundriss, 9, fest(12, 2)},
                 {Riss::Aufriss, 9, {8, 4, 8, 3, 4, 8, 9, 8, 8, 8, 8, 8}},
                 {Riss::Kreuzriss, 12, bisN(12)}},
                true,
                false};
    }
    throw std::logic_error("unknown window");
}

struct Zaehler {
    std::int32_t koerper = 0;
    std::int32_t versuche = 0;
    std::int32_t gesamt = 0;
    std::int32_t richtig = 0;
    std::int32_t bearbeitet = 0; // bodies with at least one check
};

// The reference model of one run. Random draws are taken over from the run (the model cannot
// know the generator), but the model checks that each draw obeys the rules.
class Modell {
public:
    explicit Modell(AuswahlFenster fenster) : fenster_(fenster), daten_(modell(fenster, true)) {}

    void setUp(bool leicht) {
        daten_ = modell(fenster_, leicht);
        zaehler_ = {1, 0, 0, 0, 0};
        gefunden_.assign(daten_.selektoren.size(), false);
        zustand_ = Zustand::Suchend;
        bruch_ = daten_.bruchImLabel;
        vorher_ = 0;
    }
    void step(std::size_t selektor, int richtung) {
        if (!pfeilAktiv(selektor)) {
            return;
        }
        int& k = kandidat_[selektor];
        const int max = daten_.selektoren[selektor].kandidatMax;
        k = richtung > 0 ? (k == max ? 1 : k + 1) : (k == 1 ? max : k - 1);
        zustand_ = Zustand::Suchend;
    }
    // Returns whether the check is right, or nothing when OK is disabled.
    std::optional<bool> check() {
        if (zustand_ != Zustand::Suchend) {
            return std::nullopt;
        }
        bool alle = true;
        for (std::size_t i = 0; i < daten_.selektoren.size(); ++i) {
            const bool treffer = kandidat_[i] == richtigFuer(i);
            if (daten_.fundmerker) {
                gefunden_[i] = gefunden_[i] || treffer;
                alle = alle && gefunden_[i];
            } else {
                alle = alle && treffer;
            }
        }
        if (zaehler_.versuche == 0) {
            ++zaehler_.bearbeitet;
        }
        ++zaehler_.versuche;
        ++zaehler_.gesamt;
        if (alle) {
            ++zaehler_.richtig;
        }
        zustand_ = alle ? Zustand::Geloest : Zustand::NachFalsch;
        return alle;
    }
    bool weiter() {
        if (zustand_ != Zustand::Geloest) {
            return false;
        }
        vorher_ = akt_;
        zaehler_.versuche = 0;
        ++zaehler_.koerper;
        gefunden_.assign(daten_.selektoren.size(), false);
        zustand_ = Zustand::Suchend;
        bruch_ = false;
        return true;
    }

    // Takes over a fresh draw of the run after a set-up or "Weiter", checking it first.
    void uebernehme(const Auswahlstand& s) {
        ASSERT_GE(s.aktKoerper, 1);
        ASSERT_LE(s.aktKoerper, daten_.koerperMax);
        ASSERT_NE(s.aktKoerper, vorher_) << "Weiter showed the body just solved";
        akt_ = s.aktKoerper;
        ASSERT_EQ(s.kandidat.size(), daten_.selektoren.size());
        kandidat_ = s.kandidat;
        for (std::size_t i = 0; i < kandidat_.size(); ++i) {
            ASSERT_GE(kandidat_[i], 1);
            ASSERT_LE(kandidat_[i], daten_.selektoren[i].kandidatMax);
            ASSERT_NE(kandidat_[i], richtigFuer(i)) << "start candidate on its right one";
        }
    }

    [[nodiscard]] int richtigFuer(std::size_t selektor) const {
        return daten_.selektoren[selektor].richtig.at(static_cast<std::size_t>(akt_ - 1));
    }
    // A selector's arrows work while searching, unless a check has found its view.
    [[nodiscard]] bool pfeilAktiv(std::size_t selektor) const {
        return zustand_ != Zustand::Geloest && !(daten_.fundmerker && gefunden_[selektor]);
    }
    [[nodiscard]] const ModellFenster& daten() const { return daten_; }
    [[nodiscard]] const Zaehler& zaehler() const { return zaehler_; }
    [[nodiscard]] Zustand zustand() const { return zustand_; }
    [[nodiscard]] const std::vector<bool>& gefunden() const { return gefunden_; }
    [[nodiscard]] const std::vector<int>& kandidat() const { return kandidat_; }
    [[nodiscard]] int akt() const { return akt_; }
    [[nodiscard]] bool bruch() const { return bruch_; }

private:
    AuswahlFenster fenster_;
    ModellFenster daten_;
    Zaehler zaehler_;
    std::vector<int> kandidat_;
    std::vector<bool> gefunden_;
    Zustand zustand_ = Zustand::Suchend;
    int akt_ = 0;
    int vorher_ = 0;
    bool bruch_ = false;
};

// The state shown by OK and "Weiter"; the arrows are compared selector by selector.
Zustand zustandVon(const Anzeige& a) {
    if (a.okAktiv && !a.weiterAktiv) {
        return Zustand::Suchend;
    }
    if (!a.okAktiv && !a.weiterAktiv) {
        return Zustand::NachFalsch;
    }
    if (!a.okAktiv && a.weiterAktiv) {
        return Zustand::Geloest;
    }
    ADD_FAILURE() << "OK and Weiter enabled together";
    return Zustand::Suchend;
}

struct Fuzzlauf {
    AuswahlFenster fenster;
    std::uint32_t seed;
    int schritte;
};

std::string fensterName(AuswahlFenster f) {
    static const char* const namen[] = {"KV1Fr", "KV2FL", "KV2FS", "KV3FL", "KV3FS",
                                        "KV1Gr", "KV2GL", "KV2GS", "KV3GL", "KV3GS"};
    return namen[static_cast<int>(f)];
}

class SelectionModel : public ::testing::TestWithParam<Fuzzlauf> {};

// Every invariant that must hold between two operations.
void vergleiche(const Auswahllauf& lauf, const Uebungsstand& tally, const Modell& m, long schritt) {
    SCOPED_TRACE("step " + std::to_string(schritt));
    const Zaehler& z = m.zaehler();
    ASSERT_EQ(tally.anzahlKoerper, z.koerper);
    ASSERT_EQ(tally.anzahlVersuche, z.versuche);
    ASSERT_EQ(tally.gesamtanzahl, z.gesamt);
    ASSERT_EQ(tally.anzahlRichtig, z.richtig);
    ASSERT_LE(0, tally.anzahlRichtig);
    ASSERT_LE(tally.anzahlRichtig, tally.gesamtanzahl);
    ASSERT_LE(tally.anzahlVersuche, tally.gesamtanzahl);
    // Every right answer ends a body, and a new body begins only after one.
    ASSERT_EQ(tally.anzahlRichtig, tally.anzahlKoerper - 1 + (m.zustand() == Zustand::Geloest ? 1 : 0));
    ASSERT_EQ(koerperBearbeitet(tally), z.bearbeitet);

    const Auswahlstand& s = lauf.stand();
    ASSERT_EQ(s.aktKoerper, m.akt());
    ASSERT_EQ(s.kandidat, m.kandidat());
    ASSERT_EQ(s.koerperMax, m.daten().koerperMax);
    if (m.daten().fundmerker) {
        ASSERT_EQ(s.gefunden, m.gefunden());
    }

    // Exactly one entry of every list is visible, and it is a used one.
    const Anzeige a = lauf.anzeige();
    ASSERT_EQ(a.vorgabebild, m.akt());
    ASSERT_EQ(a.kandidatenbild.size(), m.daten().selektoren.size());
    for (std::size_t i = 0; i < a.kandidatenbild.size(); ++i) {
        ASSERT_GE(a.kandidatenbild[i], 1);
        ASSERT_LE(a.kandidatenbild[i], m.daten().selektoren[i].kandidatMax);
    }
    ASSERT_EQ(zustandVon(a), m.zustand());
    ASSERT_EQ(a.pfeileAktiv.size(), m.daten().selektoren.size());
    for (std::size_t i = 0; i < a.pfeileAktiv.size(); ++i) {
        ASSERT_EQ(a.pfeileAktiv[i], m.pfeilAktiv(i)) << "arrows of selector " << i;
    }
    const std::string koerper =
        std::to_string(z.koerper) + (m.bruch() ? " / " + std::to_string(m.daten().koerperMax) : "");
    ASSERT_EQ(a.anzahlKoerper, koerper);
    ASSERT_EQ(a.anzahlVersuche, std::to_string(z.versuche));
    ASSERT_EQ(a.gesamtanzahl, std::to_string(z.gesamt));
}

TEST_P(SelectionModel, LongRandomRunAgreesWithTheModel) {
    const Fuzzlauf& p = GetParam();
    Uebungsstand tally;
    Random random(p.seed);
    Auswahllauf lauf(p.fenster, tally, random);
    Modell m(p.fenster);
    std::mt19937 pupil(p.seed * 7919u + 17u); // the pupil's choices, apart from the program's draws

    const auto setUp = [&](bool leicht) {
        lauf.setUp(leicht);
        m.setUp(leicht);
        m.uebernehme(lauf.stand());
    };
    setUp(true);
    ASSERT_NO_FATAL_FAILURE(vergleiche(lauf, tally, m, 0));

    std::vector<bool> gefundenVorher = m.gefunden();
    for (long schritt = 1; schritt <= p.schritte; ++schritt) {
        const unsigned wurf = pupil() % 1000;
        const std::size_t n = m.daten().selektoren.size();
        bool neuerKoerper = false;
        if (wurf < 2) { // reopening the window
            setUp(pupil() % 2 == 0);
            neuerKoerper = true;
        } else if (wurf < 600) { // an arrow button (pressed also while disabled: it must do nothing)
            const std::size_t i = pupil() % n;
            const int richtung = pupil() % 2 == 0 ? 1 : -1;
            const Riss ansicht = m.daten().selektoren[i].ansicht;
            richtung > 0 ? lauf.stepForward(ansicht) : lauf.stepBack(ansicht);
            m.step(i, richtung);
        } else if (wurf < 850) { // OK
            std::vector<Meldung> meldungen;
            const Uebungsstand vorher = tally;
            const bool richtig = lauf.check([&](const Meldung& meldung) {
                meldungen.push_back(meldung);
                // While the box is open the counts still show the old attempt.
                EXPECT_EQ(tally.gesamtanzahl, vorher.gesamtanzahl);
                EXPECT_EQ(tally.anzahlVersuche, vorher.anzahlVersuche);
            });
            const std::optional<bool> erwartet = m.check();
            if (!erwartet) {
                ASSERT_TRUE(meldungen.empty()) << "a disabled OK showed a message";
                ASSERT_FALSE(richtig);
            } else {
                ASSERT_EQ(richtig, *erwartet) << "step " << schritt;
                ASSERT_EQ(meldungen.size(), 1u);
                ASSERT_EQ(meldungen[0].art, richtig ? Meldungsart::Information : Meldungsart::Fehler);
                ASSERT_EQ(meldungen[0].text, richtig ? kRichtigGewaehlt : kAuswahlFalsch);
                for (std::size_t i = 0; richtig && i < n; ++i) {
                    ASSERT_EQ(lauf.stand().kandidat[i], m.richtigFuer(i))
                        << "a wrong picture beside 'richtig'";
                }
            }
        } else { // Weiter
            lauf.nextBody();
            if (m.weiter()) {
                m.uebernehme(lauf.stand());
                neuerKoerper = true;
            }
        }
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        // Found flags are cleared only by the set-up and "Weiter".
        if (!neuerKoerper && gefundenVorher.size() == m.gefunden().size()) {
            for (std::size_t i = 0; i < gefundenVorher.size(); ++i) {
                ASSERT_TRUE(!gefundenVorher[i] || lauf.stand().gefunden[i])
                    << "found flag cleared at " << schritt;
            }
        }
        gefundenVorher = lauf.stand().gefunden;
        ASSERT_NO_FATAL_FAILURE(vergleiche(lauf, tally, m, schritt));
    }
}

// 600 000 steps over the ten windows, two seeds each.
std::vector<Fuzzlauf> fuzzlaeufe() {
    std::vector<Fuzzlauf> v;
    for (const AuswahlFenster f : alleAuswahlFenster()) {
        for (const std::uint32_t seed : {1u, 20261215u}) {
            v.push_back({f, seed, 30000});
        }
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllWindows, SelectionModel, ::testing::ValuesIn(fuzzlaeufe()),
                         [](const ::testing::TestParamInfo<Fuzzlauf>& info) {
                             return fensterName(info.param.fenster) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

} // namespace
} // namespace kavento::selection
