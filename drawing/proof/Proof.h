// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The proof that a task has one right answer among all polyhedral solids: for every choice of
// the pupil that is not all right, no polyhedral solid draws the given pictures and the chosen
// ones. See drawing/README.md (One right answer among all polyhedral solids) for what it covers.

#include "proof/Drawings.h"
#include "proof/Task.h"

#include <map>
#include <string>
#include <vector>

namespace kavento::drawing::proof {

// Why a drawn line excludes a set of pictures.
enum class Reason {
    NoEdge,      // no candidate edge (a pair of junctions every view allows) covers it
    NoSolidEdge, // candidate edges cover it, but none survives the vertex, face and certain-visibility steps
    Hidden,      // drawn visible, but every edge drawn there has material in front of it
    Unhideable,  // drawn dashed, but every edge drawn there sees the viewer
    TooWide,     // an outermost line of a centred picture whose width no solid's drawing has
    TooHigh,     // the same for its height
};

// One line of one view that a step of the proof cannot explain.
struct FailedLine {
    const ViewDrawing* drawing = nullptr;
    std::size_t segment = 0; // in drawing->lines.segments
    Reason reason = Reason::NoEdge;
};

// What the proof says of one set of pictures a solid should draw.
struct Finding {
    bool impossible = false; // proven: no polyhedral solid draws them all
    bool curved = false;     // impossible because a picture draws curves (so no polyhedron does)
    std::string reason;      // why, or what is left open
    // Of an impossible set without curves: for every placement of the centred pictures the proof
    // tried, the lines that fail it (each one alone excludes that placement).
    std::vector<std::vector<FailedLine>> refutations;
    // Or: a centred picture whose width (axis 0) or height (axis 1) is no distance between the
    // projections of two candidate vertices, so no placement of a solid's drawing fills it; then
    // `refutations` holds, if any, the one list of its lines that the candidate edges cover at no
    // whole-pixel shift at all (each one alone excludes every placement).
    struct Extent {
        const ViewDrawing* drawing = nullptr;
        int axis = 0;
    } extent;
};

struct TaskVerdict {
    std::string task;
    int choices = 0;               // choices of the pupil that are not all right
    int curved = 0;                // of them, excluded only because a picture draws curves
    std::vector<std::string> open; // the choices no step could exclude, with what is left
    // The right choice excluded: a body draws it, so a step of the proof is wrong. Every task
    // checks its right choice too, as a guard on the proof itself.
    std::string rightExcluded;
    [[nodiscard]] bool unique() const { return open.empty() && rightExcluded.empty(); }
};

class Prover {
public:
    explicit Prover(const Catalogue& catalogue);

    // Whether some polyhedral solid may draw every one of the pictures.
    [[nodiscard]] Finding check(const std::vector<TargetPicture>& pictures);
    [[nodiscard]] TaskVerdict prove(const Task& task);
    // The views of a picture as the proof reads them.
    [[nodiscard]] const std::vector<ViewDrawing>& views(const TargetPicture& picture) {
        return drawings_.of(picture);
    }
    // The lines of the centred pictures that the edges the orthographic pictures allow cover at
    // no whole-pixel shift: each one alone makes the pictures impossible, so a solid's own views
    // have none. Nothing when a picture draws curves or fewer than two are orthographic.
    [[nodiscard]] std::vector<FailedLine> uncoveredWherever(const std::vector<TargetPicture>& pictures);

private:
    const Candidates& candidatesOf(const std::vector<const ViewDrawing*>& orthographic);
    const std::vector<std::size_t>& nowhereCovered(const std::vector<const ViewDrawing*>& orthographic,
                                                   const ViewDrawing& centred);

    Drawings drawings_;
    double planeTolerance_; // model units: kSamePoint pixels
    // Vertices and edges the orthographic views of a choice allow, by those views.
    std::map<std::vector<const ViewDrawing*>, Candidates> orthographic_;
    // Of a centred view beside those orthographic views: its lines no shift lets their edges cover.
    std::map<std::pair<std::vector<const ViewDrawing*>, const ViewDrawing*>, std::vector<std::size_t>>
        nowhere_;
};

// "eindeutig", or "unentschieden" with the open choices, one per line.
[[nodiscard]] std::string describe(const TaskVerdict& verdict);

} // namespace kavento::drawing::proof
