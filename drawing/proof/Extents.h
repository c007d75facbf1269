// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What holds for every solid, curved or not, and its exact parallel views: any two views that look
// along different directions both show one direction of space (Aufriss and Grundriss the x,
// Aufriss and Kreuzriss the z, Grundriss and Kreuzriss the y, the Frontalriss with each of them
// the one its shear shares), and both reach exactly as far along it as the solid does. Every drawn
// line lies in the solid's shadow, and the shadow's outline is drawn, so a view's drawn lines
// reach the shadow's extreme points. Two views whose lines reach differently far along their
// common direction are drawn by no solid. See drawing/README.md (Extents every solid shares).

#include "proof/Drawings.h"

#include <optional>
#include <vector>

namespace kavento::drawing::proof {

// Two views differ by more than this many pixels of either before a clash counts: it is far
// above the 1/256 px of snapping and the 1/1000 px by which a sampled curve may fall short of the
// exact one, and below the 10 px of one model unit at every catalogue's scale.
constexpr double kExtentSlack = 1.5;

// How the marked view's lines fail the other view along their common direction.
enum class ExtentClashKind {
    ReachesFurther, // the marked line lies beyond where the other view ends
    EndsShort,      // the other view reaches beyond the marked line
    Width,          // a view shifted by a whole-pixel centring: its width across its picture differs
    Height,         // its height differs
    Slanted,        // its extent along a slanted direction of its picture differs
};

// A line the clash marks: a straight line of the view, or a piece of one of its curves.
struct ExtentLine {
    Segment segment;
    bool dashed = false;
};

struct ExtentClash {
    const ViewDrawing* drawing = nullptr; // the view whose lines are marked
    const ViewDrawing* other = nullptr;   // the view they do not fit
    ExtentClashKind kind = ExtentClashKind::ReachesFurther;
    std::vector<ExtentLine> lines; // in the pixels of `drawing->lines` (a Frontalriss before centring)
};

// The clashes of the two views, each told in the first view's lines; none when they fit each other
// along their common direction or look along one direction.
[[nodiscard]] std::vector<ExtentClash> extentClashes(const ViewDrawing& marked, const ViewDrawing& other);

} // namespace kavento::drawing::proof
