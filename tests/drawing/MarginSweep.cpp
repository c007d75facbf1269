// SPDX-License-Identifier: GPL-3.0-or-later
// Every choice visibly apart: in every task of every table and window, every two candidates of a
// selector (so every wrong one against the right one) differ somewhere by at least the visible
// margin, measured on the lines the pictures draw where the pupil sees them. A pair closer than
// that is one line naming both pictures, the distance and where. KAVENTO_MARGIN_REPORT=N prints
// the N closest pairs of each table or window.
#include "flat/Difference.h"
#include "proof/Drawings.h"
#include "proof/Tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;

namespace {

class Margin : public ::testing::TestWithParam<Part> {};

std::string describe(const DrawingDifference& d) {
    if (std::isinf(d.distance)) {
        return "one draws a kind of line the other lacks";
    }
    char text[96];
    std::snprintf(text, sizeof text, "%.2f px (bei %.0f, %.0f)", d.distance, d.where.x, d.where.y);
    return text;
}

} // namespace

TEST_P(Margin, EveryTwoCandidatesOfASelectorDifferVisibly) {
    const Part& part = GetParam();
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
    const Pictures pictures(catalogue);
    proof::Drawings drawings(catalogue);
    // A pair of options, by name, with its difference: windows repeat their selectors per body.
    std::map<std::pair<std::string, std::string>, DrawingDifference> pairs;
    for (const Task& task : tasksOf(part, catalogue, pictures, "KAVENTO_MARGIN_TASK")) {
        for (const Selector& selector : task.selectors) {
            for (std::size_t i = 0; i < selector.options.size(); ++i) {
                for (std::size_t j = i + 1; j < selector.options.size(); ++j) {
                    const Option& a = selector.options[i];
                    const Option& b = selector.options[j];
                    auto key = std::minmax(a.name, b.name);
                    if (a.name == b.name || pairs.contains(key)) {
                        continue;
                    }
                    // Options of pairs (the quiz's Grund- and Aufriss) differ where either picture does.
                    DrawingDifference widest;
                    for (std::size_t p = 0; p < a.pictures.size(); ++p) {
                        const DrawingDifference d =
                            difference(drawings.shown(a.pictures[p]), drawings.shown(b.pictures.at(p)));
                        if (d.distance > widest.distance) {
                            widest = d;
                        }
                    }
                    pairs.emplace(std::move(key), widest);
                }
            }
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    std::string tooClose;
    for (const auto& [names, d] : pairs) {
        const std::string line = names.first + " / " + names.second + ": " + describe(d);
        sorted.emplace_back(d.distance, line);
        if (d.distance < kVisibleMargin) {
            tooClose += "\n  " + catalogue.file + ": " + line;
        }
    }
    std::ranges::sort(sorted);
    if (const char* report = std::getenv("KAVENTO_MARGIN_REPORT")) {
        const auto n = std::min(sorted.size(), static_cast<std::size_t>(std::atoi(report)));
        for (std::size_t i = 0; i < n; ++i) {
            std::printf("%s: %s\n", part.name, sorted[i].second.c_str());
        }
    }
    std::printf("%s: %zu pairs, closest %s\n", part.name, pairs.size(),
                sorted.empty() ? "-" : sorted.front().second.c_str());
    EXPECT_TRUE(tooClose.empty()) << "candidates closer than " << kVisibleMargin << " px:" << tooClose;
}

INSTANTIATE_TEST_SUITE_P(Tasks, Margin, ::testing::ValuesIn(parts()), partName);
