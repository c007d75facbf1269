// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Windows.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace kavento {
namespace {

// Checks that the table of selection windows agrees with the lookups by class name and by window,
// with the program folders and with the general window ids. Each test walks the table and gathers
// what it finds in a set or map, where a refused insertion exposes a duplicate.
TEST(Windows, EverySelectionWindowIsFoundByItsClassNameAndNoOtherNameFindsOne) {
    std::set<std::string_view> names;
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        EXPECT_TRUE(names.insert(e.klasse).second) << e.klasse << " twice";
        EXPECT_EQ(auswahlFensterNamens(e.klasse), e.fenster) << e.klasse;
        // Comparing addresses demands the table's own element, so an equal copy would fail.
        EXPECT_EQ(&eintrag(e.fenster), &e);
    }
    // The browser names windows by class; a wrong case, a prefix or another window is none.
    for (const char* name :
         {"", "TfrmKV1FR", "TfrmKV1", "TfrmKV1Fr ", "KV1Fr", "TfrmRisse", "TfrmAuswertung"}) {
        EXPECT_EQ(auswahlFensterNamens(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(Windows, EachProgramHasOneWindowForEveryEntryItsLauncherOffers) {
    // Kavento1 opens one window per task for both difficulties; Kavento3 and Kavento4 one per
    // task and Schwierigkeit; the quiz program has none.
    const std::map<ProgramId, std::set<std::pair<Aufgabe, int>>> expected{
        {ProgramId::Kavento1, {{Aufgabe::Frontalriss, 0}, {Aufgabe::Normalrisse, 0}}},
        {ProgramId::Kavento3,
         {{Aufgabe::Frontalriss, 1},
          {Aufgabe::Frontalriss, 2},
          {Aufgabe::Normalrisse, 1},
          {Aufgabe::Normalrisse, 2}}},
        {ProgramId::Kavento4,
         {{Aufgabe::Frontalriss, 1},
          {Aufgabe::Frontalriss, 2},
          {Aufgabe::Normalrisse, 1},
          {Aufgabe::Normalrisse, 2}}},
    };
    // Indexing creates a program's key on first use, so a single entry for Kavento2 would add a
    // key that expected lacks and fail the final comparison.
    std::map<ProgramId, std::set<std::pair<Aufgabe, int>>> found;
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        EXPECT_TRUE(found[e.program].insert({e.aufgabe, e.schwierigkeit}).second)
            << e.klasse << " doubles a slot";
        // The folder is tied to the enumerator's numeric value: Kavento3 must have the value 3 to
        // match "Kavento3".
        EXPECT_EQ(programmOrdner(e.fenster), "Kavento" + std::to_string(static_cast<int>(e.program)));
    }
    EXPECT_EQ(found, expected);
}

TEST(Windows, AWindowIdIsOneSelectionWindowOrOneOfTheOthers) {
    std::set<WindowId> ids;
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        const WindowId id = e.fenster;
        // The window must survive the round trip through the general id unchanged.
        EXPECT_EQ(id.auswahl(), e.fenster) << e.klasse;
        EXPECT_TRUE(ids.insert(id).second) << e.klasse;
    }
    for (const WindowId other : {WindowId::Auswertung, WindowId::Bilder, WindowId::Risse}) {
        EXPECT_EQ(other.auswahl(), std::nullopt);
        EXPECT_TRUE(ids.insert(other).second) << "an id that is not a selection window is taken";
    }
    // A refused insertion leaves the set smaller, so the total confirms that all ids differ: the
    // ten slots expected above, with one entry each, give 13.
    EXPECT_EQ(ids.size(), kAuswahlFensterListe.size() + 3);
}

} // namespace
} // namespace kavento
