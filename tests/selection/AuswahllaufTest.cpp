// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace kavento::selection {
namespace {

using testing::Lauf;

// Short names for the press tables further down: {G, 1} there moves the Grundriss selector to
// candidate 1.
const Riss F = Riss::Frontalriss;
const Riss G = Riss::Grundriss;
const Riss A = Riss::Aufriss;
const Riss K = Riss::Kreuzriss;

const Meldung kRichtig{Meldungsart::Information, "Du hast richtig gewählt !"};
const Meldung kFalsch{Meldungsart::Fehler, "Deine Auswahl ist leider falsch !"};

// One flag per selector of the window, all with the same value.
std::vector<bool> jeSelektor(const Auswahllauf& lauf, bool aktiv) {
    return std::vector<bool>(lauf.daten().selektoren.size(), aktiv);
}

// The edge cases that hold in every window, one window per run.
class JedesFenster : public ::testing::TestWithParam<std::tuple<AuswahlFenster, bool>> {
protected:
    // Each test gets its own fixture and so its own tally and generator. The fixed seed repeats
    // the same draws on every run, which makes a failure reproducible.
    JedesFenster() : l(std::get<0>(GetParam()), 20261215) {}
    bool leicht() const { return std::get<1>(GetParam()); }
    Lauf l;
};

TEST_P(JedesFenster, SetUpShowsOneBodyAndStartsSearching) {
    // Filled with values other than the expected ones, so that a counter the set-up forgets to
    // reset shows up below. The 55 has to survive.
    l.tally = {7, 3, 9, 4, 55, false};
    l.lauf.setUp(leicht());
    const AuswahlDaten& d = l.lauf.daten();
    const Anzeige a = l.lauf.anzeige();
    EXPECT_EQ(a.titel, d.titel);
    EXPECT_GE(a.vorgabebild, 1);
    EXPECT_LE(a.vorgabebild, d.koerperMax);
    ASSERT_EQ(a.kandidatenbild.size(), d.selektoren.size());
    // The maximum appears only in windows that ask for it, and only until the first "Weiter":
    // KV1Fr at the hard level starts with "1 / 28" and goes on with a bare "2".
    EXPECT_EQ(a.anzahlKoerper, d.koerperMaxImLabel ? "1 / " + std::to_string(d.koerperMax) : "1");
    EXPECT_EQ(a.anzahlVersuche, "0");
    EXPECT_EQ(a.gesamtanzahl, "0");
    EXPECT_EQ(a.pfeileAktiv, jeSelektor(l.lauf, true));
    EXPECT_TRUE(a.okAktiv);
    EXPECT_FALSE(a.weiterAktiv);
    EXPECT_EQ(l.tally.anzahlKoerper, 1);
    EXPECT_EQ(l.tally.anzahlVersuche, 0);
    EXPECT_EQ(l.tally.gesamtanzahl, 0);
    EXPECT_EQ(l.tally.anzahlRichtig, 0);
    EXPECT_EQ(l.tally.prozentRichtig, 55) << "the evaluation's field is not the run's";
}

TEST_P(JedesFenster, FocusGoesWhereTheDesktopSetsIt) {
    // The set-up and "Weiter" give the keys to the first selector, a solving check to
    // "Weiter"; a step and a wrong check leave the focus where it was.
    l.lauf.setUp(leicht());
    EXPECT_EQ(l.lauf.anzeige().fokus, Fokus::ErsterSelektor);
    // Wrong for certain, because no selector starts on its right candidate. This check also
    // disables OK, and the step that follows enables it again.
    EXPECT_FALSE(l.check());
    EXPECT_EQ(l.lauf.anzeige().fokus, Fokus::Bleibt);
    l.lauf.stepForward(l.lauf.daten().selektoren.front().ansicht);
    EXPECT_EQ(l.lauf.anzeige().fokus, Fokus::Bleibt);
    l.moveAllRight();
    ASSERT_TRUE(l.check());
    EXPECT_EQ(l.lauf.anzeige().fokus, Fokus::Weiter);
    l.lauf.nextBody();
    EXPECT_EQ(l.lauf.anzeige().fokus, Fokus::ErsterSelektor);
}

TEST_P(JedesFenster, OkRightAfterSetUpOrWeiterIsWrongAndFindsNothing) {
    // No selector starts on its right candidate, in the windows with found flags too.
    for (int runde = 0; runde < 200; ++runde) {
        if (runde % 2 == 0) {
            l.lauf.setUp(leicht());
        } else {
            // The wrong check of the round before has left OK disabled. moveAllRight steps every
            // selector at least once, even one that already shows its right candidate, and that
            // enables OK for the next check.
            l.moveAllRight();
            ASSERT_TRUE(l.check());
            l.lauf.nextBody();
        }
        // The total runs on across "Weiter" while the attempts per body start again. In an odd
        // round it is 2 here, one wrong and one right check since the last set-up, and 3 after the
        // check below; the label for the body still says "1".
        const int versucheVorher = l.tally.gesamtanzahl;
        ASSERT_FALSE(l.check()) << "round " << runde;
        EXPECT_EQ(l.gezeigt.back().meldung, kFalsch);
        EXPECT_EQ(l.lauf.anzeige().anzahlVersuche, "1");
        EXPECT_EQ(l.tally.gesamtanzahl, versucheVorher + 1);
        EXPECT_EQ(l.lauf.stand().gefunden, jeSelektor(l.lauf, false)) << "round " << runde;
        EXPECT_EQ(l.lauf.anzeige().pfeileAktiv, jeSelektor(l.lauf, true));
    }
}

TEST_P(JedesFenster, StepsWrapAroundBothWaysAndAFullCircleReturns) {
    l.lauf.setUp(leicht());
    for (const SelektorDaten& s : l.lauf.daten().selektoren) {
        const int start = l.lauf.kandidat(s.ansicht);
        std::set<int> gesehen;
        // As many steps as there are candidates: with 23 candidates and a start on 5, the circle
        // runs 6 to 23, then 1 to 5. The set must then hold 23 values, which rules out a skipped
        // or repeated candidate.
        for (int i = 0; i < s.kandidatMax; ++i) {
            const int vorher = l.lauf.kandidat(s.ansicht);
            l.lauf.stepForward(s.ansicht);
            EXPECT_EQ(l.lauf.kandidat(s.ansicht), vorher == s.kandidatMax ? 1 : vorher + 1);
            gesehen.insert(l.lauf.kandidat(s.ansicht));
        }
        EXPECT_EQ(l.lauf.kandidat(s.ansicht), start);
        EXPECT_EQ(gesehen.size(), static_cast<std::size_t>(s.kandidatMax));
        for (int i = 0; i < s.kandidatMax; ++i) {
            const int vorher = l.lauf.kandidat(s.ansicht);
            l.lauf.stepBack(s.ansicht);
            EXPECT_EQ(l.lauf.kandidat(s.ansicht), vorher == 1 ? s.kandidatMax : vorher - 1);
        }
        EXPECT_EQ(l.lauf.kandidat(s.ansicht), start);
    }
}

TEST_P(JedesFenster, RightCheckCountsAfterTheBoxAndOnlyWeiterIsLeft) {
    l.lauf.setUp(leicht());
    l.moveAllRight();
    // Taken after the moves and before the check, so it can be compared with the display recorded
    // while the box was open.
    const Anzeige vorher = l.lauf.anzeige();
    ASSERT_TRUE(l.check());
    ASSERT_EQ(l.gezeigt.size(), 1u);
    // A reference into the vector, which a further recorded message could invalidate. It is read
    // only before the next call of check.
    const auto& box = l.gezeigt[0];
    EXPECT_EQ(box.meldung, kRichtig);
    // While the box is open: the right answer is counted, the attempts and buttons are not.
    EXPECT_EQ(box.stand.anzahlRichtig, 1);
    EXPECT_EQ(box.stand.anzahlVersuche, 0);
    EXPECT_EQ(box.stand.gesamtanzahl, 0);
    EXPECT_EQ(box.anzeige, vorher);
    const Anzeige danach = l.lauf.anzeige();
    EXPECT_EQ(danach.anzahlVersuche, "1");
    EXPECT_EQ(danach.gesamtanzahl, "1");
    EXPECT_EQ(danach.pfeileAktiv, jeSelektor(l.lauf, false));
    EXPECT_FALSE(danach.okAktiv);
    EXPECT_TRUE(danach.weiterAktiv);
    // Disabled buttons do nothing.
    const auto kandidaten = danach.kandidatenbild;
    // One step forward and two back do not cancel out: if the disabled arrows still worked, the
    // selector would end one candidate away from where it was.
    for (const SelektorDaten& s : l.lauf.daten().selektoren) {
        l.lauf.stepForward(s.ansicht);
        l.lauf.stepBack(s.ansicht);
        l.lauf.stepBack(s.ansicht);
    }
    // A refused check returns false just as a wrong one does. The unchanged number of recorded
    // boxes tells the two apart.
    EXPECT_FALSE(l.check());
    EXPECT_EQ(l.lauf.anzeige(), danach);
    EXPECT_EQ(l.gezeigt.size(), 1u);
    EXPECT_EQ(l.lauf.anzeige().kandidatenbild, kandidaten);
}

TEST_P(JedesFenster, WeiterNeverRepeatsTheSolvedBodyAndCountsPastKoerperMax) {
    l.lauf.setUp(leicht());
    const int koerperMax = l.lauf.daten().koerperMax;
    std::set<int> gezeigt{l.lauf.stand().aktKoerper};
    // Long enough that a body missing from the run is very unlikely: each is drawn about 12 times
    // on average. With 28 bodies the run shows 336 and solves 335, since the last one stays open;
    // hence the "- 1" in the totals below.
    const int koerperZahl = 12 * koerperMax;
    for (int n = 2; n <= koerperZahl; ++n) {
        const int geloest = l.lauf.stand().aktKoerper;
        l.moveAllRight();
        ASSERT_TRUE(l.check());
        l.lauf.nextBody();
        ASSERT_NE(l.lauf.stand().aktKoerper, geloest);
        // After "Weiter" both fields name the new body; vorigerKoerper does not keep the one just
        // solved.
        EXPECT_EQ(l.lauf.stand().vorigerKoerper, l.lauf.stand().aktKoerper);
        gezeigt.insert(l.lauf.stand().aktKoerper);
        const Anzeige a = l.lauf.anzeige();
        ASSERT_EQ(a.anzahlKoerper, std::to_string(n)) << "the bare count after Weiter";
        EXPECT_EQ(a.anzahlVersuche, "0");
        EXPECT_EQ(a.pfeileAktiv, jeSelektor(l.lauf, true));
        EXPECT_TRUE(a.okAktiv);
        EXPECT_FALSE(a.weiterAktiv);
    }
    EXPECT_EQ(l.tally.anzahlKoerper, koerperZahl);
    EXPECT_EQ(l.tally.anzahlRichtig, koerperZahl - 1);
    EXPECT_EQ(l.tally.gesamtanzahl, koerperZahl - 1);
    EXPECT_EQ(gezeigt.size(), static_cast<std::size_t>(koerperMax)) << "every body comes up in a long run";
    // Together with the size above, this shows that the numbers drawn go up to koerperMax and not
    // past it.
    EXPECT_EQ(*gezeigt.rbegin(), koerperMax);
}

TEST_P(JedesFenster, ReopeningStartsAFreshRun) {
    l.lauf.setUp(leicht());
    for (int i = 0; i < 3; ++i) {
        l.moveAllRight();
        l.check();
        l.lauf.nextBody();
    }
    l.lauf.stepForward(l.lauf.daten().selektoren[0].ansicht);
    // The result is left open on purpose: in a window with one selector the step before may have
    // landed on the right candidate. Either way the body count stays at 4, the first body plus
    // three times "Weiter", and there are attempts for the set-up to clear.
    l.check();
    ASSERT_EQ(l.tally.anzahlKoerper, 4);
    l.lauf.setUp(leicht());
    EXPECT_EQ(l.tally.anzahlKoerper, 1);
    EXPECT_EQ(l.tally.anzahlVersuche, 0);
    EXPECT_EQ(l.tally.gesamtanzahl, 0);
    EXPECT_EQ(l.tally.anzahlRichtig, 0);
    EXPECT_EQ(l.lauf.stand().vorigerKoerper, l.lauf.stand().aktKoerper);
    for (const bool f : l.lauf.stand().gefunden) {
        EXPECT_FALSE(f);
    }
    EXPECT_TRUE(l.lauf.anzeige().okAktiv);
}

TEST_P(JedesFenster, TheRunNeverSeedsTheGenerator) {
    // Read after construction, so the seeding done by the fixture does not count. The last line of
    // the test makes sure the generator was used at all; without draws the comparison would prove
    // nothing.
    const int vorher = l.random.timesSeeded();
    l.lauf.setUp(leicht());
    l.moveAllRight();
    l.check();
    l.lauf.nextBody();
    EXPECT_EQ(l.random.timesSeeded(), vorher);
    EXPECT_GT(l.random.drawsMade(), 0u);
}

// GoogleTest needs a unique name for each parameter. testName adds the difficulty only for KV1Fr
// and KV1Gr, so another window with separate data for easy and hard needs a suffix there as well.
INSTANTIATE_TEST_SUITE_P(AlleFenster, JedesFenster, ::testing::ValuesIn(testing::alleLaeufe()),
                         testing::FensterTestName());

TEST(Auswahllauf, WrongCheckWaitsForAStepAndTheSameCandidateCountsAgain) {
    Lauf l(AuswahlFenster::KV2FS, 3);
    l.lauf.setUp(true);
    const int falsch = l.lauf.kandidat(F);
    ASSERT_FALSE(l.check());
    EXPECT_EQ(l.gezeigt[0].stand.gesamtanzahl, 0) << "counted only after the box";
    Anzeige a = l.lauf.anzeige();
    EXPECT_FALSE(a.okAktiv);
    EXPECT_EQ(a.pfeileAktiv, std::vector<bool>{true});
    EXPECT_FALSE(a.weiterAktiv);
    EXPECT_FALSE(l.check()) << "OK is disabled";
    EXPECT_EQ(l.gezeigt.size(), 1u);

    l.lauf.stepForward(F);
    EXPECT_TRUE(l.lauf.anzeige().okAktiv);
    // Back on the candidate that was just wrong. It is the step that enables OK, not a new
    // candidate, so the same wrong answer can be checked and counted a second time.
    l.lauf.stepBack(F);
    ASSERT_EQ(l.lauf.kandidat(F), falsch);
    EXPECT_EQ(l.lauf.anzeige().gesamtanzahl, "1") << "a step changes no counter";
    EXPECT_FALSE(l.check());
    EXPECT_EQ(l.gezeigt.size(), 2u);
    a = l.lauf.anzeige();
    EXPECT_EQ(a.anzahlVersuche, "2");
    EXPECT_EQ(a.gesamtanzahl, "2");
    EXPECT_EQ(l.tally.anzahlRichtig, 0);
}

TEST(Auswahllauf, KV1FrEasyAfterHardUsesTwentyThreeBodies) {
    Lauf l(AuswahlFenster::KV1Fr, 11);
    // The hard run comes first so that the easy set-up has to replace its limits; a leftover 28
    // would show in the label and in the draws.
    l.lauf.setUp(false);
    EXPECT_EQ(l.lauf.anzeige().anzahlKoerper, "1 / 28");
    l.lauf.setUp(true);
    EXPECT_EQ(l.lauf.anzeige().titel, "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1");
    EXPECT_EQ(l.lauf.anzeige().anzahlKoerper, "1 / 23");
    l.moveTo(F, 23);
    l.lauf.stepForward(F);
    EXPECT_EQ(l.lauf.kandidat(F), 1);
    // Draws from 28 bodies would stay at 23 or below 500 times in a row with practically no
    // chance, so a wrong limit is caught here.
    for (int i = 0; i < 500; ++i) {
        l.lauf.setUp(true);
        ASSERT_LE(l.lauf.stand().aktKoerper, 23);
        ASSERT_LE(l.lauf.kandidat(F), 23);
    }
}

TEST(Auswahllauf, KV1GrEasyBodiesShareCandidateTwelve) {
    Lauf l(AuswahlFenster::KV1Gr, 5);
    struct Fall {
        int koerper;
        int aufriss;
        int grundriss;
        bool richtig;
    };
    // Bodies 12, 13 and 23 share Aufriss 12 and differ only in the Grundriss: 10, 11 and 12. The
    // last two rows pair the shared Aufriss with the Grundriss of body 12, which must be wrong for
    // 13 and 23.
    for (const Fall& f : {Fall{12, 12, 10, true}, Fall{13, 12, 11, true}, Fall{23, 12, 12, true},
                          Fall{13, 12, 10, false}, Fall{23, 12, 10, false}}) {
        l.setUpOn(f.koerper, true);
        l.moveTo(A, f.aufriss);
        l.moveTo(G, f.grundriss);
        EXPECT_EQ(l.check(), f.richtig) << f.koerper << " " << f.aufriss << " " << f.grundriss;
    }
}

TEST(Auswahllauf, KV1GrWrapsAtTheCountsOfItsDifficulty) {
    Lauf l(AuswahlFenster::KV1Gr, 6);
    // Both difficulties go through the same run, so the limits have to follow each set-up. The
    // Aufriss is tested at its upper end and the Grundriss at its lower one, for example from 1
    // back to 17 when easy.
    for (const auto& [leicht, aufMax, grMax] : {std::tuple{true, 21, 17}, std::tuple{false, 24, 25}}) {
        l.lauf.setUp(leicht);
        l.moveTo(A, aufMax);
        l.lauf.stepForward(A);
        EXPECT_EQ(l.lauf.kandidat(A), 1);
        l.moveTo(G, 1);
        l.lauf.stepBack(G);
        EXPECT_EQ(l.lauf.kandidat(G), grMax);
    }
}

TEST(Auswahllauf, ThreeViewsMustAllBeRightAtThePress) {
    Lauf l(AuswahlFenster::KV2GL, 8);
    l.lauf.setUp(true);
    const int k = l.lauf.stand().aktKoerper;
    // In this window the right candidate of all three views is the body number. The Kreuzriss is
    // left on its start candidate, which is never the right one.
    l.moveTo(G, k);
    l.moveTo(A, k);
    EXPECT_FALSE(l.check()) << "two right views and one wrong";
    l.moveTo(K, k);
    // Picks a candidate that is certainly not k: 2 for body 1, otherwise 1. This window keeps no
    // found views, so the Aufriss can be moved off its right picture.
    l.moveTo(A, k == 1 ? 2 : 1);
    EXPECT_FALSE(l.check()) << "a right view stepped away no longer counts";
    l.moveTo(A, k);
    EXPECT_TRUE(l.check());
}

// Found flags of the Kavento4 windows: a sequence of selections, each pressed with OK.
struct Druck {
    // Selectors not listed stay where they are. The first press of a case has to list them all,
    // because their start candidates are drawn at random. A view already found must not be listed
    // with another candidate: it is locked, and moveTo would fail.
    std::vector<std::pair<Riss, int>> zeigen; // selectors moved before the press
    bool richtig;
    // Cumulative over the presses of the body, not the result of this press alone.
    std::vector<bool> gefunden; // afterwards, in selector order
};

struct FundFall {
    // Becomes part of the test name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    AuswahlFenster fenster;
    int koerper;
    std::vector<Druck> druecke;
};

class Fundmerker : public ::testing::TestWithParam<FundFall> {};

// A view found by a check counts for the rest of the body, and its selector is locked on it:
// what counts is what the pupil sees, and "richtig" never stands beside a wrong picture.
TEST_P(Fundmerker, AFoundViewStaysFoundAndLockedOnItsRightPicture) {
    const FundFall& f = GetParam();
    Lauf l(f.fenster, 77);
    l.setUpOn(f.koerper);
    // Fetched after the set-up, because the data depend on the difficulty chosen there.
    const AuswahlDaten& d = l.lauf.daten();
    int n = 0;
    for (const Druck& druck : f.druecke) {
        SCOPED_TRACE("press " + std::to_string(n++));
        for (const auto& [ansicht, kandidat] : druck.zeigen) {
            l.moveTo(ansicht, kandidat);
        }
        const Anzeige vorher = l.lauf.anzeige();
        ASSERT_EQ(l.check(), druck.richtig);
        EXPECT_EQ(l.gezeigt.back().anzeige, vorher) << "the buttons change once the box is closed";
        EXPECT_EQ(l.lauf.stand().gefunden, druck.gefunden);
        if (druck.richtig) {
            EXPECT_EQ(l.lauf.anzeige().pfeileAktiv, jeSelektor(l.lauf, false));
            for (const SelektorDaten& s : d.selektoren) {
                EXPECT_EQ(l.lauf.kandidat(s.ansicht), s.richtigFuer(f.koerper)) << "beside 'richtig'";
            }
            continue;
        }
        for (std::size_t i = 0; i < d.selektoren.size(); ++i) {
            const Riss ansicht = d.selektoren[i].ansicht;
            EXPECT_EQ(l.lauf.anzeige().pfeileAktiv[i], !druck.gefunden[i]);
            if (druck.gefunden[i]) {
                // Both arrows of a found view do nothing: no other candidate, no OK.
                l.lauf.stepForward(ansicht);
                // Forward and back would cancel out on a working arrow, so the candidate alone
                // cannot prove the lock. OK can: the wrong check disabled it, and any step that
                // took effect would have enabled it again.
                l.lauf.stepBack(ansicht);
                EXPECT_EQ(l.lauf.kandidat(ansicht), d.selektoren[i].richtigFuer(f.koerper));
                EXPECT_FALSE(l.lauf.anzeige().okAktiv);
            }
        }
    }
}

// Each press reads {moves, right, found afterwards}. In the first case body 1 needs Grundriss 1
// and Aufriss 5: the press with Aufriss 2 is wrong but finds the Grundriss, and the second press
// moves only the Aufriss to 5 and solves the body.
INSTANTIATE_TEST_SUITE_P(
    Kavento4, Fundmerker,
    ::testing::Values(
        FundFall{"GrundrissThenAufriss",
                 AuswahlFenster::KV3GL,
                 1,
                 {{{{G, 1}, {A, 2}}, false, {true, false}}, {{{A, 5}}, true, {true, true}}}},
        // The pupil's case: Grundriss 8 found, Aufriss 7 wrong; the Grundriss cannot be stepped
        // to the triangle 9 any more, and Aufriss 5 completes a selection that is right on screen.
        FundFall{"GrundrissFoundForBodyEightCannotBeSteppedAway",
                 AuswahlFenster::KV3GL,
                 8,
                 {{{{G, 8}, {A, 7}}, false, {true, false}}, {{{A, 5}}, true, {true, true}}}},
        FundFall{"AufrissFirstForBodyEleven",
                 AuswahlFenster::KV3GL,
                 11,
                 {{{{G, 4}, {A, 1}}, false, {false, true}},
                  {{{G, 5}}, false, {false, true}},
                  {{{G, 11}}, true, {true, true}}}},
        FundFall{"BothAtOnce", AuswahlFenster::KV3GL, 6, {{{{G, 6}, {A, 1}}, true, {true, true}}}},
        FundFall{"ThreeViewsOneByOne",
                 AuswahlFenster::KV3GS,
                 4,
                 {{{{G, 2}, {A, 1}, {K, 1}}, false, {true, false, false}},
                  {{{A, 3}}, false, {true, true, false}},
                  {{{K, 4}}, true, {true, true, true}}}},
        FundFall{
            "KreuzrissLastForBodySeven",
            AuswahlFenster::KV3GS,
            7,
            {{{{G, 2}, {A, 9}, {K, 1}}, false, {true, true, false}}, {{{K, 7}}, true, {true, true, true}}}},
        FundFall{"WrongChecksFindNothing",
                 AuswahlFenster::KV3GS,
                 12,
                 {{{{G, 3}, {A, 1}, {K, 1}}, false, {false, false, false}},
                  {{{G, 4}, {A, 2}, {K, 11}}, false, {false, false, false}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fundmerker, WeiterAndSetUpClearTheFlagsAndFreeTheArrows) {
    Lauf l(AuswahlFenster::KV3GS, 9);
    // The flags are cleared once by solving the body and pressing "Weiter", and once by a new
    // set-up in the middle of a body.
    for (const bool weiter : {true, false}) {
        l.lauf.setUp(true);
        const int k = l.lauf.stand().aktKoerper;
        // Grundriss 2 is right for every body of this window, so this view is found whichever body
        // was drawn. The Kreuzriss is put on a wrong candidate and the Aufriss still shows its
        // start candidate, so the other two stay unfound.
        l.moveTo(G, 2);
        l.moveTo(K, k == 1 ? 2 : 1);
        ASSERT_FALSE(l.check());
        ASSERT_TRUE(l.lauf.gefunden(G));
        ASSERT_EQ(l.lauf.anzeige().pfeileAktiv, (std::vector<bool>{false, true, true}));
        if (weiter) {
            // Works although the Grundriss is locked: its arrow does nothing, but it already shows
            // the candidate moveTo is looking for, so the loop ends after one try.
            l.moveAllRight();
            ASSERT_TRUE(l.check());
            l.lauf.nextBody();
        } else {
            l.lauf.setUp(true);
        }
        EXPECT_EQ(l.lauf.stand().gefunden, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(l.lauf.anzeige().pfeileAktiv, (std::vector<bool>{true, true, true}));
    }
}

} // namespace
} // namespace kavento::selection
