// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/ViewGeometry.h"

#include <stdexcept>

namespace kavento::drawing {

// Maps model points to picture pixels and back for each view, and tells which pixels belong to a
// view's field. drawingPlane() holds the axes in model units, and toPixels(), linear() and
// offset() add scale and anchor to it. towardsViewer() and atPixel() spell out their own cases, so
// a change to a view's axes has to be made in all three places.
DrawingPlane ViewProjection::drawingPlane() const {
    switch (view) {
    case ViewKind::Aufriss: // from the front: (x, z)
        return {{1, 0, 0}, {0, 0, 1}, 0, 0};
    case ViewKind::Grundriss: // from above: (x, y), the back on the anchor row, the front below it
        return {{1, 0, 0}, {0, 1, 0}, 0, -depth};
    case ViewKind::Kreuzriss: // from the left: (-y, z), the back in the anchor column
        return {{0, -1, 0}, {0, 0, 1}, depth, 0};
    case ViewKind::Frontalriss:
        break;
    }
    // (x + lean k y, z + k y): the front keeps its true shape, depth leans up and sideways.
    return {{1, kObliqueLean * kDepthStep, 0}, {0, kDepthStep, 1}, 0, 0};
}

Point2 ViewProjection::toPixels(const Vec3& model) const {
    const Point2 p = drawingPlane().at(model);
    return {anchorX + scale * p.x, anchorY - scale * p.y};
}

Vec3 ViewProjection::towardsViewer() const {
    switch (view) {
    case ViewKind::Aufriss:
        return {0, -1, 0};
    case ViewKind::Grundriss:
        return {0, 0, 1};
    case ViewKind::Kreuzriss:
        return {-1, 0, 0};
    case ViewKind::Frontalriss:
        break;
    }
    // Perpendicular to the rows of the drawing plane: (1, lean k, 0) and (0, k, 1).
    return {kObliqueLean * kDepthStep, -1, kDepthStep};
}

// The up row is negated because pixel rows count downwards. Together with offset() this must give
// the same pixel as toPixels().
std::array<std::array<double, 3>, 2> ViewProjection::linear() const {
    const DrawingPlane plane = drawingPlane();
    return {{{scale * plane.right.x, scale * plane.right.y, scale * plane.right.z},
             {-scale * plane.up.x, -scale * plane.up.y, -scale * plane.up.z}}};
}

// With depth 10 and scale 4 the Grundriss has upAtOrigin -10, so the origin, a front point, lies
// at anchorY + 40.
Point2 ViewProjection::offset() const {
    const DrawingPlane plane = drawingPlane();
    return {anchorX + scale * plane.rightAtOrigin, anchorY - scale * plane.upAtOrigin};
}

// Undoes toPixels() for points on the view's base plane; scale must not be zero.
Vec3 ViewProjection::atPixel(double px, double py) const {
    const double u = (px - anchorX) / scale;
    const double v = (anchorY - py) / scale;
    switch (view) {
    case ViewKind::Aufriss:
    case ViewKind::Frontalriss:
        return {u, 0, v};
    case ViewKind::Grundriss:
        // The quotient is -v, so this is depth + v: on the anchor row y is depth, and it falls
        // towards the front.
        return {u, depth - (py - anchorY) / scale, 0};
    case ViewKind::Kreuzriss:
        return {0, depth - u, v};
    }
    // drawingPlane() treats a value outside its cases as the Frontalriss; here it throws.
    throw std::logic_error("unknown view");
}

ViewProjection viewProjection(const Catalogue& catalogue, ViewKind view, double anchorX, double anchorY) {
    return {view, double(catalogue.scale), anchorX, anchorY, catalogue.depth};
}

Vec3 whereCoordinate(const Vec3& point, const Vec3& direction, int axis, double value) {
    const auto coordinate = [axis](const Vec3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    // t may be negative: from y = 0 along (0, -1, 0), the value 5 gives t = -5, away from the
    // viewer.
    const double t = (value - coordinate(point)) / coordinate(direction);
    return {point.x + t * direction.x, point.y + t * direction.y, point.z + t * direction.z};
}

// The comparisons are strict, so pixels on an axis row or column belong to no field.
bool inViewField(FrameKind frame, ViewKind view, int x, int y) {
    if (frame == FrameKind::ThreeView) {
        switch (view) {
        case ViewKind::Aufriss:
            return x < kThreeViewAxisColumn && y < kThreeViewAxisRow;
        case ViewKind::Kreuzriss:
            return x > kThreeViewAxisColumn && y < kThreeViewAxisRow;
        case ViewKind::Grundriss:
            return x < kThreeViewAxisColumn && y > kThreeViewAxisRow;
        case ViewKind::Frontalriss:
            break;
        }
        return false;
    }
    if (frame == FrameKind::TwoView) {
        // The Kreuzriss and the Frontalriss have no field in this frame and get false.
        return view == ViewKind::Aufriss ? y < kTwoViewAxisRow
                                         : view == ViewKind::Grundriss && y > kTwoViewAxisRow;
    }
    return true;
}

} // namespace kavento::drawing
