// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace kavento::selection {

// One row per body of TfrmKV1Gr: the numbers of the body's right Aufriss and Grundriss
// candidates. Bodies that share a view share its candidate; each column brings a new number
// only as one more than the highest so far, so the highest number is the selector's count.
struct Normalriss {
    int aufriss;
    int grundriss;
};

// Schwierigkeit 1 (Leicht): 23 bodies, 21 Aufriss and 17 Grundriss candidates.
inline constexpr std::array<Normalriss, 23> kNormalrisstabelleLeicht{{
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 3},   {7, 6},   {8, 7},
    {9, 6},   {10, 8},  {11, 9},  {12, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 13},
    {16, 13}, {17, 14}, {18, 14}, {19, 15}, {20, 16}, {21, 17}, {12, 12},
}};

// Schwierigkeit 2: 28 bodies, 24 Aufriss and 25 Grundriss candidates.
inline constexpr std::array<Normalriss, 28> kNormalrisstabelleSchwer{{
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
    {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {18, 19}, {19, 11},
    {11, 20}, {20, 21}, {13, 15}, {21, 22}, {14, 21}, {22, 23}, {23, 24}, {24, 25},
}};

} // namespace kavento::selection
