// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readability lint: what a correct projection may still get wrong for a pupil. A face seen
// edge-on or almost so, two lines running a few pixels apart, a dashed line too short to show
// a dash, a drawing pushed into a corner of its picture. Free of Open CASCADE: the solid side
// hands over the faces already projected.

#include "flat/LineDrawing.h"

#include <string>
#include <vector>

namespace kavento::drawing {

// Thresholds in pixels (measured on the catalogues; drawing/README.md says how).
struct ReadabilityLimits {
    // A face narrower than this in the picture reads as a thick or ragged line.
    double narrowestFace = 5.0;
    // Two lines closer than this (centre to centre) merge into one thick line ...
    double closestLines = 4.0;
    // ... when they run that close for longer than this.
    double longestCloseRun = 6.0;
    // The centre of a freely placed drawing may lie this far off the picture's centre.
    double centring = 3.0;
    // A face whose plane lies closer than this to the projection ray of the oblique view
    // (degrees) reads as a line, however wide it draws.
    double edgeOnDegrees = 5.7;
    // Two lines leaving one corner read as one line while they stay this close (centre to
    // centre: neighbouring pixels or one white pixel between) ...
    double cornerSeparation = 2.0;
    // ... for longer than this, measured from the corner.
    double longestCornerRun = 16.0;
    // A dashed line beside a solid one from their corner reads as one ragged line sooner: its
    // dashes fill the gaps of a thick line. The run within cornerSeparation may be this long
    // (measured: 10 px and more read ragged).
    double longestMixedCornerRun = 10.0;
    // A dashed line passing this close to a corner of solid lines it does not end at seems to
    // start from that corner.
    double foreignCorner = 1.0;
    // Two nearly parallel lines closer than this, joined by a third line between them, squeeze a
    // small feature (a notch wall, a chamfer, a groove's end a few units long) into a band the eye
    // reads as one double line. A face turned away narrower than this reads so too.
    double featureBand = 7.0;
    // A corner closer than this to a line that neither ends at it nor passes through it reads
    // as a junction, or the two as one feature (a step, a chamfer line and a notch edge crowded
    // into a few pixels).
    double crowdedCorner = 4.0;
};

// One planar face of a body in a view: its outline in picture pixels and how it faces the
// viewer (the cosine between its outward normal and the direction towards the viewer;
// 0 means seen exactly edge-on, negative means facing away). Its plane's distance towards the
// viewer at a pixel (x, y) is nearX x + nearY y + near0 (model units, larger is nearer), so
// that the part of it no other face covers can be found; meaningless when seen edge-on.
struct ProjectedFace {
    std::vector<Point2> outline;
    double facing = 0;
    double nearX = 0;
    double nearY = 0;
    double near0 = 0;
};

// One straight edge of a body in a view, with its ends in the model, so that two edges which
// only meet in the picture can be told from one edge.
struct ProjectedEdge {
    Point2 a;
    Point2 b;
    double model[2][3] = {};
};

struct ReadabilityFinding {
    std::string what; // German, for the build error
    Point2 where;     // a pixel of the picture where it shows
};

// Faces: faces seen edge-on or nearly so (only in the oblique view, where every face is meant
// to show as an area; in the principal views a face seen edge-on is what the view is about)
// and faces whose visible part (all of a face turned away) is a band narrower than the limit.
[[nodiscard]] std::vector<ReadabilityFinding>
faceFindings(const std::vector<ProjectedFace>& faces, bool oblique, const ReadabilityLimits& limits = {});

// Lines: distinct lines running close, lines leaving one corner side by side, corners crowding
// a line they do not lie on, hidden lines shorter than one dash.
[[nodiscard]] std::vector<ReadabilityFinding> lineFindings(const LineDrawing& drawing,
                                                           const ReadabilityLimits& limits = {});

// Edges that are not one edge of the body but lie on one line in the picture and touch or
// overlap there, so that they read as one edge (the oblique view only: in a principal view the
// front and the back edge of a box lie on one line by design).
[[nodiscard]] std::vector<ReadabilityFinding> joinedEdgeFindings(const std::vector<ProjectedEdge>& edges,
                                                                 const ReadabilityLimits& limits = {});

// The drawing's extent against the picture's centre; none when within the limit.
[[nodiscard]] std::vector<ReadabilityFinding>
centringFindings(const LineDrawing& drawing, int width, int height, const ReadabilityLimits& limits = {});

// The whole-pixel shift that centres the drawing in a picture of this size.
struct PixelShift {
    int x = 0;
    int y = 0;
};
[[nodiscard]] PixelShift centringShift(const LineDrawing& drawing, int width, int height);
[[nodiscard]] LineDrawing shifted(LineDrawing drawing, PixelShift shift);

} // namespace kavento::drawing
