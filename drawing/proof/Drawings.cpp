// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Drawings.h"

#include "flat/Readability.h"
#include "solid/Model.h"

#include <algorithm>
#include <stdexcept>

namespace kavento::drawing::proof {

Drawings::Drawings(const Catalogue& catalogue) : catalogue_(catalogue) {}
// Defined here, where Model is a complete type: the header only forward-declares it, and
// destroying the unique_ptrs in models_ needs the full definition.
Drawings::~Drawings() = default;

// Builds the solid on first request and keeps it in models_. The returned reference survives later
// calls, since the map owns each Model through a pointer and drops none.
const Model& Drawings::model(bool decoy, int body, Mirror mirror) {
    auto& slot = models_[{decoy, body, mirror}];
    if (!slot) {
        const Body& b = decoy ? catalogue_.decoy(body) : catalogue_.body(body);
        slot = std::make_unique<Model>(catalogue_, b, mirror);
    }
    return *slot;
}

// A picture's number is read in one of three ways: as a key into the spec's own sources, as a
// number that numberOf gives for some body, or directly as the body's number.
CandidateSource Drawings::sourceOf(const TargetPicture& picture) const {
    const PictureSpec& spec = *picture.spec;
    const int k = picture.number;
    CandidateSource source;
    if (spec.count > 0) {
        source = spec.sources.at(k);
    } else if (spec.numbered > 0) {
        const auto body =
            std::ranges::find_if(catalogue_.bodies, [&](const Body& b) { return spec.numberOf(b) == k; });
        if (body == catalogue_.bodies.end()) {
            throw std::runtime_error(picture.name + ": no body gives it");
        }
        source.body = body->number;
    } else {
        source.body = k;
    }
    return source;
}

LineDrawing Drawings::shown(const TargetPicture& picture) {
    const CandidateSource source = sourceOf(picture);
    LineDrawing lines = model(source.decoy, source.body, source.mirror)
                            .drawnLines(*picture.spec, picture.number, source.hidden);
    const PictureBox box = picture.spec->box(picture.number);
    // With the anchor at (100, 50), a point at (130, 70) becomes (30, 20).
    const auto move = [&](Point2& p) {
        p.x -= box.anchorX;
        p.y -= box.anchorY;
    };
    for (Piece& p : lines.pieces) {
        move(p.a);
        move(p.b);
    }
    for (Polyline& c : lines.curves) {
        std::ranges::for_each(c.points, move);
    }
    return lines;
}

const std::vector<ViewDrawing>& Drawings::of(const TargetPicture& picture) {
    const PictureSpec& spec = *picture.spec;
    const int k = picture.number;
    // The key holds the spec's address, so a picture finds its cached views only through the same
    // PictureSpec object, not an equal copy.
    auto [it, fresh] = drawings_.try_emplace({&spec, k});
    if (!fresh) {
        return it->second;
    }
    const CandidateSource source = sourceOf(picture);
    const Model& m = model(source.decoy, source.body, source.mirror);
    const PictureBox box = spec.box(k);
    std::vector<Layer> layers = spec.layers;
    // A picture without layers counts as a single layer: the spec's own view at the box's anchor.
    if (layers.empty()) {
        layers.push_back({spec.view, box.anchorX, box.anchorY});
    }
    for (const Layer& layer : layers) {
        LineDrawing lines = m.view(layer.view, layer.anchorX, layer.anchorY, source.hidden);
        // The shift is only recorded, not applied: lines, curves and projection all stay in the
        // pixels before centring and so agree with each other.
        const bool centred = layer.view == Riss::Frontalriss && spec.centred;
        const PixelShift shown = centred ? centringShift(lines, box.width, box.height) : PixelShift{};
        std::vector<std::vector<Pixel>> curves;
        std::vector<bool> curvesDashed;
        for (const Polyline& c : lines.curves) {
            std::vector<Pixel>& points = curves.emplace_back();
            for (const Point2& p : c.points) {
                points.push_back({p.x, p.y});
            }
            curvesDashed.push_back(c.kind == LineKind::Hidden);
        }
        // The values follow the field order of ViewDrawing, so a change of order there must be
        // repeated here.
        it->second.push_back({picture.name,
                              layer.view,
                              viewProjection(catalogue_, layer.view, layer.anchorX, layer.anchorY),
                              linesOf(lines.pieces),
                              !lines.curves.empty(),
                              std::move(curves),
                              std::move(curvesDashed),
                              centred,
                              {double(shown.x), double(shown.y)}});
    }
    return it->second;
}

} // namespace kavento::drawing::proof
