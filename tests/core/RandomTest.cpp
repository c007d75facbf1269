// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace kavento {
namespace {

// Tests the seeded number generator: equal seeds must replay equal draws, and from1To() must stay
// within 1 to n. Seeds are fixed, so a run gives the same numbers each time and the hit counts
// below cannot fail by chance.
TEST(Random, SameSeedReplaysTheSameDraws) {
    Random a(4711), b(4711), c(4712);
    bool differsFromOtherSeed = false;
    for (int i = 0; i < 200; ++i) {
        // The range runs through 1 to 37. All three generators get the same n in the same order,
        // so only the seed can make them differ.
        const int n = 1 + i % 37;
        const int fromA = a.draw(n);
        EXPECT_EQ(fromA, b.draw(n));
        differsFromOtherSeed |= fromA != c.draw(n);
    }
    EXPECT_TRUE(differsFromOtherSeed);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random random(99);
    const int first = random.from1To(1000);
    random.seed(99);
    EXPECT_EQ(random.from1To(1000), first);
    // The constructor's seeding does not count; only the explicit seed() call does.
    EXPECT_EQ(random.timesSeeded(), 1);
}

TEST(Random, From1ToCoversExactlyOneToN) {
    Random random(1);
    std::array<int, 8> seen{};
    for (int i = 0; i < 8000; ++i) {
        const int value = random.from1To(7);
        // Checked before the count, because a value above 7 would index past the array.
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 7);
        ++seen[value];
    }
    EXPECT_EQ(seen[0], 0);
    for (int v = 1; v <= 7; ++v) {
        // Each value expects about 1143 hits; a fair draw stays far inside this band.
        EXPECT_GT(seen[v], 950) << v;
        EXPECT_LT(seen[v], 1350) << v;
    }
}

TEST(Random, DrawOfOneIsAlwaysZeroAndNonPositiveIsRejected) {
    Random random(5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(random.draw(1), 0);
    }
    EXPECT_THROW((void)random.draw(0), std::invalid_argument);
    EXPECT_THROW((void)random.draw(-3), std::invalid_argument);
}

} // namespace
} // namespace kavento
