// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parallel projection of one view as an affine map from model units to a picture's pixels,
// pixels = linear · p + offset. A local stand-in with the interface of the shared view geometry
// (flat/ViewGeometry.h); the proof reads no projection of its own elsewhere.

#include "catalogue/Catalogue.h"

#include <array>

namespace kavento::drawing::proof {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

class ViewProjection {
public:
    using Linear = std::array<std::array<double, 3>, 2>;
    ViewProjection(const Linear& linear, std::array<double, 2> offset, bool orthographic, Vec3 towardsViewer)
        : linear_(linear), offset_(offset), orthographic_(orthographic), towardsViewer_(towardsViewer) {}

    [[nodiscard]] std::array<double, 2> toPixels(const Vec3& p) const {
        return {linear_[0][0] * p.x + linear_[0][1] * p.y + linear_[0][2] * p.z + offset_[0],
                linear_[1][0] * p.x + linear_[1][1] * p.y + linear_[1][2] * p.z + offset_[1]};
    }
    [[nodiscard]] const Linear& linear() const { return linear_; }
    [[nodiscard]] std::array<double, 2> offset() const { return offset_; }
    [[nodiscard]] bool orthographic() const { return orthographic_; }
    // The direction of sight, from the solid towards the viewer.
    [[nodiscard]] Vec3 towardsViewer() const { return towardsViewer_; }

private:
    Linear linear_;
    std::array<double, 2> offset_;
    bool orthographic_;
    Vec3 towardsViewer_;
};

[[nodiscard]] ViewProjection viewProjection(const Catalogue& catalogue, ViewKind view, int anchorX,
                                            int anchorY);

} // namespace kavento::drawing::proof
