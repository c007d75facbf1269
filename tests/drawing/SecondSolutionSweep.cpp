// SPDX-License-Identifier: GPL-3.0-or-later
// Second solutions, the sweep: for every task that offers candidates (the quiz's four tables, the
// selectors of Kavento1, Kavento3 and Kavento4) no solid of the searched family may have the
// given views and draw a wrong candidate. The tasks come from the data the programs run on: the
// quiz tables, the Normalrisstabelle and the selection data of the windows.
#include "proof/Tasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::search;
using namespace kavento::drawing::search::testing;

namespace {

class SecondSolutions : public ::testing::TestWithParam<Part> {};

} // namespace

TEST_P(SecondSolutions, NoSolidOfTheFamilyHasTheGivenViewsAndAWrongCandidate) {
    const Part& part = GetParam();
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
    const Pictures pictures(catalogue);
    const auto start = std::chrono::steady_clock::now();
    Statistics total;
    std::string hits;
    const std::vector<Task> tasks = tasksOf(part, catalogue, pictures, "KAVENTO_SEARCH_TASK");
    for (const Task& task : tasks) {
        const Result result = searchSecondSolutions(task);
        total.familySize += result.statistics.familySize;
        total.examined += result.statistics.examined;
        total.rendered += result.statistics.rendered;
        total.samples += result.statistics.samples;
        for (const Hit& hit : result.hits) {
            hits += "\n  " + catalogue.file + ": " + describe(hit);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu tasks, family %lld solids, %lld checked without rendering, %lld rendered, %.1f s\n",
                part.name, tasks.size(), total.familySize, total.examined, total.rendered, seconds);
    EXPECT_TRUE(hits.empty()) << "second solutions:" << hits;
}

INSTANTIATE_TEST_SUITE_P(Tasks, SecondSolutions, ::testing::ValuesIn(parts()), partName);
