// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Durchgang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kavento::quiz {
namespace {

using Row = std::vector<std::int32_t>;

Row toRow(std::span<const std::int32_t> cells) {
    return {cells.begin(), cells.end()};
}

// A row with its candidates sorted: equal for a source row and its shuffled copy.
Row canonical(int art, std::span<const std::int32_t> cells) {
    Row row = toRow(cells);
    const int first = tableShape(art).firstCandidateColumn;
    if (first > 0) {
        std::sort(row.begin() + first - 1, row.begin() + first + 3);
    }
    return row;
}

// Which source row (from 1) a pass row came from.
int sourceRowOf(int art, std::span<const std::int32_t> cells) {
    const Row key = canonical(art, cells);
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        if (canonical(art, aufgabenZeile(art, n)) == key) {
            return n;
        }
    }
    return 0;
}

TEST(Shuffle, PassTablesHoldZerosUntilTheirKindIsShuffled) {
    Durchgaenge d;
    Random random(1);
    mischeAufgaben2(d, random);
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        for (const int art : {1, 3, 4}) {
            for (const std::int32_t c : d.zeile(art, n)) {
                EXPECT_EQ(c, 0);
            }
        }
    }
}

TEST(Shuffle, AnotherKindsPassTableKeepsItsOrder) {
    Durchgaenge d;
    Random random(2);
    mischeAufgaben1(d, random);
    mischeAufgaben3(d, random);
    const auto before1 = d.durchgang1;
    const auto before3 = d.durchgang3;
    mischeAufgaben2(d, random);
    mischeAufgaben4(d, random);
    EXPECT_EQ(d.durchgang1, before1);
    EXPECT_EQ(d.durchgang3, before3);
}

class ShuffleOfKind : public ::testing::TestWithParam<int> {};

// Every shuffle gives all sixteen source rows once, each whole up to its candidate order; the
// candidates are the source's four, and the right-answer cell and the given cells stay put.
TEST_P(ShuffleOfKind, GivesEverySourceRowOnceWithItsOwnCandidates) {
    const int art = GetParam();
    const TableShape& shape = tableShape(art);
    Durchgaenge d;
    Random random(100 + static_cast<std::uint32_t>(art));
    for (int round = 0; round < 200; ++round) {
        mischeAufgaben(art, d, random);
        std::vector<int> seen(kAufgabenProDurchgang + 1, 0);
        for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
            const auto row = d.zeile(art, n);
            const int source = sourceRowOf(art, row);
            ASSERT_NE(source, 0) << "row " << n << " matches no source row";
            ++seen[static_cast<std::size_t>(source)];
            const auto original = aufgabenZeile(art, source);
            for (int column = 1; column <= shape.columns; ++column) {
                const bool candidate = shape.firstCandidateColumn > 0 &&
                                       column >= shape.firstCandidateColumn &&
                                       column < shape.firstCandidateColumn + 4;
                if (!candidate) {
                    ASSERT_EQ(row[static_cast<std::size_t>(column - 1)],
                              original[static_cast<std::size_t>(column - 1)])
                        << "kind " << art << " column " << column;
                }
            }
            if (art == 1) {
                ASSERT_EQ(toRow(row), toRow(original)) << "kind-1 rows are copied unchanged";
            }
        }
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), kAufgabenProDurchgang);
    }
}

// The rejection draws come from the injected generator: the same seed replays the same pass,
// and a rebuild overwrites the table whole.
TEST_P(ShuffleOfKind, ReplaysFromTheGeneratorAndNeverSeedsIt) {
    const int art = GetParam();
    Durchgaenge a, b;
    Random ra, rb;
    ra.seed(77);
    rb.seed(77);
    mischeAufgaben(art, a, ra);
    mischeAufgaben(art, b, rb);
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        EXPECT_EQ(toRow(a.zeile(art, n)), toRow(b.zeile(art, n)));
    }
    EXPECT_EQ(ra.timesSeeded(), 1);
    // At least one draw per row and, for kinds 2 to 4, per candidate.
    EXPECT_GE(ra.drawsMade(), art == 1 ? 16u : 16u + 64u);

    bool changed = false;
    for (int round = 0; round < 5 && !changed; ++round) {
        mischeAufgaben(art, a, ra);
        for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
            changed |= toRow(a.zeile(art, n)) != toRow(b.zeile(art, n));
        }
    }
    EXPECT_TRUE(changed);
}

// Draws that hit a used number are drawn again (rather than moved to a free one), so a shuffle
// takes as many draws as collecting all sixteen rows, and all four candidates of each row.
TEST_P(ShuffleOfKind, RejectsUsedNumbersAndDrawsAgain) {
    const int art = GetParam();
    const auto collect = [](int n) {
        double draws = 0;
        for (int i = 1; i <= n; ++i) {
            draws += static_cast<double>(n) / i;
        }
        return draws;
    };
    const double expected = collect(16) + (art == 1 ? 0.0 : 16 * collect(4));
    Durchgaenge d;
    Random random(9);
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        mischeAufgaben(art, d, random);
    }
    const double mean = static_cast<double>(random.drawsMade()) / kRounds;
    // The standard error of the mean is below 0.6 draws.
    EXPECT_NEAR(mean, expected, 2.5);
}

// Pearson's statistic of observed counts against equal expectation.
double chiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (const int c : counts) {
        total += c;
    }
    const double expected = total / static_cast<double>(counts.size());
    double sum = 0;
    for (const int c : counts) {
        sum += (c - expected) * (c - expected) / expected;
    }
    return sum;
}

// Upper 0.1 % points of the chi-square distribution.
constexpr double kChi2Df15 = 37.697;
constexpr double kChi2Df3 = 16.266;

// Each source row lands on each of the sixteen positions equally often.
TEST_P(ShuffleOfKind, RowPositionsAreUniform) {
    const int art = GetParam();
    Durchgaenge d;
    Random random(2024);
    std::vector<std::vector<int>> positions(kAufgabenProDurchgang + 1,
                                            std::vector<int>(kAufgabenProDurchgang, 0));
    for (int round = 0; round < 4000; ++round) {
        mischeAufgaben(art, d, random);
        for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
            ++positions[static_cast<std::size_t>(sourceRowOf(art, d.zeile(art, n)))]
                       [static_cast<std::size_t>(n - 1)];
        }
    }
    for (int source = 1; source <= kAufgabenProDurchgang; ++source) {
        EXPECT_LT(chiSquare(positions[static_cast<std::size_t>(source)]), kChi2Df15)
            << "source row " << source;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ShuffleOfKind, ::testing::Values(1, 2, 3, 4));

class CandidateShuffle : public ::testing::TestWithParam<int> {};

// Each stored candidate (and so the right one) lands on each of the positions A to D equally often.
TEST_P(CandidateShuffle, CandidatePositionsAreUniform) {
    const int art = GetParam();
    const int first = tableShape(art).firstCandidateColumn;
    Durchgaenge d;
    Random random(4711);
    std::vector<std::vector<int>> positions(4, std::vector<int>(4, 0));
    std::vector<int> rightAt(4, 0);
    for (int round = 0; round < 1000; ++round) {
        mischeAufgaben(art, d, random);
        for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
            const auto row = d.zeile(art, n);
            const auto source = aufgabenZeile(art, sourceRowOf(art, row));
            for (std::size_t stored = 0; stored < 4; ++stored) {
                const std::int32_t value = source[static_cast<std::size_t>(first - 1) + stored];
                for (std::size_t pos = 0; pos < 4; ++pos) {
                    if (row[static_cast<std::size_t>(first - 1) + pos] == value) {
                        ++positions[stored][pos];
                    }
                }
            }
            for (std::size_t pos = 0; pos < 4; ++pos) {
                if (row[static_cast<std::size_t>(first - 1) + pos] ==
                    row[static_cast<std::size_t>(tableShape(art).rightColumn - 1)]) {
                    ++rightAt[pos];
                }
            }
        }
    }
    for (std::size_t stored = 0; stored < 4; ++stored) {
        EXPECT_LT(chiSquare(positions[stored]), kChi2Df3) << "stored candidate " << stored + 1;
    }
    EXPECT_LT(chiSquare(rightAt), kChi2Df3);
}

INSTANTIATE_TEST_SUITE_P(KindsWithCandidates, CandidateShuffle, ::testing::Values(2, 3, 4));

} // namespace
} // namespace kavento::quiz
