// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramState.h"

#include <gtest/gtest.h>

namespace kavento {
namespace {

// Tests the small rules behind the program's start and window handling: which screen size counts
// as Vollbild, which hit-test code is replaced, which texts are seeds, where seeds come from, and
// what a new ProgramState holds. The rules are independent of each other, and most are checked by
// tables that put near misses beside the accepted values.
TEST(VollbildScreen, OnlyExactly800x600) {
    struct Case {
        int width, height;
        bool vollbild;
    };
    for (const Case c : {Case{800, 600, true}, Case{800, 601, false}, Case{1024, 600, false},
                         Case{1024, 768, false}, Case{600, 800, false}, Case{799, 600, false}}) {
        EXPECT_EQ(isVollbildScreen(c.width, c.height), c.vollbild) << c.width << "x" << c.height;
    }
}

TEST(CaptionHitTest, OnlyTheCaptionBecomesNowhere) {
    // Windows hit-test codes: nowhere 0, client 1, caption 2, system menu 3, close 20, borders 10..17.
    EXPECT_EQ(lockCaptionHitTest(2), 0);
    // Windows lets the user drag a window by its caption, so code 2 alone may change; the buttons,
    // borders and negative codes must still work as before.
    for (const int code : {0, 1, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, -1, -2}) {
        EXPECT_EQ(lockCaptionHitTest(code), code) << code;
    }
}

TEST(ParseSeed, DigitsOnlyFromZeroTo32BitMaximum) {
    // The rule both --seed and the browser's ?seed= follow.
    struct Case {
        const char* text;
        std::optional<std::uint32_t> seed;
    };
    // The number of digits cannot decide: 00000000001 and 99999999999 both have eleven, but the
    // first is 1 and the second exceeds 4294967295.
    for (const Case c : {Case{"0", 0u}, Case{"42", 42u}, Case{"007", 7u}, Case{"4294967295", 4294967295u},
                         Case{"4294967296", std::nullopt}, Case{"99999999999", std::nullopt},
                         Case{"00000000001", 1u}, Case{"", std::nullopt}, Case{"-1", std::nullopt},
                         Case{"+1", std::nullopt}, Case{" 1", std::nullopt}, Case{"1.5", std::nullopt},
                         Case{"1e3", std::nullopt}, Case{"abc", std::nullopt}}) {
        EXPECT_EQ(parseSeed(c.text), c.seed) << '"' << c.text << '"';
    }
}

TEST(SeedSource, FixedSeedIsUsedForEverySeeding) {
    const SeedSource fixed(12345u);
    EXPECT_TRUE(fixed.isFixed());
    EXPECT_EQ(fixed.next(), 12345u);
    EXPECT_EQ(fixed.next(), 12345u);
}

TEST(SeedSource, ClockSeedIsTheTimeOfDayInMilliseconds) {
    const SeedSource clock;
    EXPECT_FALSE(clock.isFixed());
    // A day has 86400000 milliseconds; counted from 0 at midnight, the last one is 86399999, hence
    // "less than".
    EXPECT_LT(clock.next(), 24u * 60 * 60 * 1000);
}

TEST(ProgramState, StartsCleared) {
    const ProgramState state;
    EXPECT_FALSE(state.vollbild);
    EXPECT_FALSE(state.leicht);
    EXPECT_EQ(state.aufgabenart, 0);
    const Uebungsstand& tally = state.uebungsstand;
    EXPECT_EQ(tally.anzahlKoerper + tally.anzahlVersuche + tally.gesamtanzahl + tally.anzahlRichtig +
                  tally.prozentRichtig,
              0);
    EXPECT_FALSE(tally.auswertungGezeigt);
}

} // namespace
} // namespace kavento
