// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search for second solutions: a task offers candidates, and a pupil who knows a solid whose
// given views are the task's given pictures and whose asked view is a wrong candidate has a
// right answer that the task calls wrong. The search runs over a family of simple solids (a
// block with up to two cuts, see search/Search.h) and renders its survivors through the same
// engine as the catalogues, comparing pictures byte for byte.

#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"

#include <array>
#include <string>
#include <vector>

namespace kavento::drawing::search {

// Picture `number` of a picture line of the task's catalogue, with the pixels a solid must draw.
struct TargetPicture {
    const PictureSpec* spec = nullptr;
    int number = 0;
    std::string name;
    Bitmap bitmap;
    std::array<Bitmap, kScales.size()> scaled{}; // the picture at every screen scale (kScales)
};

// One answer of a selector: one picture, or a pair (the quiz's Grund- and Aufriss pairs).
struct Option {
    std::string name;
    std::vector<TargetPicture> pictures;
    bool right = false;
};

struct Selector {
    std::vector<Option> options;
};

// A task: the pictures it gives and the selectors the pupil answers with. The answer is judged
// right only when every selector stands on a right option.
struct Task {
    std::string name;
    const Catalogue* catalogue = nullptr;
    std::vector<TargetPicture> given;
    std::vector<Selector> selectors;
};

// A solid of the family that fits the given pictures and a wrong option.
struct Hit {
    std::string task;
    std::string candidate; // the wrong options it draws, e.g. "imgA02"
    std::string solid;     // catalogue steps, one per line
};

struct Statistics {
    long long familySize = 0; // members of the family over all blocks the task's pictures allow
    long long examined = 0;   // members checked against the pictures without rendering
    long long rendered = 0;   // members built and rendered through the engine
    long long samples = 0;    // picture points the cheap check compares
};

struct Result {
    std::vector<Hit> hits;
    Statistics statistics;
};

[[nodiscard]] Result searchSecondSolutions(const Task& task);

// One line per hit, as a build error names it.
[[nodiscard]] std::string describe(const Hit& hit);

} // namespace kavento::drawing::search
