// SPDX-License-Identifier: GPL-3.0-or-later
// The proof's sweep: every task of every table and window has one right answer among all
// polyhedral solids, and no wrong choice shows the pixels of an open one on any screen. Each task
// prints "eindeutig", or "unentschieden" with the choices the proof could not exclude.
// KAVENTO_PROOF_TASK="Aufgaben3 row 13" proves that task alone.
#include "proof/PixelTwins.h"
#include "proof/Proof.h"
#include "proof/Tasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;

namespace {

class Proof : public ::testing::TestWithParam<Part> {};

double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

TEST_P(Proof, EveryTaskHasOneRightAnswerAmongAllPolyhedralSolids) {
    const Part& part = GetParam();
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
    const Pictures pictures(catalogue);
    const std::vector<Task> tasks = tasksOf(part, catalogue, pictures, "KAVENTO_PROOF_TASK");
    proof::Prover prover(catalogue);
    const double start = cpuSeconds();
    std::string undecided;
    for (const Task& task : tasks) {
        const double taskStart = cpuSeconds();
        const proof::TaskVerdict verdict = prover.prove(task);
        std::printf("%s [%.2f s]\n", proof::describe(verdict).c_str(), cpuSeconds() - taskStart);
        std::fflush(stdout);
        if (!verdict.unique()) {
            undecided += "\n  " + catalogue.file + ": " + proof::describe(verdict);
        }
        for (const std::string& twin : proof::pixelTwins(task, prover)) {
            undecided += "\n  " + catalogue.file + ": " + task.name + ": " + twin;
        }
    }
    std::printf("%s: %zu tasks, %.1f CPU s\n", part.name, tasks.size(), cpuSeconds() - start);
    EXPECT_TRUE(undecided.empty()) << "tasks not proven eindeutig:" << undecided;
}

INSTANTIATE_TEST_SUITE_P(Tasks, Proof, ::testing::ValuesIn(parts()), partName);
