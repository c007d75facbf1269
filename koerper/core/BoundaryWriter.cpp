// SPDX-License-Identifier: GPL-3.0-or-later
#include "Boundary.h"
#include "BoundaryWords.h"

#include <algorithm>
#include <charconv>

namespace kavento::koerper {
namespace {

using text::kMagic;

// The shortest text that reads back to the same double.
std::string number(double v) {
    // Negative zero also compares equal to 0, so it is written as "0" and not as the "-0" that
    // to_chars would give; the two still compare equal after reading.
    if (v == 0) {
        return "0";
    }
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 32 always suffice and the error code can go unread.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)error;
    // to_chars writes no terminating zero, so the string is built from both ends.
    return std::string(buffer, end);
}

void put(std::string& out, const Vec3& v) {
    out += number(v.x) + ' ' + number(v.y) + ' ' + number(v.z);
}

} // namespace

// Walking kRisse and not the pictures gives the fixed order and lists a view once, however many
// pictures or layers show it.
std::vector<Riss> catalogueViews(const drawing::Catalogue& catalogue) {
    std::vector<Riss> views;
    for (const Riss view : kRisse) {
        const bool shown =
            std::any_of(catalogue.pictures.begin(), catalogue.pictures.end(), [&](const auto& p) {
                return p.view == view || std::any_of(p.layers.begin(), p.layers.end(),
                                                     [&](const auto& l) { return l.view == view; });
            });
        if (shown) {
            views.push_back(view);
        }
    }
    return views;
}

std::string writeBoundaries(const BoundarySet& set) {
    std::string out(kMagic);
    out += "\nprogram " + set.program + "\nsheet " + set.sheet + "\nscale " + std::to_string(set.scale) +
           "\nspace " + number(set.width) + ' ' + number(set.depth) + ' ' + number(set.height) + "\nviews";
    for (const Riss view : set.views) {
        out += ' ';
        out += namen(view).wort;
    }
    out += '\n';
    for (const Boundary& b : set.bodies) {
        out += "body " + std::to_string(b.body) + '\n';
        if (!b.gives.empty()) {
            out += "g";
            // The map iterates by prefix, so equal sets give equal text. Here `number` is the
            // map's value and hides the function of that name.
            for (const auto& [prefix, number] : b.gives) {
                out += ' ' + prefix + ' ' + std::to_string(number);
            }
            out += '\n';
        }
        for (const Vec3& v : b.vertices) {
            out += "v ";
            put(out, v);
            out += '\n';
        }
        // Loops follow their face's line in stored order, which must hold: the first is the outer
        // boundary, the others are holes.
        for (const Face& f : b.faces) {
            out += "f ";
            put(out, f.normal);
            out += ' ' + number(f.offset) + '\n';
            for (const Loop& l : f.loops) {
                if (l.circle) {
                    out += "c ";
                    put(out, l.centre);
                    out += ' ' + number(l.radius) + '\n';
                } else {
                    out += 'l';
                    // Indices count from 0 within this body's own "v" lines.
                    for (const int i : l.corners) {
                        out += ' ' + std::to_string(i);
                    }
                    out += '\n';
                }
            }
        }
        for (const auto& e : b.edges) {
            out += "e " + std::to_string(e[0]) + ' ' + std::to_string(e[1]) + '\n';
        }
        for (const Circle& c : b.circles) {
            out += "k ";
            put(out, c.centre);
            out += ' ' + number(c.radius) + '\n';
        }
        // A bore of radius 2.5 and height 10 at the origin becomes "z 0 0 0 2.5 10 hole".
        for (const Cylinder& z : b.cylinders) {
            out += "z ";
            put(out, z.base);
            out += ' ' + number(z.radius) + ' ' + number(z.height) + (z.hole ? " hole\n" : " solid\n");
        }
        out += "end\n";
    }
    return out;
}

} // namespace kavento::koerper
