// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solid side of the engine. This header names no Open CASCADE type, so Qt code (the
// generator) may include it; the implementation keeps Open CASCADE to itself.

#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"
#include "flat/Readability.h"
#include "flat/ViewGeometry.h"
#include "koerper/core/Boundary.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kavento::drawing {

// A facet of a body's surface for shaded pictures, in model units.
struct Facet {
    std::array<std::array<double, 3>, 3> corners;
    std::array<double, 3> normal; // outward, unit length
};

// One body of a catalogue as a solid, with its views.
class Model {
public:
    // Builds the body from its steps. A step that fails, a body that is not one solid, or one
    // that does not stand on the ground against the back of its space throws CatalogueError at
    // the line of the body or step. The model refers to both; they must outlive it.
    Model(const Catalogue& catalogue, const Body& body);
    // The body mirrored about the middle of its own extent along one axis, so that it still
    // stands on the ground against the back: the mistakes pupils make with a view.
    Model(const Catalogue& catalogue, const Body& body, Mirror mirror);
    ~Model();
    Model(Model&&) noexcept;
    Model& operator=(Model&&) noexcept;

    // The view of the body in the picture's pixel coordinates, after the canonical step.
    [[nodiscard]] LineDrawing view(const PictureSpec& picture) const;
    // The body's picture of the picture line (its own number, or the number it gives in a
    // numbered set); a body that does not fit is a CatalogueError naming it.
    [[nodiscard]] Bitmap picture(const PictureSpec& picture) const;
    // Picture k of a picture line (its own size and anchor), hidden lines as asked. A composite
    // draws each of its views at its anchor; frames lie beneath.
    [[nodiscard]] LineDrawing view(Riss view, int anchorX, int anchorY,
                                   HiddenLines hidden = HiddenLines::Dashed) const;
    [[nodiscard]] Bitmap picture(const PictureSpec& picture, int k,
                                 HiddenLines hidden = HiddenLines::Dashed) const;
    // The same picture at its designed size and at every screen scale (kScales).
    [[nodiscard]] Renditions renditions(const PictureSpec& picture, int k,
                                        HiddenLines hidden = HiddenLines::Dashed) const;
    // The same picture (at every screen scale only if asked) with what the readability lint finds
    // in it, each finding placed in the picture's pixels and prefixed with the view when the
    // picture is a composite.
    struct CheckedPicture {
        Renditions drawn;
        std::vector<ReadabilityFinding> findings;
    };
    [[nodiscard]] CheckedPicture checkedPicture(const PictureSpec& picture, int k,
                                                HiddenLines hidden = HiddenLines::Dashed, bool scaled = false,
                                                const ReadabilityLimits& limits = {}) const;
    // The lines picture k draws, in its pixels: a composite's views together, a centred
    // Frontalriss moved to the middle as drawn.
    [[nodiscard]] LineDrawing drawnLines(const PictureSpec& picture, int k,
                                         HiddenLines hidden = HiddenLines::Dashed) const;
    // Visibility checked apart from the hidden-line removal: at points along every straight
    // piece the view draws (hidden lines dashed), the view's ray is cast against the solid from
    // each straight edge of the body drawn there. A solid piece whose edges are all covered
    // there, or a dashed one with an edge in sight, is a finding (in the view's pixels, before
    // any centring). Points near a crossing or an end of a line, and lines drawn by no straight
    // edge (the outlines of curved faces), are not checked.
    struct VisibilityCheck {
        std::vector<ReadabilityFinding> findings;
        int points = 0; // points checked
    };
    [[nodiscard]] VisibilityCheck checkVisibility(Riss view, int anchorX, int anchorY) const;
    // The same for the view already drawn with its hidden lines dashed.
    [[nodiscard]] VisibilityCheck checkVisibility(Riss view, int anchorX, int anchorY,
                                                  const LineDrawing& dashed) const;
    // The planar faces and the straight edges of the body in a view, in the picture's pixels.
    [[nodiscard]] std::vector<ProjectedFace> faces(Riss view, int anchorX, int anchorY) const;
    [[nodiscard]] std::vector<ProjectedEdge> edges(Riss view, int anchorX, int anchorY) const;
    // The visible and hidden lines of the oblique view in model units (x right, y up), with
    // the same shortening and lean as the Frontalriss.
    [[nodiscard]] LineDrawing obliqueLines() const;
    // The exact surface: corners, planar faces with their loops, straight and circular edges and
    // upright cylinders (a surface of any other kind, or a face bounded by arcs and lines at
    // once, is a CatalogueError naming the body). Edges between faces that meet smoothly and
    // the seams of cylinders are left out, as the pictures leave them out.
    [[nodiscard]] koerper::Boundary boundary() const;
    // The surface as triangles, for shaded pictures.
    [[nodiscard]] std::vector<Facet> facets() const;
    // Volume in cubic model units.
    [[nodiscard]] double volume() const;

private:
    [[nodiscard]] Renditions draw(const PictureSpec& picture, int k, HiddenLines hidden, bool scaled,
                                  std::vector<ReadabilityFinding>* findings,
                                  const ReadabilityLimits& limits = {}) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kavento::drawing
