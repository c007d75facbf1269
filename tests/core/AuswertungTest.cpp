// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswertung.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kavento {
namespace {

// Pins down how a tally of right and wrong answers becomes the evaluation a pupil sees: a whole
// percentage for the gauges, three-decimal texts for the labels, and the animation steps between.
// The two roundings differ and are tested apart first, because the table-driven cases after them
// rely on both at once: gauges round halves to even, labels round halves up. Later tests cover
// values inside the animation, the line about bodies, and the single-precision fractions. The last
// one follows a program state in the order the front ends need: open the evaluation, which writes
// the percentage, then report it finished, which may mark the pass.
TEST(ProzentRichtig, RoundsHalvesToEven) {
    struct Fall {
        int richtig, nenner, prozent;
    };
    // Eighths hit exact halves in both directions: 12.5 goes down to 12, 37.5 up to 38. The cases
    // around 1/200 stand just beside and on the half: 1/201 is 0.498 and gives 0, 1/199 is 0.503
    // and gives 1, while exactly 0.5 goes to the even 0.
    for (const Fall& f : {Fall{1, 8, 12}, Fall{3, 8, 38}, Fall{5, 8, 62}, Fall{7, 8, 88}, Fall{2, 3, 67},
                          Fall{1, 3, 33}, Fall{0, 5, 0}, Fall{4, 4, 100}, Fall{1, 201, 0}, Fall{1, 200, 0},
                          Fall{3, 200, 2}, Fall{1, 199, 1}, Fall{10, 16, 62}, Fall{32, 32, 100}}) {
        EXPECT_EQ(prozentRichtig(f.richtig, f.nenner), f.prozent) << f.richtig << " / " << f.nenner;
    }
    // A zero denominator must throw rather than give some percentage, so a caller needs at least
    // one check in the tally or a fixed maximum.
    EXPECT_THROW((void)prozentRichtig(1, 0), std::invalid_argument);
}

TEST(ProzentText, RoundsTheExactValueWithHalvesUp) {
    struct Fall {
        double wert;
        const char* text;
    };
    // The last case guards the sign: a tiny negative value that rounds to zero must not be shown
    // as "-0,000 %".
    for (const Fall& f : {
             Fall{66.6666687, "66,667 %"},
             Fall{100.0, "100,000 %"},
             Fall{0.0, "0,000 %"},
             Fall{12.5, "12,500 %"},
             Fall{1.5625, "1,563 %"},   // exact half: up
             Fall{98.4375, "98,438 %"}, // exact half: up
             Fall{0.0625, "0,063 %"},
             Fall{1.5624999, "1,562 %"},
             Fall{99.99951, "100,000 %"}, // the carry runs through every digit
             Fall{9.9994, "9,999 %"},
             Fall{-0.0001, "0,000 %"},
         }) {
        EXPECT_EQ(prozentText(f.wert), f.text) << f.wert;
    }
    // The reason for doing it by hand: printf rounds an exact binary half to even.
    char printf_[32];
    // 1.5625 is exactly representable, so it is a true tie between 1.562 and 1.563.
    std::snprintf(printf_, sizeof printf_, "%.3f", 1.5625);
    EXPECT_STREQ(printf_, "1.562");
}

struct AuswertungFall {
    const char* name;
    ProgramId program;
    Uebungsstand stand;
    int aufgabenart;
    const char* pnlRichtig;
    const char* pnlFalsch;
    int prozent;
    // Number of animation steps: none where prozent is 0, else prozent + 1, because the steps run
    // from 0 up to prozent with both ends included (12 gives 13).
    std::size_t schritte;
    const char* endeRichtig;
    const char* endeFalsch;
};

class Auswerten : public ::testing::TestWithParam<AuswertungFall> {};

TEST_P(Auswerten, PanelsPercentageStepsAndFinalDisplay) {
    const AuswertungFall& f = GetParam();
    const Auswertung a = auswerten(f.program, f.stand, f.aufgabenart);
    EXPECT_EQ(a.pnlRichtig, f.pnlRichtig);
    EXPECT_EQ(a.pnlFalsch, f.pnlFalsch);
    // Ties the numbers to the panel texts: right and wrong must add up to the denominator shown,
    // so "1 / 8" needs richtig 1 and falsch 7.
    EXPECT_EQ(std::to_string(a.richtig) + " / " + std::to_string(a.richtig + a.falsch), f.pnlRichtig);
    EXPECT_EQ(std::to_string(a.falsch) + " / " + std::to_string(a.richtig + a.falsch), f.pnlFalsch);
    EXPECT_EQ(a.prozentRichtig, f.prozent);
    // A wrong count ends the test here, since the checks of single steps below would then only add
    // noise.
    ASSERT_EQ(a.schritte.size(), f.schritte);
    for (std::size_t i = 0; i < a.schritte.size(); ++i) {
        EXPECT_EQ(a.schritte[i].gauRichtig, static_cast<int>(i));
        EXPECT_EQ(a.schritte[i].gauFalsch, 100 - static_cast<int>(i));
    }
    // A result of 0 % has no steps, and front() or back() on an empty vector is undefined.
    if (!a.schritte.empty()) {
        EXPECT_EQ(a.schritte.front().lblPRichtig, "0,000 %");
        EXPECT_EQ(a.schritte.front().lblPFalsch, "100,000 %");
        EXPECT_EQ(a.schritte.back(), a.ende) << "the last step is the display at rest";
    }
    // The gauges show the rounded percentage and its complement, the labels the finer ratio: 1 of
    // 8 rests at 12 and 88 beside "12,500 %" and "87,500 %".
    EXPECT_EQ(a.ende.gauRichtig, f.prozent);
    EXPECT_EQ(a.ende.gauFalsch, 100 - f.prozent);
    EXPECT_EQ(a.ende.lblPRichtig, f.endeRichtig);
    EXPECT_EQ(a.ende.lblPFalsch, f.endeFalsch);
}

// All three arguments are plain integers, so a swapped order compiles unnoticed. The other fields
// keep their defaults; a test that needs checks on the current body sets anzahlVersuche itself.
Uebungsstand tally(int koerper, int gesamt, int richtig) {
    Uebungsstand s;
    s.anzahlKoerper = koerper;
    s.gesamtanzahl = gesamt;
    s.anzahlRichtig = richtig;
    return s;
}

// The quiz rows leave the total at 0 because their denominator comes from the kind: 16 for kind 1,
// 32 for kinds 2 and 3. In the row for 1 of 64 both labels are exact halves and both go up, so
// together they show 100,001.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, Auswerten,
    ::testing::Values(AuswertungFall{"OneOfEight", ProgramId::Kavento1, tally(2, 8, 1), 0, "1 / 8", "7 / 8",
                                     12, 13, "12,500 %", "87,500 %"},
                      AuswertungFall{"ThreeOfEight", ProgramId::Kavento3, tally(4, 8, 3), 0, "3 / 8", "5 / 8",
                                     38, 39, "37,500 %", "62,500 %"},
                      AuswertungFall{"TwoOfThree", ProgramId::Kavento4, tally(3, 3, 2), 0, "2 / 3", "1 / 3",
                                     67, 68, "66,667 %", "33,333 %"},
                      AuswertungFall{"NoneOfFive", ProgramId::Kavento1, tally(1, 5, 0), 0, "0 / 5", "5 / 5",
                                     0, 0, "0,000 %", "100,000 %"},
                      AuswertungFall{"AllOfFour", ProgramId::Kavento1, tally(4, 4, 4), 0, "4 / 4", "0 / 4",
                                     100, 101, "100,000 %", "0,000 %"},
                      // Rounds to 0 %: no animation, but the labels agree with "1 / 201".
                      AuswertungFall{"OneOf201", ProgramId::Kavento1, tally(2, 201, 1), 0, "1 / 201",
                                     "200 / 201", 0, 0, "0,498 %", "99,502 %"},
                      AuswertungFall{"OddOf64HalvesUp", ProgramId::Kavento3, tally(1, 64, 1), 0, "1 / 64",
                                     "63 / 64", 2, 3, "1,563 %", "98,438 %"},
                      AuswertungFall{"QuizKindOneTenPoints", ProgramId::Kavento2, tally(0, 0, 10), 1,
                                     "10 / 16", "6 / 16", 62, 63, "62,500 %", "37,500 %"},
                      AuswertungFall{"QuizKindThreeFull", ProgramId::Kavento2, tally(0, 0, 32), 3, "32 / 32",
                                     "0 / 32", 100, 101, "100,000 %", "0,000 %"},
                      AuswertungFall{"QuizKindTwoNone", ProgramId::Kavento2, tally(0, 0, 0), 2, "0 / 32",
                                     "32 / 32", 0, 0, "0,000 %", "100,000 %"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Auswerten, IntermediateStepsCarryTheScaledRatio) {
    const Auswertung achtel = auswerten(ProgramId::Kavento1, tally(1, 8, 1), 0);
    // Step i shows the exact ratio times i / prozent: 12.5 * 1 / 12 is 1.042, and step 6 is half
    // of 12.5. The last step thus lands on the exact ratio, not on the rounded 12.
    EXPECT_EQ(achtel.schritte[1], (AuswertungSchritt{1, 99, "1,042 %", "98,958 %"}));
    EXPECT_EQ(achtel.schritte[6], (AuswertungSchritt{6, 94, "6,250 %", "93,750 %"}));
    const Auswertung zweiDrittel = auswerten(ProgramId::Kavento1, tally(1, 3, 2), 0);
    // Here prozent is 67, so step 1 is 66.667 / 67 = 0.995 and step 34 is 66.667 * 34 / 67 =
    // 33.831.
    EXPECT_EQ(zweiDrittel.schritte[1], (AuswertungSchritt{1, 99, "0,995 %", "99,005 %"}));
    EXPECT_EQ(zweiDrittel.schritte[34], (AuswertungSchritt{34, 66, "33,831 %", "66,169 %"}));
}

// The body line counts the bodies that had a check: every body before the one on display (each
// was solved before "Weiter"), and the one on display once it has had a check of its own.
TEST(Auswerten, BodyLineCountsOnlyBodiesWithAtLeastOneCheck) {
    struct Fall {
        ProgramId program;
        int koerper;
        int versuche; // checks on the body on display
        int gesamt;
        int richtig;
        int bearbeitet;
    };
    // The number of checks does not matter: five on a single body still count as one body.
    for (const Fall& f : {
             // Checks on two bodies, then "Weiter": the third body is untouched.
             Fall{ProgramId::Kavento1, 3, 0, 5, 2, 2},
             Fall{ProgramId::Kavento3, 3, 1, 6, 2, 3},
             Fall{ProgramId::Kavento4, 1, 5, 5, 1, 1},
             Fall{ProgramId::Kavento4, 2, 0, 1, 1, 1},
         }) {
        Uebungsstand s = tally(f.koerper, f.gesamt, f.richtig);
        s.anzahlVersuche = f.versuche;
        EXPECT_EQ(koerperBearbeitet(s), f.bearbeitet);
        EXPECT_EQ(auswerten(f.program, s, 0).koerperzeile,
                  "Es wurde(n) insgesamt " + std::to_string(f.bearbeitet) + " Körper bearbeitet.");
    }
    // The quiz has no body line, even when its tally holds bodies.
    EXPECT_FALSE(auswerten(ProgramId::Kavento2, tally(3, 5, 3), 1).koerperzeile.has_value());
}

TEST(Auswerten, SinglePrecisionFractions) {
    EXPECT_EQ(anteilRichtig(67, 67, 2, 3), 0.6666667f);
    // The wrong share is one minus the right share in single precision, which is one float below
    // the nearest to 1/3; dividing 1 by 3 instead would fail this exact comparison.
    EXPECT_EQ(anteilFalsch(0.6666667f), 0.3333333f);
    EXPECT_EQ(anteilRichtig(0, 12, 1, 8), 0.0f);
    EXPECT_EQ(quizMaximum(1), 16);
    for (const int art : {2, 3, 4}) {
        EXPECT_EQ(quizMaximum(art), 32);
    }
}

// The rules both front ends take around the dialog: when closing shows it, what an opening
// writes back into the tally, and which program marks the pass as evaluated at its rest.
TEST(Auswertungsregeln, ClosingOpeningAndRestWriteTheTally) {
    Uebungsstand ohnePruefung;
    ohnePruefung.anzahlKoerper = 4; // bodies shown, none checked
    // Bodies shown do not count; only a check in gesamtanzahl makes closing show the evaluation.
    EXPECT_FALSE(schliessenZeigtAuswertung(ohnePruefung));
    Uebungsstand falsch;
    falsch.gesamtanzahl = 1; // one wrong check is a check
    EXPECT_TRUE(schliessenZeigtAuswertung(falsch));

    struct Fall {
        ProgramId program;
        std::int32_t richtig, gesamt, aufgabenart;
        int prozent;
        // Whether the pass is marked once the dialog rests: true in the quiz rows, even at 0 %,
        // and false for the other programs.
        bool vermerkt;
    };
    for (const Fall& f :
         {Fall{ProgramId::Kavento1, 2, 3, 0, 67, false}, Fall{ProgramId::Kavento2, 10, 0, 1, 62, true},
          Fall{ProgramId::Kavento2, 0, 0, 2, 0, true}, Fall{ProgramId::Kavento3, 1, 8, 0, 12, false},
          Fall{ProgramId::Kavento4, 5, 5, 0, 100, false}}) {
        SCOPED_TRACE(static_cast<int>(f.program));
        ProgramState state;
        state.aufgabenart = f.aufgabenart;
        state.uebungsstand.anzahlRichtig = f.richtig;
        state.uebungsstand.gesamtanzahl = f.gesamt;
        state.uebungsstand.prozentRichtig = 55; // an earlier opening's, overwritten
        // Copied before the opening changes the tally, so that the panel text can be compared with
        // an evaluation of the untouched counts.
        const Uebungsstand vorher = state.uebungsstand;
        const Auswertung a = auswertungOeffnen(f.program, state);
        EXPECT_EQ(a.prozentRichtig, f.prozent);
        EXPECT_EQ(state.uebungsstand.prozentRichtig, f.prozent);
        EXPECT_FALSE(state.uebungsstand.auswertungGezeigt) << "marked only once the dialog rests";
        EXPECT_EQ(a.pnlRichtig, auswerten(f.program, vorher, f.aufgabenart).pnlRichtig);
        auswertungBeendet(f.program, state.uebungsstand);
        EXPECT_EQ(state.uebungsstand.auswertungGezeigt, f.vermerkt);
        EXPECT_EQ(state.uebungsstand.anzahlRichtig, f.richtig) << "the counts stay as they were";
        EXPECT_EQ(state.uebungsstand.gesamtanzahl, f.gesamt);
    }
}

} // namespace
} // namespace kavento
