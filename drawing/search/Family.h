// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The family searched: the block the pictures show, the grid its cuts stand on, and the cuts.

#include "catalogue/Catalogue.h"
#include "search/Crossings.h"

#include <vector>

namespace kavento::drawing::search {

struct Box3 {
    Vec lo;
    Vec hi;
};

// A cut of the family: the region it removes and the catalogue step that removes it.
struct Cut {
    std::vector<HalfSpace> region;
    Box3 bounds;              // of the removed part of the block, for finding the points it reaches
    std::vector<Vec> corners; // of the removed part of the block
    Step step;
};

// Does the first cut remove all the second removes? Then the pair is the first cut alone.
bool holds(const Cut& outer, const Cut& inner);

// Grid values of one axis over the whole space.
std::vector<double> axisGrid(const Catalogue& catalogue, int axis);

// The grid value nearest to v.
double snap(const std::vector<double>& grid, double v);

} // namespace kavento::drawing::search
