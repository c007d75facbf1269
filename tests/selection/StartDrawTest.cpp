// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace kavento::selection {
namespace {

using testing::Lauf;

// The value a selector's start draw must avoid for a body: its right candidate.
int verbot(const SelektorDaten& s, int koerper) {
    return s.richtigFuer(koerper);
}

using Startwerte = std::map<int, std::vector<std::set<int>>>; // body -> per selector the start values seen

Startwerte sammle(AuswahlFenster fenster, bool leicht, int setUps) {
    Lauf l(fenster, 424242);
    Startwerte werte;
    for (int i = 0; i < setUps; ++i) {
        l.lauf.setUp(leicht);
        auto& proSelektor = werte[l.lauf.stand().aktKoerper];
        proSelektor.resize(l.lauf.stand().kandidat.size());
        for (std::size_t s = 0; s < proSelektor.size(); ++s) {
            proSelektor[s].insert(l.lauf.stand().kandidat[s]);
        }
    }
    return werte;
}

class StartDraw : public ::testing::TestWithParam<std::tuple<AuswahlFenster, bool>> {};

// Every body comes up, and each selector starts on every candidate except its forbidden one.
TEST_P(StartDraw, AvoidsExactlyTheForbiddenValue) {
    const auto [fenster, leicht] = GetParam();
    const AuswahlDaten& d = auswahlDaten(fenster, leicht);
    const Startwerte werte = sammle(fenster, leicht, 40000);
    ASSERT_EQ(werte.size(), static_cast<std::size_t>(d.koerperMax));
    for (const auto& [koerper, proSelektor] : werte) {
        for (std::size_t s = 0; s < d.selektoren.size(); ++s) {
            std::set<int> erwartet;
            for (int c = 1; c <= d.selektoren[s].kandidatMax; ++c) {
                if (c != verbot(d.selektoren[s], koerper)) {
                    erwartet.insert(c);
                }
            }
            EXPECT_EQ(proSelektor[s], erwartet) << d.klasse << " body " << koerper << " selector " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AlleFenster, StartDraw, ::testing::ValuesIn(testing::alleLaeufe()),
                         testing::FensterTestName());

bool startetAuf(const Startwerte& w, int koerper, std::size_t selektor, int kandidat) {
    return w.at(koerper)[selektor].count(kandidat) > 0;
}

TEST(StartDraw, Kavento4NeverStartsOnTheRightCandidate) {
    // Selectors whose right candidate is not the body number, and bodies beyond a selector's
    // candidates, are restricted like any other.
    const Startwerte gl = sammle(AuswahlFenster::KV3GL, true, 20000); // selectors: Grundriss, Aufriss
    EXPECT_FALSE(startetAuf(gl, 1, 0, 1));
    EXPECT_FALSE(startetAuf(gl, 1, 1, 5)) << "body 1: Aufriss 5 is its right one";
    EXPECT_TRUE(startetAuf(gl, 1, 1, 1));
    EXPECT_TRUE(startetAuf(gl, 5, 1, 1));
    EXPECT_EQ(gl.at(11)[1], (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "body 11: Aufriss 1 is its right one";

    const Startwerte gs = sammle(AuswahlFenster::KV3GS, true, 20000); // Grundriss, Aufriss, Kreuzriss
    for (int k = 1; k <= 12; ++k) {
        EXPECT_FALSE(startetAuf(gs, k, 0, 2)) << "Grundriss 2 is right for every body, here " << k;
        EXPECT_TRUE(startetAuf(gs, k, 0, k == 1 ? 3 : 1));
    }
    // Body 5: Grundriss 2 and Aufriss 4 are right; two clicks on the Kreuzriss must not solve it.
    EXPECT_FALSE(startetAuf(gs, 5, 1, 4));
    EXPECT_TRUE(startetAuf(gs, 5, 1, 5));
    EXPECT_FALSE(startetAuf(gs, 8, 1, 8));
    EXPECT_TRUE(startetAuf(gs, 4, 1, 4)) << "the body number is no longer what is forbidden";
    for (const int k : {10, 11, 12}) {
        EXPECT_EQ(gs.at(k)[1].size(), 8u);
        EXPECT_FALSE(startetAuf(gs, k, 2, k));
    }
}

// Chi-square against the uniform distribution: a bound for p = 0.0001 (Wilson-Hilferty).
double chiQuadratGrenze(int freiheitsgrade) {
    const double df = freiheitsgrade;
    const double z = 3.719;
    const double t = 1.0 - 2.0 / (9.0 * df) + z * std::sqrt(2.0 / (9.0 * df));
    return df * t * t * t;
}

double chiQuadrat(const std::map<std::vector<int>, int>& beobachtet, int zellen, double erwartet) {
    double summe = 0;
    for (const auto& [zelle, n] : beobachtet) {
        summe += (n - erwartet) * (n - erwartet) / erwartet;
    }
    // Cells never seen add their full expectation.
    summe += (zellen - static_cast<int>(beobachtet.size())) * erwartet;
    return summe;
}

class Gleichverteilung : public ::testing::TestWithParam<std::tuple<AuswahlFenster, bool>> {};

// A set-up picks body and start candidates uniformly among the allowed combinations, and
// "Weiter" picks uniformly among the bodies other than the one just solved.
TEST_P(Gleichverteilung, OfStartDrawsAndWeiter) {
    const auto [fenster, leicht] = GetParam();
    const AuswahlDaten& d = auswahlDaten(fenster, leicht);
    Lauf l(fenster, 12345);
    const int n = 60000;

    // The combination cells are equally likely only within a body; test the body and each
    // selector's candidate given the body separately.
    std::map<std::vector<int>, int> koerper;
    std::vector<std::map<std::vector<int>, int>> kandidaten(d.selektoren.size());
    for (int i = 0; i < n; ++i) {
        l.lauf.setUp(leicht);
        const int k = l.lauf.stand().aktKoerper;
        ++koerper[{k}];
        for (std::size_t s = 0; s < d.selektoren.size(); ++s) {
            ++kandidaten[s][{k, l.lauf.stand().kandidat[s]}];
        }
    }
    const double chiK = chiQuadrat(koerper, d.koerperMax, double(n) / d.koerperMax);
    EXPECT_LT(chiK, chiQuadratGrenze(d.koerperMax - 1)) << d.klasse << " bodies";
    for (std::size_t s = 0; s < d.selektoren.size(); ++s) {
        // Cells (body, candidate): uniform body, then uniform over the selector's allowed candidates.
        double summe = 0;
        int zellen = 0;
        for (int k = 1; k <= d.koerperMax; ++k) {
            const int m = d.selektoren[s].kandidatMax;
            const int verboten = verbot(d.selektoren[s], k);
            const int frei = m - 1;
            const double erwartet = double(n) / d.koerperMax / frei;
            for (int c = 1; c <= m; ++c) {
                if (c == verboten) {
                    ASSERT_EQ(kandidaten[s].count({k, c}), 0u);
                    continue;
                }
                const auto it = kandidaten[s].find({k, c});
                const double beob = it == kandidaten[s].end() ? 0 : it->second;
                summe += (beob - erwartet) * (beob - erwartet) / erwartet;
                ++zellen;
            }
        }
        EXPECT_LT(summe, chiQuadratGrenze(zellen - 1)) << d.klasse << " selector " << s;
    }

    std::map<std::vector<int>, int> weiter;
    std::map<int, int> von;
    l.lauf.setUp(leicht);
    for (int i = 0; i < n; ++i) {
        const int vorher = l.lauf.stand().aktKoerper;
        l.moveAllRight();
        l.check();
        l.lauf.nextBody();
        ++weiter[{vorher, l.lauf.stand().aktKoerper}];
        ++von[vorher];
    }
    double summe = 0;
    for (int a = 1; a <= d.koerperMax; ++a) {
        for (int b = 1; b <= d.koerperMax; ++b) {
            if (a == b) {
                ASSERT_EQ(weiter.count({a, b}), 0u);
                continue;
            }
            const double erwartet = double(von[a]) / (d.koerperMax - 1);
            const auto it = weiter.find({a, b});
            const double beob = it == weiter.end() ? 0 : it->second;
            summe += (beob - erwartet) * (beob - erwartet) / erwartet;
        }
    }
    // One constraint per starting body.
    EXPECT_LT(summe, chiQuadratGrenze(d.koerperMax * (d.koerperMax - 2))) << d.klasse << " Weiter";
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, Gleichverteilung,
    ::testing::Values(std::tuple{AuswahlFenster::KV1Fr, false}, std::tuple{AuswahlFenster::KV2FS, true},
                      std::tuple{AuswahlFenster::KV1Gr, true}, std::tuple{AuswahlFenster::KV2GL, true},
                      std::tuple{AuswahlFenster::KV3GL, true}, std::tuple{AuswahlFenster::KV3GS, true}),
    testing::FensterTestName());

} // namespace
} // namespace kavento::selection
