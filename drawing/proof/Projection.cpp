// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Projection.h"

#include "solid/Model.h"

#include <cmath>

namespace kavento::drawing::proof {

ViewProjection viewProjection(const Catalogue& catalogue, ViewKind view, int anchorX, int anchorY) {
    const double s = catalogue.scale;
    const double ax = anchorX;
    const double ay = anchorY;
    const double depth = catalogue.depth;
    switch (view) {
    case ViewKind::Aufriss: // (x, z)
        return {{{{s, 0, 0}, {0, 0, -s}}}, {ax, ay}, true, {0, -1, 0}};
    case ViewKind::Grundriss: // (x, y): the back on the anchor row
        return {{{{s, 0, 0}, {0, -s, 0}}}, {ax, ay + s * depth}, true, {0, 0, 1}};
    case ViewKind::Kreuzriss: // (-y, z): the back in the anchor column
        return {{{{0, -s, 0}, {0, 0, -s}}}, {ax + s * depth, ay}, true, {-1, 0, 0}};
    case ViewKind::Frontalriss:
        break;
    }
    const double step = kObliqueShortening * std::sqrt(0.5);
    return {{{{s, s * kObliqueLean * step, 0}, {0, -s * step, -s}}}, {ax, ay}, false, {kObliqueLean * step, -1, step}};
}

} // namespace kavento::drawing::proof
