// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exact surface of a body as the generator exports it from the solid its pictures come from:
// corners, planar faces with their boundary loops, straight and circular edges, and upright
// cylinders. Plain data and its text form; it names neither Qt nor Open CASCADE, so the desktop,
// the browser build and the tests read it alike.

#include "catalogue/Catalogue.h"
#include "flat/ViewGeometry.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kavento::koerper {

using drawing::Vec3;

// One boundary loop of a face: a polygon through corners, or a horizontal circle.
struct Loop {
    std::vector<int> corners; // indices into Boundary::vertices, in order around the loop
    bool circle = false;
    Vec3 centre;
    double radius = 0;
    friend bool operator==(const Loop&, const Loop&) = default;
};

// A planar face: the points p with dot(normal, p) == offset inside its first loop and outside
// the others. The normal points out of the body and has unit length.
struct Face {
    Vec3 normal;
    double offset = 0;
    std::vector<Loop> loops;
    friend bool operator==(const Face&, const Face&) = default;
};

// A whole horizontal circle edge.
struct Circle {
    Vec3 centre;
    double radius = 0;
    friend bool operator==(const Circle&, const Circle&) = default;
};

// An upright cylindrical face around the vertical through `base`, from base.z up by `height`;
// `hole`: the body lies outside it (a bore), else inside.
struct Cylinder {
    Vec3 base;
    double radius = 0;
    double height = 0;
    bool hole = false;
    friend bool operator==(const Cylinder&, const Cylinder&) = default;
};

struct Boundary {
    int body = 0;
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<std::array<int, 2>> edges; // straight edges between two vertices
    std::vector<Circle> circles;
    std::vector<Cylinder> cylinders;
    // The pictures of numbered sets the body gives: set prefix to number ("imgS" 33).
    std::map<std::string, int> gives;
    // The middle of the body's bounding box and half its diagonal, in model units.
    [[nodiscard]] Vec3 middle() const;
    [[nodiscard]] double reach() const;
    friend bool operator==(const Boundary&, const Boundary&) = default;
};

// The bodies of one catalogue with what their pictures need: the scale, the space, and the views
// the catalogue's pictures show (in the order Grundriss, Aufriss, Kreuzriss, Frontalriss).
struct BoundarySet {
    std::string program;
    std::string sheet;
    int scale = 1;
    double width = 0;
    double depth = 0;
    double height = 0;
    std::vector<Riss> views;
    std::vector<Boundary> bodies;
    // The body of that number; an std::out_of_range if the set has none.
    [[nodiscard]] const Boundary& body(int number) const;
    // The first body that gives every one of these pictures of numbered sets, or none.
    [[nodiscard]] const Boundary* giving(const std::map<std::string, int>& pictures) const;
    friend bool operator==(const BoundarySet&, const BoundarySet&) = default;
};

// The same views in the order Grundriss, Aufriss, Kreuzriss, Frontalriss, each once.
[[nodiscard]] std::vector<Riss> inViewOrder(const std::vector<Riss>& views);

// The views a catalogue's pictures show, in the order above.
[[nodiscard]] std::vector<Riss> catalogueViews(const drawing::Catalogue& catalogue);

// The catalogue whose bodies a view-selection window shows: Kavento1's by the chosen difficulty,
// the other windows' by the last letter of their class name (L easy, S hard).
[[nodiscard]] std::string selectionSheet(const std::string& program, const std::string& windowClass,
                                         bool leicht);

// The text form: one statement a line, numbers in the shortest form that reads back exactly.
[[nodiscard]] std::string writeBoundaries(const BoundarySet& set);
// Reads the text form; a malformed text is an std::invalid_argument naming its line.
[[nodiscard]] BoundarySet readBoundaries(std::string_view text);

} // namespace kavento::koerper
