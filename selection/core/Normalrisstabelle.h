#pragma once

// The Normalrisstabelle of the Normalriss window of Kavento1: for every body of a difficulty,
// the number of its Aufriss candidate and of its Grundriss candidate. Plain data, no Qt: the
// window, its tests and the drawing tests all read this one table.

#include <array>
#include <span>

namespace kavento {

struct NormalrissZeile {
    int aufriss;
    int grundriss;
};

// Schwierigkeit 1 (`Leicht`): 23 bodies, Aufriss candidates 1 to 21, Grundriss candidates 1 to 17.
inline constexpr std::array<NormalrissZeile, 23> kNormalrisstabelleLeicht{{
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 3},   {7, 6},   {8, 7},
    {9, 6},   {10, 8},  {11, 9},  {12, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 13},
    {16, 13}, {17, 14}, {18, 14}, {19, 15}, {20, 16}, {21, 17}, {12, 12},
}};

// Schwierigkeit 2: 28 bodies, Aufriss candidates 1 to 24, Grundriss candidates 1 to 25.
inline constexpr std::array<NormalrissZeile, 28> kNormalrisstabelleSchwer{{
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
    {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {18, 19}, {19, 11},
    {11, 20}, {20, 21}, {13, 15}, {21, 22}, {14, 21}, {22, 23}, {23, 24}, {24, 25},
}};

// The table of a difficulty; row k - 1 belongs to body k.
[[nodiscard]] constexpr std::span<const NormalrissZeile> normalrisstabelle(bool leicht) {
    if (leicht) {
        return kNormalrisstabelleLeicht;
    }
    return kNormalrisstabelleSchwer;
}

} // namespace kavento
