// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/PixelTwins.h"

#include <functional>
#include <map>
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

std::string nameOf(const Task& task, const std::vector<std::size_t>& choice) {
    std::string named;
    for (std::size_t s = 0; s < choice.size(); ++s) {
        const Option& option = task.selectors[s].options[choice[s]];
        named += (named.empty() ? "" : " + ") + option.name + (option.right ? "" : " (falsch)");
    }
    return named;
}

} // namespace

std::vector<std::string> pixelTwins(const Task& task, Prover& prover) {
    std::map<std::vector<std::size_t>, bool> openness;
    auto isOpen = [&](const std::vector<std::size_t>& choice) {
        auto [it, fresh] = openness.try_emplace(choice, false);
        if (fresh) {
            bool allRight = true;
            std::vector<TargetPicture> pictures = task.given;
            for (std::size_t s = 0; s < choice.size(); ++s) {
                const Option& option = task.selectors[s].options[choice[s]];
                allRight = allRight && option.right;
                pictures.insert(pictures.end(), option.pictures.begin(), option.pictures.end());
            }
            // The right choice is a body's own drawing; the proof checks it only as a guard on itself.
            it->second = allRight || !prover.check(pictures).impossible;
        }
        return it->second;
    };
    std::vector<std::string> twins;
    std::map<std::vector<std::size_t>, bool> twinned; // wrong choices already reported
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
        std::vector<std::size_t> wrong(task.selectors.size(), 0);
        std::vector<std::size_t> other(task.selectors.size(), 0);
        // A choice `other` whose options show the pixels of `wrong`'s, selector by selector.
        std::function<bool(std::size_t)> openTwin = [&](std::size_t s) -> bool {
            if (s == task.selectors.size()) {
                if (other != wrong && isOpen(other)) {
                    twins.push_back(nameOf(task, wrong) + ": dieselben Pixel wie " + nameOf(task, other) +
                                    (screen == 0
                                         ? std::string()
                                         : " bei " + std::to_string(int(kScales[screen - 1] * 100)) + " %"));
                    return true;
                }
                return false;
            }
            for (const std::size_t p : alike[s][wrong[s]]) {
                other[s] = p;
                if (openTwin(s + 1)) {
                    return true;
                }
            }
            return false;
        };
        std::function<void(std::size_t)> eachWrong = [&](std::size_t s) {
            if (s < task.selectors.size()) {
                for (std::size_t o = 0; o < task.selectors[s].options.size(); ++o) {
                    wrong[s] = o;
                    eachWrong(s + 1);
                }
                return;
            }
            bool allRight = true;
            for (std::size_t i = 0; i < wrong.size(); ++i) {
                allRight = allRight && task.selectors[i].options[wrong[i]].right;
            }
            if (!allRight && !twinned[wrong] && openTwin(0)) {
                twinned[wrong] = true;
            }
        };
        eachWrong(0);
    }
    return twins;
}

} // namespace kavento::drawing::proof
