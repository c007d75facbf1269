// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rendering a whole catalogue: every picture of every body and of the candidate lists, each
// drawn through a Model and linted for readability. Names no Open CASCADE type.

#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"

#include <array>
#include <string>
#include <vector>

namespace kavento::drawing {

// A picture of a catalogue: which body, which picture line, and its name.
struct RenderedPicture {
    const PictureSpec* spec = nullptr;
    int body = 0;      // the body it belongs to; 0 for a picture of a candidate list
    int candidate = 0; // its number in a candidate list, else 0
    std::string name;
    Bitmap bitmap;
    std::string note; // what a candidate shows: "K3 spx" is body 3 mirrored along x, T a decoy
    int sameAs = 0;   // a picture of a numbered set another body gave first: that body, else 0
    std::array<Bitmap, kScales.size()> scaled{}; // the picture at every screen scale (kScales)
    // What the readability lint finds, each as "file:line: body, picture: what at (x, y)".
    std::vector<std::string> findings;
};

// Every picture of every body, body by body in the order of the catalogue's pictures, then the
// pictures of the candidate lists in their order. A numbered picture that several bodies give
// appears for each of them (sameAs names the first); bodies that draw it differently are a
// CatalogueError naming the picture and both bodies. Every picture is linted for readability.
[[nodiscard]] std::vector<RenderedPicture> renderCatalogue(const Catalogue& catalogue);

} // namespace kavento::drawing
