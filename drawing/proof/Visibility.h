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

// The first visible line of `view` that no candidate edge can show, as "picture x, y", or empty.
// `others` are the orthographic views whose rays may prove material.
[[nodiscard]] std::string hiddenVisibleLine(const Candidates& candidates,
                                            const std::vector<FacePlane>& planes, const PlacedView& view,
                                            const std::vector<PlacedView>& others, const Box& box,
                                            double tolerance);

// The first dashed line of `view` whose every possible edge is certainly visible, or empty. An
// edge point sees the viewer when its ray crosses no plane that may hold a face beyond the planes
// through the point itself: the solid lies in the box, so a ray entering it would have to leave
// it again through a face.
[[nodiscard]] std::string visibleHiddenLine(const Candidates& candidates,
                                            const std::vector<FacePlane>& planes, const PlacedView& view,
                                            double tolerance);

} // namespace kavento::drawing::proof
