// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of drawing: every picture of every catalogue, and the parts of one body's drawing.
#include "catalogue/Catalogue.h"
#include "flat/Frames.h"
#include "solid/CatalogueRendering.h"
#include "solid/Model.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace kavento::drawing;

namespace {

// Times drawing at three scales: a full pass over the catalogues, the solids of the first
// catalogue, and single views of its body 8. Each benchmark reads the catalogues before its timing
// loop, so reading and parsing stay out of the figures. The view benchmarks share one template,
// and their argument from 0 to 2 selects the picture spec.
std::vector<Catalogue> catalogues() {
    return readCatalogues(KAVENTO_CATALOGUE_DIR);
}

void AllPictures(benchmark::State& state) {
    const std::vector<Catalogue> all = catalogues();
    std::size_t pictures = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters below get the pictures of one pass and not a sum
        // that grows with the iterations.
        pictures = 0;
        for (const Catalogue& c : all) {
            // A picture several bodies give (Kavento2's shared views) is drawn for each, written once.
            const std::vector<RenderedPicture> rendered = renderCatalogue(c);
            pictures += static_cast<std::size_t>(std::count_if(
                rendered.begin(), rendered.end(), [](const RenderedPicture& p) { return p.sameAs == 0; }));
        }
        // The frames add to the time of a pass but not to its picture count.
        for (const Bitmap& frame : {plainFrame(), twoViewFrame(), threeViewFrame()}) {
            benchmark::DoNotOptimize(frame);
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    // The count is multiplied by the iterations, divided by the measured time and inverted: 200
    // pictures in each of 10 passes taking 4 s give 0.002 s per picture.
    state.counters["per_picture_ms"] =
        benchmark::Counter(static_cast<double>(pictures),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(AllPictures)->Unit(benchmark::kMillisecond);

void BuildOneBody(benchmark::State& state) {
    const std::vector<Catalogue> all = catalogues();
    const Catalogue& c = all.front();
    for (auto _ : state) {
        for (const Body& body : c.bodies) {
            benchmark::DoNotOptimize(Model(c, body).volume());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c.bodies.size()));
}
BENCHMARK(BuildOneBody)->Unit(benchmark::kMillisecond);

// One view of one body; linted, as the generator draws every picture.
template <bool linted> void View(benchmark::State& state) {
    const std::vector<Catalogue> all = catalogues();
    const Catalogue& c = all.front();
    // Built once outside the loop, so building the solid is not timed. body() throws if the first
    // catalogue has fewer than 8 bodies.
    const Model model(c, c.body(8));
    const PictureSpec& spec = c.pictures.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        if constexpr (linted) {
            benchmark::DoNotOptimize(model.checkedPicture(spec, 8));
        } else {
            benchmark::DoNotOptimize(model.picture(spec));
        }
    }
    state.SetLabel(namen(spec.view).wort);
}
void OneView(benchmark::State& state) {
    View<false>(state);
}
void OneViewLinted(benchmark::State& state) {
    View<true>(state);
}
BENCHMARK(OneView)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneViewLinted)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
