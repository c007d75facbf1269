// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a view maps the model onto a picture, written once: whatever projects a point or casts a
// sight ray does it through this header. It names neither Qt nor Open CASCADE, so plain C++
// (and the exact reconstruction) can use it.

#include "catalogue/Catalogue.h"
#include "flat/LineDrawing.h"

#include <array>
#include <cmath>

namespace kavento::drawing {

// A point or direction in model units: x to the right, y from the front (0) to the back, z up.
struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

[[nodiscard]] constexpr double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
[[nodiscard]] constexpr Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[nodiscard]] constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The point t steps of d away from p.
[[nodiscard]] constexpr Vec3 plus(const Vec3& p, const Vec3& d, double t) {
    return {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
}

// The depth axis of the Frontalriss: drawn at 45 degrees, shortened to one half, leaning to
// the upper left (a point further back lies further up and further left). The whole suite
// draws it this way.
constexpr double kObliqueShortening = 0.5;
constexpr double kObliqueLean = -1.0; // -1: the depth axis leans left, +1 it would lean right
// One unit of depth moves a point this far up in the Frontalriss (and as far sideways).
inline const double kDepthStep = kObliqueShortening * std::sqrt(0.5);

// The same projection in model units, before scale and anchor: a point lies `right` to the
// right and `up` above the picture's origin (y up, unlike pixels).
struct DrawingPlane {
    Vec3 right;
    Vec3 up;
    double rightAtOrigin = 0;
    double upAtOrigin = 0;
    [[nodiscard]] Point2 at(const Vec3& model) const {
        return {dot(right, model) + rightAtOrigin, dot(up, model) + upAtOrigin};
    }
};

// The parallel projection of one view onto a picture: pixel = linear(model) + offset. The
// Grundriss and the Kreuzriss place the back of the space (y = depth) on their anchor.
struct ViewProjection {
    Riss view = Riss::Aufriss;
    double scale = 1;   // pixels per model unit
    double anchorX = 0; // as a picture line gives them
    double anchorY = 0;
    double depth = 0; // of the catalogue's space

    [[nodiscard]] DrawingPlane drawingPlane() const;
    // Picture pixels, y down; model vertices land on pixel centres for whole anchors.
    [[nodiscard]] Point2 toPixels(const Vec3& model) const;
    // Direction of the sight ray, from the body to the eye; not of unit length (the Frontalriss's
    // is (lean k, -1, k) with k = kDepthStep). A point moved along it keeps its pixel.
    [[nodiscard]] Vec3 towardsViewer() const;
    // Rows: d(px)/d(x, y, z) and d(py)/d(x, y, z).
    [[nodiscard]] std::array<std::array<double, 3>, 2> linear() const;
    // The pixel of the model's origin.
    [[nodiscard]] Point2 offset() const;
    // False only for the Frontalriss, the one view whose rays are not along an axis.
    [[nodiscard]] bool orthographic() const { return view != Riss::Frontalriss; }
    // The model point drawn at the pixel on the coordinate plane through the origin that the
    // view's rays cross: y = 0 for the Aufriss and the Frontalriss, z = 0 for the Grundriss, x = 0
    // for the Kreuzriss. Every point drawn there lies on atPixel(pixel) + t * towardsViewer().
    [[nodiscard]] Vec3 atPixel(double px, double py) const;
};

// The projection of a view of the catalogue's pictures, anchored as a picture line or a
// composite's layer gives it.
[[nodiscard]] ViewProjection viewProjection(const Catalogue& catalogue, Riss view, double anchorX,
                                            double anchorY);

// The point on the line through `point` along `direction` where coordinate `axis` (0 x, 1 y, 2 z)
// equals `value`; the direction must not lie in that coordinate's plane.
[[nodiscard]] Vec3 whereCoordinate(const Vec3& point, const Vec3& direction, int axis, double value);

// The composite frames (290 x 290) and the fields their axes leave for each view: the two-view
// frame's axis row parts the Aufriss (above) from the Grundriss (below); the three-view frame's
// row and column leave the Aufriss upper left, the Kreuzriss upper right, the Grundriss lower left.
constexpr int kCompositeFrameSize = 290;
constexpr int kTwoViewAxisRow = 143;
constexpr int kThreeViewAxisRow = 174;
constexpr int kThreeViewAxisColumn = 145;

// Does pixel (x, y) of a picture with this frame belong to the view's field? Pictures without a
// composite frame are one field.
[[nodiscard]] bool inViewField(FrameKind frame, Riss view, int x, int y);

} // namespace kavento::drawing
