// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswahldaten.h"
#include "SelectionTestSupport.h"
#include "core/Normalrisstabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kavento::selection {
namespace {

// Compares the data that auswahlDaten returns for a selection window and difficulty with expected
// values written out as rows of two parameter tables. FensterFall rows cover a window's texts,
// counts and flags. RichtigFall rows cover one selector's right candidate for each body, either as
// literal numbers, as a counting run, or as a column of a Normalrisstabelle. The plain tests after
// them check which windows have separate data for each difficulty, and that the numbering of the
// Normalrisstabelle agrees with the bodies whose pictures the candidates take. The tests only read
// const data and can run in any order.
struct FensterFall {
    AuswahlFenster fenster;
    // Decides the result only for KV1Fr and KV1Gr. For the other windows both values lead to the
    // same object, so their rows carry just one of the two.
    bool leicht;
    // This and titel point to string literals, which live as long as the program. A row can
    // therefore be copied and read after the table that held it is gone.
    const char* klasse;
    const char* titel;
    // Number of bodies. It is also the required length of each selector's richtig list, even where
    // a selector offers fewer candidates: KV1Gr leicht has 23 bodies but 21 candidates for the
    // Aufriss.
    int koerperMax;
    std::vector<std::pair<Riss, int>> selektoren; // in draw order, with KandidatMax
    Urteil urteil;
    Zahlenbreite breite;
    // Expected value of two separate flags, koerperMaxImLabel and bilderAusSpeicher. A window in
    // which the two differ would need a second field here.
    bool kavento1;
};

const Riss F = Riss::Frontalriss;
const Riss G = Riss::Grundriss;
const Riss A = Riss::Aufriss;
const Riss K = Riss::Kreuzriss;

class FensterDaten : public ::testing::TestWithParam<FensterFall> {};

// One run for each FensterFall row. Apart from the selector count, the checks are EXPECTs, so one
// run reports every field that differs.
TEST_P(FensterDaten, MatchTheWindowTable) {
    const FensterFall& f = GetParam();
    const AuswahlDaten& d = auswahlDaten(f.fenster, f.leicht);
    EXPECT_EQ(d.klasse, f.klasse);
    EXPECT_EQ(d.titel, f.titel);
    EXPECT_EQ(d.koerperMax, f.koerperMax);
    // Has to stop the test on a mismatch, because the loop below indexes d.selektoren by the
    // length of the expected list and would otherwise read past its end.
    ASSERT_EQ(d.selektoren.size(), f.selektoren.size());
    // Selectors are matched by position, so their order counts: KV1Gr expects the Aufriss before
    // the Grundriss, while KV3GL expects the Grundriss first.
    for (std::size_t i = 0; i < f.selektoren.size(); ++i) {
        EXPECT_EQ(d.selektoren[i].ansicht, f.selektoren[i].first) << i;
        EXPECT_EQ(d.selektoren[i].kandidatMax, f.selektoren[i].second) << i;
        EXPECT_EQ(d.selektoren[i].richtig.size(), static_cast<std::size_t>(f.koerperMax));
    }
    EXPECT_EQ(d.urteil, f.urteil);
    EXPECT_EQ(d.zahlenbreite, f.breite);
    EXPECT_EQ(d.koerperMaxImLabel, f.kavento1);
    EXPECT_EQ(d.bilderAusSpeicher, f.kavento1);
}

using U = Urteil;
using Z = Zahlenbreite;
// Twelve rows for ten windows: KV1Fr and KV1Gr appear once for each difficulty, the others once.
// No name generator is passed, so GoogleTest names the cases by their index, and a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    AlleFenster, FensterDaten,
    ::testing::Values(FensterFall{AuswahlFenster::KV1Fr,
                                  true,
                                  "TfrmKV1Fr",
                                  "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1",
                                  23,
                                  {{F, 23}},
                                  U::AlleZugleich,
                                  Z::Signed32,
                                  true},
                      FensterFall{AuswahlFenster::KV1Fr,
                                  false,
                                  "TfrmKV1Fr",
                                  "Kavento 1 (Frontalriss erkennen): Schwierigkeit 2",
                                  28,
                                  {{F, 28}},
                                  U::AlleZugleich,
                                  Z::Signed32,
                                  true},
                      FensterFall{AuswahlFenster::KV2FL,
                                  false,
                                  "TfrmKV2FL",
                                  "Kavento 2 (Frontalriss erkennen): Schwierigkeit 1",
                                  15,
                                  {{F, 15}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV2FS,
                                  true,
                                  "TfrmKV2FS",
                                  "Kavento 2 (Frontalriss erkennen): Schwierigkeit 2",
                                  8,
                                  {{F, 8}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV3FL,
                                  true,
                                  "TfrmKV3FL",
                                  "Kavento 3 (Frontalriss erkennen): Schwierigkeit 1",
                                  11,
                                  {{F, 11}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV3FS,
                                  true,
                                  "TfrmKV3FS",
                                  "Kavento 3 (Frontalriss erkennen): Schwierigkeit 2",
                                  12,
                                  {{F, 12}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV1Gr,
                                  true,
                                  "TfrmKV1Gr",
                                  "Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 1",
                                  23,
                                  {{A, 21}, {G, 17}},
                                  U::AlleZugleich,
                                  Z::Signed32,
                                  true},
                      FensterFall{AuswahlFenster::KV1Gr,
                                  false,
                                  "TfrmKV1Gr",
                                  "Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 2",
                                  28,
                                  {{A, 24}, {G, 25}},
                                  U::AlleZugleich,
                                  Z::Signed32,
                                  true},
                      FensterFall{AuswahlFenster::KV2GL,
                                  true,
                                  "TfrmKV2GL",
                                  "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 1",
                                  15,
                                  {{G, 15}, {A, 15}, {K, 15}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV2GS,
                                  true,
                                  "TfrmKV2GS",
                                  "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2",
                                  8,
                                  {{G, 8}, {A, 8}, {K, 8}},
                                  U::AlleZugleich,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV3GL,
                                  true,
                                  "TfrmKV3GL",
                                  "Kavento 3 (Grund- und Aufriss erkennen): Schwierigkeit 1",
                                  11,
                                  {{G, 11}, {A, 9}},
                                  U::Fundmerker,
                                  Z::Unsigned16,
                                  false},
                      FensterFall{AuswahlFenster::KV3GS,
                                  false,
                                  "TfrmKV3GS",
                                  "Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2",
                                  12,
                                  {{G, 9}, {A, 9}, {K, 12}},
                                  U::Fundmerker,
                                  Z::Unsigned16,
                                  false}));

// Right candidate of each selector for each body, written out from the window tables (KV1Gr: read
// from the Normalrisstabelle, see spalte).
struct RichtigFall {
    AuswahlFenster fenster;
    bool leicht;
    Riss ansicht;
    // Entry k - 1 belongs to body k. In the KV3GL row for the Aufriss, {5, 5, 1, ...} means that
    // candidate 5 is right for bodies 1 and 2, and candidate 1 for body 3. Several bodies may
    // share a candidate.
    std::vector<int> richtig; // bodies 1, 2, ...
};

class RechteKandidaten : public ::testing::TestWithParam<RichtigFall> {};

// Finds the selector by its view and not by its position, so the draw order plays no part here.
// The vectors are compared whole, which checks length and body order too.
TEST_P(RechteKandidaten, NameTheRightCandidateOfEveryBody) {
    const RichtigFall& f = GetParam();
    EXPECT_EQ(auswahlDaten(f.fenster, f.leicht).selektor(f.ansicht).richtig, f.richtig);
}

// The list for a selector in which body k has candidate k: bisN(3) gives 1, 2, 3. An n below 1
// gives an empty list.
std::vector<int> bisN(int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) {
        v.push_back(k);
    }
    return v;
}

// The Normalriss window's right candidates are a column of its Normalrisstabelle, whose numbers
// are written once there; the store-set checks (tests/drawing) hold them against the drawn views.
template <std::size_t N>
std::vector<int> spalte(const std::array<Normalriss, N>& tabelle, int Normalriss::*ansicht) {
    // The member pointer picks the column, so one function serves both views and N fits both table
    // sizes. The table's rows must stand in body order. Since the expected numbers are read from
    // the table, changing a number there changes the expectation with it; these cases tie the
    // selector to the table, not the table to the drawings.
    std::vector<int> v;
    for (const Normalriss& zeile : tabelle) {
        v.push_back(zeile.*ansicht);
    }
    return v;
}

// The view has to be part of the name: KV1Gr and others have several rows with the same window and
// difficulty, and GoogleTest demands unique names made of letters, digits and underscores.
std::string richtigFallName(const ::testing::TestParamInfo<RichtigFall>& info) {
    return testing::testName(info.param.fenster, info.param.leicht) + "_" + namen(info.param.ansicht).titel;
}

// One row for each selector of each FensterFall row, 21 in all. In the KV3GS row for the
// Grundriss, the parentheses in std::vector<int>(12, 2) matter: they give twelve bodies that all
// have candidate 2, whereas braces would give the two numbers 12 and 2.
INSTANTIATE_TEST_SUITE_P(
    AlleFenster, RechteKandidaten,
    ::testing::Values(
        RichtigFall{AuswahlFenster::KV1Fr, true, F, bisN(23)},
        RichtigFall{AuswahlFenster::KV1Fr, false, F, bisN(28)},
        RichtigFall{AuswahlFenster::KV2FL, true, F, bisN(15)},
        RichtigFall{AuswahlFenster::KV2FS, true, F, bisN(8)},
        RichtigFall{AuswahlFenster::KV3FL, true, F, bisN(11)},
        RichtigFall{AuswahlFenster::KV3FS, true, F, bisN(12)},
        RichtigFall{AuswahlFenster::KV1Gr, true, A, spalte(kNormalrisstabelleLeicht, &Normalriss::aufriss)},
        RichtigFall{AuswahlFenster::KV1Gr, true, G, spalte(kNormalrisstabelleLeicht, &Normalriss::grundriss)},
        RichtigFall{AuswahlFenster::KV1Gr, false, A, spalte(kNormalrisstabelleSchwer, &Normalriss::aufriss)},
        RichtigFall{AuswahlFenster::KV1Gr, false, G,
                    spalte(kNormalrisstabelleSchwer, &Normalriss::grundriss)},
        RichtigFall{AuswahlFenster::KV2GL, true, G, bisN(15)},
        RichtigFall{AuswahlFenster::KV2GL, true, A, bisN(15)},
        RichtigFall{AuswahlFenster::KV2GL, true, K, bisN(15)},
        RichtigFall{AuswahlFenster::KV2GS, true, G, bisN(8)},
        RichtigFall{AuswahlFenster::KV2GS, true, A, bisN(8)},
        RichtigFall{AuswahlFenster::KV2GS, true, K, bisN(8)},
        RichtigFall{AuswahlFenster::KV3GL, true, G, bisN(11)},
        RichtigFall{AuswahlFenster::KV3GL, true, A, {5, 5, 1, 5, 5, 1, 1, 5, 5, 5, 1}},
        RichtigFall{AuswahlFenster::KV3GS, true, G, std::vector<int>(12, 2)},
        RichtigFall{AuswahlFenster::KV3GS, true, A, {8, 4, 8, 3, 4, 8, 9, 8, 8, 8, 8, 8}},
        RichtigFall{AuswahlFenster::KV3GS, true, K, bisN(12)}),
    richtigFallName);

TEST(AuswahlDaten, EveryWindowHasDataForBothDifficulties) {
    for (const AuswahlFenster fenster : alleAuswahlFenster()) {
        for (const bool leicht : {true, false}) {
            const AuswahlDaten& d = auswahlDaten(fenster, leicht);
            const bool kavento1 = fenster == AuswahlFenster::KV1Fr || fenster == AuswahlFenster::KV1Gr;
            // Compares addresses, not contents: the windows outside Kavento 1 must return the very
            // same object for both difficulties, and the two Kavento 1 windows two different ones.
            // This is what lets the tables above list the other windows under a single difficulty.
            EXPECT_EQ(&d == &auswahlDaten(fenster, !leicht), !kavento1) << d.klasse;
        }
    }
    EXPECT_EQ(alleAuswahlFenster().size(), 10u);
}

// Every column brings a new number only as one more than the highest so far.
template <std::size_t N>
void expectFirstUseOrder(const std::array<Normalriss, N>& tabelle, int aufMax, int grMax) {
    int hoechsterA = 0;
    int hoechsterG = 0;
    for (const Normalriss& z : tabelle) {
        // Checked before the maximum is raised; the other way round it could never fail. With 5 as
        // the highest so far, a row may repeat an earlier number or bring 6, but 7 fails.
        EXPECT_LE(z.aufriss, hoechsterA + 1);
        EXPECT_LE(z.grundriss, hoechsterG + 1);
        hoechsterA = std::max(hoechsterA, z.aufriss);
        hoechsterG = std::max(hoechsterG, z.grundriss);
    }
    // Starting from 0 and rising by at most 1 a row, the maximum can only reach aufMax if each
    // number from 1 to aufMax occurs. No candidate is thus left without a body. The same holds for
    // grMax.
    EXPECT_EQ(hoechsterA, aufMax);
    EXPECT_EQ(hoechsterG, grMax);
}

TEST(Normalrisstabelle, ColumnsComeInFirstUseOrder) {
    // The limits are the KandidatMax numbers of the KV1Gr rows above, Aufriss first, and must
    // change together with them.
    expectFirstUseOrder(kNormalrisstabelleLeicht, 21, 17);
    expectFirstUseOrder(kNormalrisstabelleSchwer, 24, 25);
}

// Joins ranges with both ends included: {{1, 3}, {5, 5}} gives 1, 2, 3, 5. A range whose end lies
// below its start adds nothing.
std::vector<int> folge(std::initializer_list<std::pair<int, int>> bereiche) {
    std::vector<int> v;
    for (const auto& [von, bis] : bereiche) {
        for (int k = von; k <= bis; ++k) {
            v.push_back(k);
        }
    }
    return v;
}

// Entry k - 1 of each result is the first body for which candidate k is right. Bodies that repeat
// an earlier candidate are skipped, and because new numbers come in rising order, the lists rise
// too.
TEST(Normalrisstabelle, CandidatesTakeThePictureOfTheirFirstBody) {
    const AuswahlDaten& leicht = auswahlDaten(AuswahlFenster::KV1Gr, true);
    // Bodies 13 and 23 are the gaps, so candidate 13 takes the picture of body 14. The ranges hold
    // 12 + 9 = 21 bodies, one for each Aufriss candidate. The second argument is the number of
    // bodies, not of candidates.
    EXPECT_EQ(kandidatenQuellen(leicht.selektor(A), 23), folge({{1, 12}, {14, 22}}));
    EXPECT_EQ(kandidatenQuellen(leicht.selektor(G), 23),
              folge({{1, 5}, {7, 8}, {10, 15}, {18, 18}, {20, 22}}));
    const AuswahlDaten& schwer = auswahlDaten(AuswahlFenster::KV1Gr, false);
    // The ranges leave out bodies 19, 21, 23 and 25, which gives 28 - 4 = 24 candidates; candidate
    // 19 comes from body 20 and candidate 22 from body 26.
    EXPECT_EQ(kandidatenQuellen(schwer.selektor(A), 28),
              folge({{1, 18}, {20, 20}, {22, 22}, {24, 24}, {26, 28}}));
    EXPECT_EQ(kandidatenQuellen(schwer.selektor(G), 28), folge({{1, 19}, {21, 22}, {24, 24}, {26, 28}}));
    // The plain case for contrast: each body has its own candidate, so nothing is skipped and
    // candidate k comes from body k.
    EXPECT_EQ(kandidatenQuellen(auswahlDaten(AuswahlFenster::KV1Fr, true).selektor(F), 23), bisN(23));
}

} // namespace
} // namespace kavento::selection
