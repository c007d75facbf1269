// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/PixelTwins.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace kavento::drawing::proof {
namespace {

// The picture a screen shows: 0 the designed size, then the renditions of kScales.
const Bitmap& onScreen(const TargetPicture& picture, std::size_t screen) {
    return screen == 0 ? picture.bitmap : picture.scaled.at(screen - 1);
}

bool samePixels(const Option& a, const Option& b, std::size_t screen) {
    if (a.pictures.size() != b.pictures.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        if (!(onScreen(a.pictures[i], screen) == onScreen(b.pictures[i], screen))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> pixelTwins(const Task& task, Prover& prover) {
    std::map<std::vector<std::size_t>, bool> openness;
    auto isOpen = [&](const std::vector<std::size_t>& options) {
        auto [it, fresh] = openness.try_emplace(options, false);
        if (fresh) {
            const Choice choice = choiceOf(task, options);
            // The right choice is a body's own drawing; the proof checks it only as a guard on itself.
            it->second = choice.allRight || !prover.check(choice.pictures).impossible;
        }
        return it->second;
    };
    std::vector<std::string> twins;
    std::set<std::vector<std::size_t>> twinned; // wrong choices already named
    for (std::size_t screen = 0; screen <= kScales.size(); ++screen) {
        // Per selector, the options that show the same pixels on this screen as each option.
        std::vector<std::vector<std::vector<std::size_t>>> alike(task.selectors.size());
        bool anyAlike = false;
        for (std::size_t s = 0; s < task.selectors.size(); ++s) {
            const std::vector<Option>& options = task.selectors[s].options;
            alike[s].resize(options.size());
            for (std::size_t o = 0; o < options.size(); ++o) {
                for (std::size_t p = 0; p < options.size(); ++p) {
                    if (p == o || samePixels(options[o], options[p], screen)) {
                        alike[s][o].push_back(p);
                    }
                }
                anyAlike = anyAlike || alike[s][o].size() > 1;
            }
        }
        if (!anyAlike) {
            continue; // every option of every selector shows pixels of its own
        }
        forEachChoice(task, [&](const std::vector<std::size_t>& wrong) {
            if (choiceOf(task, wrong).allRight || twinned.contains(wrong)) {
                return;
            }
            // A choice whose options show the pixels of `wrong`'s, selector by selector.
            std::vector<std::size_t> other(wrong.size(), 0);
            std::function<bool(std::size_t)> openTwin = [&](std::size_t s) -> bool {
                if (s == wrong.size()) {
                    return other != wrong && isOpen(other);
                }
                for (const std::size_t p : alike[s][wrong[s]]) {
                    other[s] = p;
                    if (openTwin(s + 1)) {
                        return true;
                    }
                }
                return false;
            };
            if (openTwin(0)) {
                twinned.insert(wrong);
                twins.push_back(
                    choiceOf(task, wrong).name + ": dieselben Pixel wie " + choiceOf(task, other).name +
                    (screen == 0 ? std::string()
                                 : " bei " + std::to_string(int(kScales[screen - 1] * 100)) + " %"));
            }
        });
    }
    return twins;
}

} // namespace kavento::drawing::proof
