// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Task.h"

namespace kavento::drawing::proof {

// Walks through the choices of a task as rows of one option index per selector, and turns such a
// row into the pictures a solid must then draw.
Choice choiceOf(const Task& task, const std::vector<std::size_t>& options) {
    Choice choice{task.given, true, {}};
    for (std::size_t s = 0; s < options.size(); ++s) {
        const Option& option = task.selectors[s].options[options[s]];
        choice.allRight = choice.allRight && option.right;
        choice.pictures.insert(choice.pictures.end(), option.pictures.begin(), option.pictures.end());
        choice.name += (choice.name.empty() ? "" : " + ") + option.name + (option.right ? "" : " (falsch)");
    }
    return choice;
}

void forEachChoice(const Task& task, const std::function<void(const std::vector<std::size_t>&)>& visit) {
    // One vector serves the whole walk and is overwritten in place, so `visit` must copy what it
    // wants to keep. Selectors of 2 and 3 options give 6 visits; a selector without options gives
    // none.
    std::vector<std::size_t> options(task.selectors.size(), 0);
    std::function<void(std::size_t)> each = [&](std::size_t s) {
        if (s == task.selectors.size()) {
            visit(options);
            return;
        }
        for (std::size_t o = 0; o < task.selectors[s].options.size(); ++o) {
            options[s] = o;
            each(s + 1);
        }
    };
    each(0);
}

} // namespace kavento::drawing::proof
