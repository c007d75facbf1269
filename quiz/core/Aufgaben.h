// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureSet.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

// The four constant task tables of the quiz. Every row is one task of sixteen; a cell holds a
// picture number of the set its column names (or, kind 1 column 2, the number of the right pair).
// Rows and columns are counted from 1 in the names below; the arrays are indexed from 0.
namespace kavento::quiz {

inline constexpr int kAufgabenProDurchgang = 16;
inline constexpr int kArten = 4;

struct Picture {
    PictureSet set;
    std::int32_t number; // from 1
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Pixel size of the drawings in each set, and how many there are.
struct SetSpec {
    int count;
    int width;
    int height;
};
constexpr SetSpec setSpec(PictureSet set) {
    switch (set) {
    case PictureSet::G:
        return {28, 103, 81};
    case PictureSet::A:
        return {32, 103, 110};
    case PictureSet::S:
        return {37, 131, 138};
    }
    return {0, 0, 0};
}

template <std::size_t Columns>
using Table = std::array<std::array<std::int32_t, Columns>, kAufgabenProDurchgang>;

// What a column holds.
enum class Cell { G, A, S, Pair };

// The picture set of a column that holds picture numbers.
constexpr PictureSet setOf(Cell content) {
    switch (content) {
    case Cell::G:
        return PictureSet::G;
    case Cell::A:
        return PictureSet::A;
    case Cell::S:
        return PictureSet::S;
    case Cell::Pair:
        break;
    }
    throw std::logic_error("a pair number is no picture");
}

// The shape of one kind's table: the right-answer column and, for kinds 2 to 4, the first of the
// four candidate columns (kind 1 has two pairs instead: columns 3/5 and 4/6).
struct TableShape {
    int columns;
    int rightColumn;
    int firstCandidateColumn; // 0 for kind 1
    std::array<Cell, 7> content;
};

inline constexpr std::array<TableShape, kArten> kTableShapes{{
    {6, 2, 0, {Cell::S, Cell::Pair, Cell::G, Cell::G, Cell::A, Cell::A}},
    {7, 3, 4, {Cell::G, Cell::A, Cell::S, Cell::S, Cell::S, Cell::S, Cell::S}},
    {6, 2, 3, {Cell::G, Cell::A, Cell::A, Cell::A, Cell::A, Cell::A}},
    {6, 2, 3, {Cell::A, Cell::G, Cell::G, Cell::G, Cell::G, Cell::G}},
}};

constexpr const TableShape& tableShape(int art) {
    return kTableShapes.at(static_cast<std::size_t>(art - 1));
}

// Kind 1: which Grund- and Aufriss pair fits the given Frontalriss.
// Columns: S given, right pair (1 or 2), G of pair 1, G of pair 2, A of pair 1, A of pair 2.
inline constexpr Table<6> aufgaben1{{
    {1, 1, 1, 2, 1, 2},
    {3, 1, 3, 28, 3, 4},
    {25, 2, 5, 28, 5, 6},
    {7, 1, 1, 6, 7, 7},
    {10, 2, 7, 8, 8, 9},
    {2, 2, 9, 2, 2, 2},
    {12, 1, 6, 6, 10, 7},
    {13, 2, 1, 1, 7, 11},
    {8, 1, 6, 6, 7, 10},
    {14, 1, 10, 1, 12, 7},
    {15, 2, 11, 11, 12, 13},
    {11, 2, 1, 9, 1, 2},
    {9, 1, 7, 1, 8, 1},
    {16, 2, 5, 12, 5, 14},
    {3, 2, 13, 3, 8, 3},
    {18, 1, 14, 11, 9, 13},
}};

// Kind 2: which Frontalriss fits the given Grund- and Aufriss.
// Columns: G given, A given, right S, four S candidates.
inline constexpr Table<7> aufgaben2{{
    {8, 9, 10, 1, 10, 9, 19},
    {10, 12, 14, 14, 7, 18, 15},
    {18, 18, 22, 20, 21, 22, 23},
    {21, 22, 26, 24, 25, 18, 26},
    {9, 2, 11, 2, 3, 1, 11},
    {13, 8, 17, 17, 3, 9, 7},
    {28, 6, 6, 27, 4, 6, 10},
    {15, 15, 19, 10, 18, 17, 19},
    {2, 2, 2, 11, 2, 22, 28},
    {7, 8, 9, 9, 1, 3, 19},
    {23, 24, 29, 29, 30, 31, 5},
    {24, 25, 30, 29, 31, 30, 20},
    {12, 26, 31, 16, 5, 30, 31},
    {11, 12, 28, 32, 28, 7, 15},
    {12, 14, 16, 16, 31, 30, 5},
    {26, 28, 33, 12, 29, 5, 33},
}};

// Kind 3: which Aufriss fits the given Grundriss.
// Columns: G given, right A, four A candidates.
inline constexpr Table<6> aufgaben3{{
    {8, 9, 23, 9, 1, 29},
    {10, 12, 12, 22, 7, 2},
    {1, 7, 19, 22, 7, 23},
    {6, 7, 7, 13, 8, 12},
    {21, 22, 9, 8, 22, 2},
    {19, 30, 23, 30, 8, 15},
    {14, 9, 7, 12, 13, 9},
    {4, 4, 16, 4, 18, 5},
    {13, 8, 8, 3, 15, 2},
    {28, 6, 23, 27, 6, 18},
    {9, 2, 15, 2, 8, 22},
    {18, 18, 18, 4, 1, 17},
    {15, 15, 1, 31, 2, 15},
    {20, 21, 29, 23, 21, 31},
    {2, 2, 15, 1, 31, 2},
    {7, 8, 8, 15, 1, 9},
}};

// Kind 4: which Grundriss fits the given Aufriss.
// Columns: A given, right G, four G candidates.
inline constexpr Table<6> aufgaben4{{
    {1, 1, 21, 7, 1, 27},
    {17, 17, 1, 16, 9, 17},
    {5, 5, 5, 16, 11, 25},
    {32, 1, 21, 9, 1, 27},
    {16, 16, 5, 16, 25, 15},
    {29, 27, 27, 17, 21, 25},
    {13, 11, 14, 27, 1, 11},
    {27, 25, 5, 22, 25, 16},
    {18, 18, 1, 18, 20, 25},
    {31, 18, 18, 11, 7, 15},
    {4, 4, 20, 4, 19, 28},
    {21, 20, 3, 1, 18, 20},
    {3, 3, 13, 3, 11, 9},
    {6, 28, 16, 5, 28, 4},
    {23, 22, 1, 18, 28, 22},
    {19, 18, 18, 1, 2, 11},
}};

// Row n (from 1) of the table of kind art among four tables of the four kinds.
template <typename T1, typename T2, typename T3, typename T4>
constexpr std::span<const std::int32_t> zeileDerArt(int art, int n, const T1& t1, const T2& t2, const T3& t3,
                                                    const T4& t4) {
    const auto i = static_cast<std::size_t>(n - 1);
    switch (art) {
    case 1:
        return t1.at(i);
    case 2:
        return t2.at(i);
    case 3:
        return t3.at(i);
    case 4:
        return t4.at(i);
    default:
        throw std::out_of_range("quiz kind must be 1 to 4");
    }
}

// Row n (from 1) of the source table of a kind, all its columns.
constexpr std::span<const std::int32_t> aufgabenZeile(int art, int n) {
    return zeileDerArt(art, n, aufgaben1, aufgaben2, aufgaben3, aufgaben4);
}

} // namespace kavento::quiz
