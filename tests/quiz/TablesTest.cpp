// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Aufgaben.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kavento::quiz {
namespace {

std::int32_t cellAt(int art, int row, int column) {
    return aufgabenZeile(art, row)[static_cast<std::size_t>(column - 1)];
}

// Every picture number lies in the set its column names, so the store can always hand it out.
TEST(SourceTables, EveryPictureNumberLiesInItsSet) {
    for (int art = 1; art <= kArten; ++art) {
        const TableShape& shape = tableShape(art);
        ASSERT_EQ(aufgabenZeile(art, 1).size(), static_cast<std::size_t>(shape.columns));
        for (int row = 1; row <= kAufgabenProDurchgang; ++row) {
            for (int column = 1; column <= shape.columns; ++column) {
                const std::int32_t value = cellAt(art, row, column);
                const Cell content = shape.content[static_cast<std::size_t>(column - 1)];
                const int limit = content == Cell::Pair ? 2 : setSpec(setOf(content)).count;
                EXPECT_GE(value, 1) << "kind " << art << " row " << row << " column " << column;
                EXPECT_LE(value, limit) << "kind " << art << " row " << row << " column " << column;
            }
        }
    }
}

// Kinds 2 to 4: four distinct candidates, exactly one of them the right answer.
TEST(SourceTables, CandidatesAreDistinctWithExactlyOneRight) {
    for (int art = 2; art <= kArten; ++art) {
        const TableShape& shape = tableShape(art);
        for (int row = 1; row <= kAufgabenProDurchgang; ++row) {
            std::set<std::int32_t> candidates;
            int rightOnes = 0;
            for (int i = 0; i < 4; ++i) {
                const std::int32_t c = cellAt(art, row, shape.firstCandidateColumn + i);
                candidates.insert(c);
                rightOnes += c == cellAt(art, row, shape.rightColumn) ? 1 : 0;
            }
            EXPECT_EQ(candidates.size(), 4u) << "kind " << art << " row " << row;
            EXPECT_EQ(rightOnes, 1) << "kind " << art << " row " << row;
        }
    }
}

// Kind 1: the two pairs never coincide, or no answer could be right alone.
TEST(SourceTables, KindOnePairsDiffer) {
    for (int row = 1; row <= kAufgabenProDurchgang; ++row) {
        const bool sameG = cellAt(1, row, 3) == cellAt(1, row, 4);
        const bool sameA = cellAt(1, row, 5) == cellAt(1, row, 6);
        EXPECT_FALSE(sameG && sameA) << "row " << row;
    }
}

TEST(SourceTables, SpotChecksAgainstTheTaskList) {
    EXPECT_EQ(cellAt(1, 3, 1), 25);
    EXPECT_EQ(cellAt(1, 16, 6), 13);
    EXPECT_EQ(cellAt(2, 14, 4), 32);
    EXPECT_EQ(cellAt(2, 16, 7), 33);
    EXPECT_EQ(cellAt(3, 6, 2), 30);
    EXPECT_EQ(cellAt(4, 4, 1), 32);
    EXPECT_EQ(cellAt(4, 14, 2), 28);
    // Rows 2 and 15 of kind 1 ask for the same Frontalriss with different pairs.
    EXPECT_EQ(cellAt(1, 2, 1), cellAt(1, 15, 1));
    EXPECT_THROW((void)aufgabenZeile(5, 1), std::out_of_range);
    EXPECT_THROW((void)aufgabenZeile(1, 17), std::out_of_range);
}

} // namespace
} // namespace kavento::quiz
