// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A task as the proof reads it: a task offers candidates, and a pupil who knows a solid whose
// given views are the task's given pictures and whose asked view is a wrong candidate has a
// right answer that the task calls wrong.

#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kavento::drawing::proof {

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

// A choice of the pupil: one option per selector, by index. What it makes the solid draw: the
// given pictures and the chosen ones; named "G01/A01 + imgS02 (falsch)".
struct Choice {
    std::vector<TargetPicture> pictures;
    bool allRight = true;
    std::string name;
};

[[nodiscard]] Choice choiceOf(const Task& task, const std::vector<std::size_t>& options);

// Every choice of the task, the last selector's option turning fastest.
void forEachChoice(const Task& task, const std::function<void(const std::vector<std::size_t>&)>& visit);

} // namespace kavento::drawing::proof
