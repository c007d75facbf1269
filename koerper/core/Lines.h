// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The visible and hidden lines of a body's boundary in any parallel projection: every edge and
// every outline of a cylinder is cut where the projection of another crosses or touches it, and
// each piece between two cuts is seen or hidden as a whole, decided by casting the sight ray
// from its middle against the exact surface.

#include "Boundary.h"
#include "flat/LineDrawing.h"

namespace kavento::koerper {

using drawing::LineDrawing;
using drawing::Point2;

// A parallel projection onto a picture: a point lies scale * dot(right, p) pixels right of
// `origin` and scale * dot(up, p) pixels above it (pixel rows grow downwards). The sight ray
// runs along cross(right, up), towards the viewer; right and up need not be perpendicular, so
// the oblique Frontalriss is one of them.
struct Projection {
    Vec3 right{1, 0, 0};
    Vec3 up{0, 0, 1};
    double scale = 1;
    Point2 origin;
    [[nodiscard]] Point2 toPixels(const Vec3& p) const {
        return {origin.x + scale * drawing::dot(right, p), origin.y - scale * drawing::dot(up, p)};
    }
    [[nodiscard]] Vec3 towardsViewer() const { return drawing::cross(right, up); }
    friend bool operator==(const Projection&, const Projection&) = default;
};

// The projection of a picture's view, as the pictures themselves are drawn.
[[nodiscard]] Projection pictureProjection(const drawing::ViewProjection& view);

// The body's lines in the projection, before the canonical step: straight pieces, and the
// circles as polylines (as straight pieces where one is seen edge-on).
[[nodiscard]] LineDrawing bodyLines(const Boundary& body, const Projection& projection);

// The same, in the canonical form the pictures are drawn from.
[[nodiscard]] LineDrawing canonicalLines(const Boundary& body, const Projection& projection);

} // namespace kavento::koerper
