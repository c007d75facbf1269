// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Visibility the views prove. Material: where a ray of one orthographic view meets the solid (its picture
// point lies in a region next to the outside across a single line) and can cross the solid's
// boundary at two points only (the planes that may hold faces), the solid fills the ray between
// them. A visible line whose every possible edge has such material in front of it is drawn
// where the solid would hide it.

#include "proof/Candidates.h"
#include "proof/Faces.h"

#include <string>
#include <vector>

namespace kavento::drawing::proof {

// A drawn line a visibility step excludes: its index in the view's segments, and the picture
// point where the step fails first.
struct FailedAt {
    std::size_t segment = 0;
    Pixel at{0, 0};
};

// The visible lines of `view` that no candidate edge can show, in the order of its segments.
// `others` are the orthographic views whose rays may prove material.
[[nodiscard]] std::vector<FailedAt>
hiddenVisibleLines(const Candidates& candidates, const std::vector<FacePlane>& planes, const PlacedView& view,
                   const std::vector<PlacedView>& others, const Box& box, double tolerance);

// The dashed lines of `view` whose every possible edge is certainly visible. An edge point sees
// the viewer when its ray crosses no plane that may hold a face beyond the planes through the
// point itself: the solid lies in the box, so a ray entering it would have to leave it again
// through a face.
[[nodiscard]] std::vector<FailedAt> visibleHiddenLines(const Candidates& candidates,
                                                       const std::vector<FacePlane>& planes,
                                                       const PlacedView& view, double tolerance);

// A picture point as the proof names it ("x, y", rounded).
[[nodiscard]] std::string named(const Pixel& point);

} // namespace kavento::drawing::proof
