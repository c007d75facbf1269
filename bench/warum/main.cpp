// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?": what an explanation costs (a bench, never a test; bench/warum.sh runs it).
// The programs read their witnesses written at build time: reading a program's file once, and
// one request (the lookup of the pupil's choice and the explanation made of its witness). Beside
// them the other way, the proof run on demand for the choice: per choice with its drawings and
// candidates at hand, and for a task's first choice from nothing (the solids built by Open
// CASCADE, which a program would not do: it would carry the line drawings instead).
#include "core/Erklaerung.h"
#include "core/Hinweise.h"
#include "proof/Tasks.h"
#include "proof/Witness.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using kavento::Riss;
using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;
namespace hw = kavento::hinweise;

namespace {

std::string readWitnesses(const std::string& program) {
    std::ifstream file(std::string(KAVENTO_WARUM_DIR "/") + program + ".warum", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const Part& part(const char* name) {
    for (const Part& p : parts()) {
        if (std::string(p.name) == name) {
            return p;
        }
    }
    throw std::runtime_error(name);
}

void BM_ReadAProgramsWitnesses(benchmark::State& state, const char* program) {
    const std::string text = readWitnesses(program);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hw::Hinweise::lies(text));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK_CAPTURE(BM_ReadAProgramsWitnesses, Kavento1, "Kavento1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAProgramsWitnesses, Kavento2, "Kavento2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAProgramsWitnesses, Kavento3, "Kavento3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAProgramsWitnesses, Kavento4, "Kavento4")->Unit(benchmark::kMillisecond);

// One request in TfrmKV2GL (the most choices): lookup and explanation, over every choice in turn.
void BM_OneRequestFromTheWitnesses(benchmark::State& state) {
    const hw::Hinweise h = hw::Hinweise::lies(readWitnesses("Kavento3"));
    int body = 1, g = 1, a = 1, k = 1;
    for (auto _ : state) {
        const auto w = h.fenster(hw::fensterKey("TfrmKV2GL", false, false, body),
                                 {{Riss::Grundriss, g}, {Riss::Aufriss, a}, {Riss::Kreuzriss, k}});
        if (w) {
            benchmark::DoNotOptimize(hw::erklaere(*w));
        }
        k = k % 15 + 1;
        a = k == 1 ? a % 15 + 1 : a;
        g = k == 1 && a == 1 ? g % 15 + 1 : g;
        body = k == 1 && a == 1 && g == 1 ? body % 15 + 1 : body;
    }
}
BENCHMARK(BM_OneRequestFromTheWitnesses)->Unit(benchmark::kMicrosecond);

// The proof on demand, per choice of TfrmKV2GL's body 1, its drawings and candidates at hand.
void BM_ProofOnDemandPerChoice(benchmark::State& state) {
    const Part& p = part("KV2GL");
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + p.catalogue);
    const Pictures pictures(catalogue);
    const std::vector<Task> tasks = p.tasks(catalogue, pictures);
    proof::Prover prover(catalogue);
    const Task& task = tasks.front();
    std::vector<std::size_t> choice{1, 1, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(proof::widerlegung(prover, task, choice));
        choice[2] = (choice[2] + 1) % 15;
        choice[1] = choice[2] == 0 ? (choice[1] + 1) % 15 : choice[1];
        choice[0] = choice[2] == 0 && choice[1] == 0 ? (choice[0] + 1) % 15 : choice[0];
    }
}
BENCHMARK(BM_ProofOnDemandPerChoice)->Unit(benchmark::kMicrosecond);

// The proof on demand for a task's first choice from nothing: the solids built and drawn.
void BM_ProofOnDemandFromNothing(benchmark::State& state) {
    const Part& p = part("KV2GL");
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + p.catalogue);
    const Pictures pictures(catalogue);
    const std::vector<Task> tasks = p.tasks(catalogue, pictures);
    for (auto _ : state) {
        proof::Prover prover(catalogue);
        benchmark::DoNotOptimize(proof::widerlegung(prover, tasks.front(), {2, 3, 4}));
    }
}
BENCHMARK(BM_ProofOnDemandFromNothing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
