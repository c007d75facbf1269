// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exact line drawings behind a task's pictures: every picture is drawn from a body (or a
// decoy, mirrored or with its hidden lines changed), so the proof reads the body's canonical
// view instead of the pixels.

#include "catalogue/Catalogue.h"
#include "flat/LineDrawing.h"
#include "flat/ViewGeometry.h"
#include "proof/Candidates.h"
#include "proof/Task.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kavento::drawing {
class Model;
}

namespace kavento::drawing::proof {

// One view of a picture: its straight lines in the picture's pixels (a Frontalriss drawn at its
// anchor, before centring) and the projection a solid's points take into them.
struct ViewDrawing {
    std::string picture; // the picture's name
    Riss view = Riss::Aufriss;
    ViewProjection projection;
    Lines lines;
    // The picture draws curves: no polyhedral solid draws it.
    bool curved = false;
    // The curves it draws, each as the points of its sampled polyline (in the pixels of `lines`),
    // and per curve whether it is drawn dashed.
    std::vector<std::vector<Pixel>> curves;
    std::vector<bool> curvesDashed;
    // A centred Frontalriss is moved by whole pixels after drawing, so a solid drawing it may
    // stand anywhere a whole-pixel shift away from the body that gave it.
    bool shiftable = false;
    // Where the picture shows the lines: a centred Frontalriss's whole-pixel centring, else 0, 0.
    Pixel shown{0, 0};
};

// The bodies of one catalogue as solids, built once each.
class Drawings {
public:
    explicit Drawings(const Catalogue& catalogue);
    ~Drawings();
    // The views of a picture (one, or several for a composite).
    [[nodiscard]] const std::vector<ViewDrawing>& of(const TargetPicture& picture);
    // The lines the picture shows, in its pixels less its anchor, so that the candidates of one
    // selector, each at its own place over one frame, compare as the pupil sees them.
    [[nodiscard]] LineDrawing shown(const TargetPicture& picture);

private:
    const Model& model(bool decoy, int body, Mirror mirror);
    [[nodiscard]] CandidateSource sourceOf(const TargetPicture& picture) const;

    const Catalogue& catalogue_;
    std::map<std::tuple<bool, int, Mirror>, std::unique_ptr<Model>> models_;
    std::map<std::pair<const PictureSpec*, int>, std::vector<ViewDrawing>> drawings_;
};

} // namespace kavento::drawing::proof
