// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of "Körper ansehen": the lines of a turned body, their canonical step and the 1-bit
// picture, for the body with the most edges of every catalogue. Measured, never a test.
#include "Boundary.h"
#include "Lines.h"
#include "Turning.h"
#include "catalogue/Catalogue.h"
#include "flat/Bitmap.h"
#include "solid/Model.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace kavento;
using namespace kavento::koerper;

namespace {

// The body with the most edges (a circle counts as many), and its catalogue's scale.
struct Largest {
    Boundary body;
    int scale = 1;
};

const Largest& largest() {
    static const Largest found = [] {
        Largest best;
        std::size_t most = 0;
        for (const drawing::Catalogue& c : drawing::readCatalogues(KAVENTO_CATALOGUE_DIR)) {
            for (const drawing::Body& body : c.bodies) {
                Boundary b = drawing::Model(c, body).boundary();
                const std::size_t size = b.edges.size() + 64 * b.circles.size();
                if (size > most) {
                    most = size;
                    best = {std::move(b), c.scale};
                }
            }
        }
        return best;
    }();
    return found;
}

void frame(benchmark::State& state, double devicePixelRatio) {
    const Largest& l = largest();
    const double scale = l.scale * devicePixelRatio;
    const int side = int(std::ceil(2.8 * l.body.reach() * scale)) + 4;
    int step = 0;
    for (auto _ : state) {
        const Pose pose{-60.0 + (step % 40), 10.0 + (step % 30), 0.3};
        ++step;
        const Projection p = poseProjection(pose, scale, {side / 2.0, side / 2.0}, l.body.middle());
        drawing::Bitmap bitmap(side, side);
        drawing::rasterise(canonicalLines(l.body, p), bitmap);
        benchmark::DoNotOptimize(bitmap);
    }
    state.SetLabel("Körper " + std::to_string(l.body.body));
}

} // namespace

BENCHMARK_CAPTURE(frame, at1x, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frame, at2x, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
