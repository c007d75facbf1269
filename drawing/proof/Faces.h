// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The faces step of the reconstruction (after Wesley and Markowsky): every face of a
// polyhedral solid lies in a plane spanned by two of its edges that meet at a corner, its
// boundary is closed (each of its vertices has at least two of its edges), and every edge of
// the solid lies in two faces of different planes.

#include "proof/Candidates.h"

#include <vector>

namespace kavento::drawing::proof {

// A plane that may hold faces of the solid, with the candidate vertices of its closed boundaries:
// every face in it lies in their convex hull.
struct FacePlane {
    Vec3 normal; // unit
    double offset = 0;
    std::vector<int> vertices;
    // The plane is spanned at `anchor` by two edges whose ends may each be off by the tolerance,
    // so it may tilt: a vertex at distance d from the anchor may lie off it by up to
    // tolerance * (1 + tilt * d) and still be in it.
    Vec3 anchor{};
    double tilt = 0;
    [[nodiscard]] bool holds(const Vec3& v, double tolerance) const;
};

// Drops, until nothing changes, every candidate edge that does not lie on a closed boundary in
// at least two candidate planes, with the vertex pruning of prune() between the rounds, and
// returns the planes that keep a closed boundary. `tolerance` (model units) decides whether a
// vertex lies in a plane; larger keeps more.
std::vector<FacePlane> pruneByFaces(Candidates& candidates, double tolerance);

} // namespace kavento::drawing::proof
