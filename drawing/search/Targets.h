// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A target picture as the search reads it: regions between its lines, samples in them, and the
// extents of its views.

#include "search/Crossings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kavento::drawing::search {

struct Sample {
    Ray ray;
    int region = 0; // over all target pictures
    int seen = 0;   // the region of faces seen
    int layer = 0;
    int px = 0;
    int py = 0;
    Interval block;
    std::uint64_t blockCrossings = 0;
};

struct Region {
    bool outside = false;
};

struct LayerIndex {
    ViewProjection layer;
    int width = 0;
    int height = 0;
    static constexpr int kBucket = 8;
    std::vector<std::vector<int>> buckets; // samples by pixel bucket
    [[nodiscard]] int columns() const { return (width + kBucket - 1) / kBucket; }
};

// Extents of a picture's black pixels per view: the block the family stands on.
struct Extents {
    std::array<double, 3> lo{kInf, kInf, kInf};
    std::array<double, 3> hi{-kInf, -kInf, -kInf};
};

} // namespace kavento::drawing::search
