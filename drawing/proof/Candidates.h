// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Candidate vertices and edges of every polyhedral solid that draws a set of views (after
// Wesley and Markowsky): a vertex of such a solid projects onto a junction of every view (a
// line's end or a crossing of two lines), and its edges project onto drawn lines.
//
// Arithmetic is in doubles, but every test errs towards keeping a candidate (points within
// kSamePoint pixel count as one, above the 0.02 px by which the canonical step may move a piece
// onto its run's line plus the 1/512 px of snapping), so nothing a solid could use is dropped;
// only "impossible" is a claim, and it stays sound.

#include "flat/LineDrawing.h"
#include "flat/ViewGeometry.h"

#include <array>
#include <utility>
#include <vector>

namespace kavento::drawing::proof {

using Pixel = std::array<double, 2>;

// Points within this many pixels count as one (see above).
constexpr double kSamePoint = 1.0 / 32;
// The canonical step drops leftovers of lines shorter than this (pixels).
constexpr double kShortestDrawn = 0.75;

using Segment = std::pair<Pixel, Pixel>;

// A view's drawn lines, and their junctions: the ends of the lines and the points where two
// lines cross, each once.
struct Lines {
    std::vector<Segment> segments;
    std::vector<Segment> visible; // the segments drawn as visible lines
    std::vector<Segment> hidden;  // and those drawn dashed
    std::vector<bool> dashed;     // per segment: drawn dashed
    std::vector<Pixel> junctions;
};

[[nodiscard]] Lines linesOf(const std::vector<Piece>& pieces);

// One view as a combination places it: its lines, its projection and a whole-pixel shift of the
// solid's drawing onto them.
struct PlacedView {
    const Lines* lines = nullptr;
    const ViewProjection* projection = nullptr;
    Pixel shift{0, 0};

    [[nodiscard]] Pixel toPixels(const Vec3& p) const {
        const Point2 q = projection->toPixels(p);
        return {q.x + shift[0], q.y + shift[1]};
    }
};

// Points of space whose projections are junctions of both views (the views must look along
// different directions).
[[nodiscard]] std::vector<Vec3> joinedVertices(const PlacedView& a, const PlacedView& b);

// Keeps the points whose projection is a junction of the view.
void keepOnJunctions(std::vector<Vec3>& points, const PlacedView& view);

// Whether the segment p-q may be an edge as far as the view tells: its projection is a point, or
// lies on the view's lines but for gaps the canonical step could have dropped.
[[nodiscard]] bool mayBeEdge(const Vec3& p, const Vec3& q, const PlacedView& view);

struct Candidates {
    std::vector<Vec3> vertices;
    std::vector<std::pair<int, int>> edges;
};

// Every pair of vertices that may be an edge in every view.
[[nodiscard]] Candidates candidateEdges(std::vector<Vec3> vertices, const std::vector<PlacedView>& views);

// Keeps the edges whose ends are junctions of the view.
void keepEdgesAtJunctions(Candidates& candidates, const PlacedView& view);

// Keeps the edges that may be an edge in the view too.
void keepEdgesIn(Candidates& candidates, const PlacedView& view);

// A box the solid lies in.
struct Box {
    Vec3 low;
    Vec3 high;
};

[[nodiscard]] Box boundingBox(const std::vector<Vec3>& points);

// Keeps the edges that, where nothing of the solid can lie between them and the viewer, lie on
// visible lines. An edge on a side of the box that faces the viewer is such an edge: a ray
// leaving a convex box never meets it again.
void keepVisibleWhereCertain(Candidates& candidates, const PlacedView& view, const Box& box);

// Drops, until nothing changes, every vertex whose edges do not leave it in three directions
// that span space (a solid's vertex has such edges, else its faces would be one plane), and the
// edges at dropped vertices.
void prune(Candidates& candidates);

// Whether every line of the view lies on the projections of the candidate edges.
[[nodiscard]] bool linesCovered(const Candidates& candidates, const PlacedView& view);

// The lines of the view (indices into its segments) that the projections of the candidate edges
// leave uncovered somewhere.
[[nodiscard]] std::vector<std::size_t> uncoveredLines(const Candidates& candidates, const PlacedView& view);

// The lines of a centred view (indices into its segments) that the projections of the candidate
// edges leave uncovered at every whole-pixel shift of the solid's drawing onto them: each one
// alone is drawn by no solid the candidates come from, wherever its drawing is placed.
[[nodiscard]] std::vector<std::size_t> uncoveredAtEveryShift(const Candidates& candidates, const Lines& lines,
                                                             const ViewProjection& projection);

} // namespace kavento::drawing::proof
