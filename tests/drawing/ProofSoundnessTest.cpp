// SPDX-License-Identifier: GPL-3.0-or-later
// The proof only ever excludes: whatever solid draws a set of pictures, the proof must keep that
// set. Random solids (a block minus a few cuts on a coarse grid, so that lines coincide, edges
// stand end-on and pockets hide behind material) are drawn in their own views and every set of
// those views the tasks combine must pass the prover. An exclusion is a step of the proof that is
// not necessary, and would let a second right answer pass as "eindeutig".
#include "proof/Extents.h"
#include "proof/Proof.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using kavento::namen;
using kavento::Riss;
using namespace kavento::drawing;
using namespace kavento::drawing::proof;

namespace {

// The space of the solids and the pictures of one catalogue; `grid` is the step of the lattice
// every corner of a cut lies on.
struct Space {
    const char* what;
    const char* header; // everything before the bodies
    int width, depth, height, grid;
    // The sets of picture prefixes drawn together, as the tasks combine them.
    std::vector<std::vector<const char*>> sets;
};

// Kavento2's quiz space and picture lines, with a Kreuzriss for the three-view tasks.
const Space kQuiz{"the quiz's space",
                  "program Test\nsheet test\nscale 10\nspace 10 8 10\n"
                  "picture grundriss imgG 103 81 1 0\n"
                  "picture aufriss imgA 103 110 1 105\n"
                  "picture kreuzriss imgK 140 110 120 105\n"
                  "picture frontalriss imgS 131 138 29 133 centred\n",
                  10,
                  8,
                  10,
                  1,
                  {{"imgG", "imgA"},
                   {"imgG", "imgA", "imgS"},
                   {"imgA", "imgK"},
                   {"imgG", "imgA", "imgK"},
                   {"imgG", "imgA", "imgK", "imgS"}}};

// The exercise windows' space: Aufriss, Kreuzriss and Grundriss in one picture beside a centred
// Frontalriss.
const Space kWindows{"the windows' composite",
                     "program Test\nsheet test\nscale 1\nspace 96 88 112\n"
                     "composite BL 290 290 three  aufriss 37 162  kreuzriss 156 162  grundriss 37 185\n"
                     "picture frontalriss BR 230 230 82 188 frame plain centred\n",
                     96,
                     88,
                     112,
                     8,
                     {{"BL"}, {"BL", "BR"}}};

// Random steps on a coarse lattice: few distinct coordinates, so that the cuts share planes with
// the block and with each other.
class Generator {
public:
    Generator(const Space& space, unsigned seed) : s_(space), random_(seed) {}

    std::vector<Step> body() {
        std::vector<Step> steps;
        steps.push_back({Operation::Solid,
                         Primitive::Box,
                         {0, 0, 0, double(s_.width), double(s_.depth), double(s_.height)}});
        const int cuts = pick(1, 4);
        for (int i = 0; i < cuts; ++i) {
            switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
                steps.push_back(box());
                break;
            case 3:
            case 4:
            case 5:
                steps.push_back(prism());
                break;
            case 6:
            case 7:
                steps.push_back(plane());
                break;
            case 8:
                steps.push_back(adding_ ? addedBox() : box());
                break;
            default:
                steps.push_back(adding_ ? frustum() : plane());
                break;
            }
        }
        return steps;
    }

private:
    [[nodiscard]] int top() const { return adding_ ? s_.height - 2 * s_.grid : s_.height; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    // A lattice coordinate in [0, size], or just beyond the block to cut through.
    double at(int size) {
        const int n = size / s_.grid;
        return double(std::min(size, pick(0, n) * s_.grid));
    }
    // A lattice interval along one axis: through the block, or stopping inside it.
    std::pair<double, double> span(int size) {
        double a = at(size);
        double b = at(size);
        while (a == b) {
            b = at(size);
        }
        if (a > b) {
            std::swap(a, b);
        }
        if (chance(35)) {
            a = a == 0 ? -s_.grid : a;
            b = b == size ? size + s_.grid : b;
        }
        return {a, b};
    }
    Step box() {
        const auto [x0, x1] = span(s_.width);
        const auto [y0, y1] = span(s_.depth);
        const auto [z0, z1] = span(s_.height);
        return {Operation::Cut, Primitive::Box, {x0, y0, z0, x1 - x0, y1 - y0, z1 - z0}};
    }
    Step addedBox() {
        // On the block's top, so that it stays one solid.
        const auto [x0, x1] = span(s_.width);
        const auto [y0, y1] = span(s_.depth);
        return {Operation::Add,
                Primitive::Box,
                {std::max(0.0, x0), std::max(0.0, y0), double(top()),
                 std::min(double(s_.width), x1) - std::max(0.0, x0),
                 std::min(double(s_.depth), y1) - std::max(0.0, y0), double(s_.grid)}};
    }
    Step prism() {
        // A triangle or quadrilateral of lattice points in the profile, along a random axis.
        const int axis = pick(0, 2);
        const int sizes[3] = {s_.width, s_.depth, s_.height};
        const int u = axis == 0 ? 1 : 0;
        const int v = axis == 2 ? 1 : 2;
        const auto [a, b] = span(sizes[axis]);
        Step step{Operation::Cut,
                  axis == 0   ? Primitive::PrismX
                  : axis == 1 ? Primitive::PrismY
                              : Primitive::PrismZ,
                  {a, b}};
        // Corners in turn around their centre (a simple polygon) with an area: a flat prism
        // would cut a slit, which no manifold solid draws.
        const int corners = chance(70) ? 3 : 4;
        std::vector<std::pair<double, double>> polygon;
        double area = 0;
        while (area == 0) {
            polygon.clear();
            double cu = 0, cv = 0;
            for (int i = 0; i < corners; ++i) {
                polygon.emplace_back(at(sizes[u]), at(sizes[v]));
                cu += polygon.back().first / corners;
                cv += polygon.back().second / corners;
            }
            std::ranges::sort(polygon, {},
                              [&](const auto& p) { return std::atan2(p.second - cv, p.first - cu); });
            area = 0;
            for (int i = 0; i < corners; ++i) {
                const auto& [u0, v0] = polygon[std::size_t(i)];
                const auto& [u1, v1] = polygon[std::size_t((i + 1) % corners)];
                area += u0 * v1 - u1 * v0;
            }
        }
        for (const auto& [pu, pv] : polygon) {
            step.numbers.push_back(pu);
            step.numbers.push_back(pv);
        }
        return step;
    }
    Step plane() {
        // Through a lattice point; a zero component stands the cut face edge-on in a view.
        Step step{Operation::Cut, Primitive::Plane, {at(s_.width), at(s_.depth), at(s_.height)}};
        int n[3] = {0, 0, 0};
        while (n[0] == 0 && n[1] == 0 && n[2] == 0) {
            for (int& c : n) {
                c = pick(-2, 2);
            }
        }
        for (int c : n) {
            step.numbers.push_back(c);
        }
        return step;
    }
    Step frustum() {
        // A frustum or pyramid on the block's top; its slanted edges meet the top's lines.
        const auto [x0, x1] = span(s_.width);
        const auto [y0, y1] = span(s_.depth);
        const double bx = std::max(0.0, x0);
        const double by = std::max(0.0, y0);
        const double dx = std::min(double(s_.width), x1) - bx;
        const double dy = std::min(double(s_.depth), y1) - by;
        const double top = double(s_.height) - 2 * s_.grid;
        if (chance(50)) {
            return {Operation::Add,
                    Primitive::Frustum,
                    {bx, by, top, dx, dy, double(2 * s_.grid), bx + dx / 2, by + dy / 2, 0, 0}};
        }
        return {
            Operation::Cut,
            Primitive::Frustum,
            {bx, by, top, dx, dy, double(2 * s_.grid) + 1, bx + s_.grid / 2.0, by, dx - s_.grid / 2.0, dy}};
    }

    const Space& s_;
    std::mt19937 random_;
    bool adding_ = false;
};

std::string catalogueText(const Space& space, const std::vector<std::vector<Step>>& bodies) {
    std::ostringstream text;
    text << space.header << "bodies " << bodies.size() << "\n";
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        text << "body " << k + 1 << "\n";
        for (const Step& step : bodies[k]) {
            text << "  " << stepLine(step) << "\n";
        }
        text << "end\n";
    }
    return text.str();
}

// Whether the surface is a manifold along its edges: no side of its triangles lies between faces
// of three or more planes. Two cuts touching along a line (or a cut touching the block's face
// along one) meet four faces there; the proof covers no such solid.
bool manifold(const Model& model) {
    using Corner = std::array<long long, 3>;
    using Normal = std::array<long long, 3>;
    std::map<std::pair<Corner, Corner>, std::set<Normal>> sides;
    for (const Facet& facet : model.facets()) {
        std::array<Corner, 3> corners;
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                corners[i][j] = std::llround(facet.corners[i][j] * 1e5);
            }
        }
        const Normal normal{std::llround(facet.normal[0] * 1e6), std::llround(facet.normal[1] * 1e6),
                            std::llround(facet.normal[2] * 1e6)};
        for (std::size_t i = 0; i < 3; ++i) {
            sides[std::minmax(corners[i], corners[(i + 1) % 3])].insert(normal);
        }
    }
    return std::ranges::all_of(sides, [](const auto& side) { return side.second.size() <= 2; });
}

// Whether every edge lies between faces of two planes. A cut that only touches the solid's face
// along a line may leave such a line on a plane face, which no solid the proof covers draws.
bool edgesBetweenTwoPlanes(const Model& model) {
    const std::vector<Facet> facets = model.facets();
    for (const ProjectedEdge& edge : model.edges(Riss::Aufriss, 0, 0)) {
        std::array<double, 3> middle{};
        for (std::size_t i = 0; i < 3; ++i) {
            middle[i] = (edge.model[0][i] + edge.model[1][i]) / 2;
        }
        std::vector<std::array<double, 3>> normals;
        for (const Facet& facet : facets) {
            for (std::size_t i = 0; i < 3; ++i) {
                const auto& a = facet.corners[i];
                const auto& b = facet.corners[(i + 1) % 3];
                double ab = 0, am = 0, cross2 = 0;
                std::array<double, 3> u{}, w{};
                for (std::size_t j = 0; j < 3; ++j) {
                    u[j] = b[j] - a[j];
                    w[j] = middle[j] - a[j];
                    ab += u[j] * u[j];
                    am += u[j] * w[j];
                }
                const std::array<double, 3> c{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                              u[0] * w[1] - u[1] * w[0]};
                cross2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
                if (ab > 0 && am >= 0 && am <= ab && cross2 <= 1e-12 * ab) {
                    normals.push_back(facet.normal);
                }
            }
        }
        const bool twoPlanes = std::ranges::any_of(normals, [&](const auto& n) {
            return std::abs(n[0] * normals[0][0] + n[1] * normals[0][1] + n[2] * normals[0][2]) < 1 - 1e-9;
        });
        if (!twoPlanes) {
            return false;
        }
    }
    return true;
}

// What the visibility check finds wrong in the pictures' views of body k; empty when they are right.
std::string engineFault(const Catalogue& catalogue, int k, const std::vector<TargetPicture>& pictures) {
    const Model model(catalogue, catalogue.body(k));
    std::string out;
    for (const TargetPicture& picture : pictures) {
        const PictureSpec& spec = *picture.spec;
        const PictureBox box = spec.box(k);
        std::vector<Layer> layers = spec.layers;
        if (layers.empty()) {
            layers.push_back({spec.view, box.anchorX, box.anchorY});
        }
        for (const Layer& layer : layers) {
            for (const ReadabilityFinding& f :
                 model.checkVisibility(layer.view, layer.anchorX, layer.anchorY).findings) {
                out += "\n    " + picture.name + ", " + namen(layer.view).wort + ": " + f.what + " bei (" +
                       std::to_string(std::lround(f.where.x)) + ", " +
                       std::to_string(std::lround(f.where.y)) + ")";
            }
        }
    }
    return out;
}

struct RandomRun {
    const Space* space;
    unsigned seed;
    int bodies;
};

// Named in the test list by its space and seed, not by its bytes.
void PrintTo(const RandomRun& run, std::ostream* out) {
    *out << run.space->what << ", seed " << run.seed << ", " << run.bodies << " bodies";
}

class ProofSoundness : public ::testing::TestWithParam<RandomRun> {};

} // namespace

TEST_P(ProofSoundness, ASolidsOwnViewsAreNeverExcluded) {
    const RandomRun& run = GetParam();
    Generator generate(*run.space, run.seed);
    // Only steps the parser reads; the model may still reject a body (not one solid, off the
    // ground), which the check below skips.
    std::vector<std::vector<Step>> bodies;
    // KAVENTO_SOUNDNESS_BODY="solid box ...\ncut ..." checks that body alone (to narrow a fault down).
    const char* only = std::getenv("KAVENTO_SOUNDNESS_BODY");
    const int count = only != nullptr ? 1 : run.bodies;
    if (only != nullptr) {
        const std::string text = std::string(run.space->header) + "bodies 1\nbody 1\n" + only + "\nend\n";
        bodies.push_back(parseCatalogue(text, "one.kat").body(1).steps);
    }
    while (int(bodies.size()) < count) {
        std::vector<Step> steps = generate.body();
        try {
            (void)parseCatalogue(catalogueText(*run.space, {steps}), "one.kat");
            bodies.push_back(std::move(steps));
        } catch (const CatalogueError&) {
        }
    }
    const Catalogue catalogue = parseCatalogue(catalogueText(*run.space, bodies), "random.kat");
    proof::Prover prover(catalogue);
    int checked = 0;
    int rejected = 0;         // by the model
    int uncovered = 0;        // not manifold, or an edge within one plane
    std::string faults;       // the proof excludes views the engine drew right
    std::string engineFaults; // it excludes views the engine drew wrong: a fault of the engine
    for (int k = 1; k <= count; ++k) {
        try {
            const Model model(catalogue, catalogue.body(k));
            if (!manifold(model) || !edgesBetweenTwoPlanes(model)) {
                ++uncovered;
                continue;
            }
        } catch (const CatalogueError&) {
            ++rejected;
            continue;
        }
        for (const auto& set : run.space->sets) {
            std::vector<TargetPicture> pictures;
            std::string names;
            for (const char* prefix : set) {
                const auto spec = std::ranges::find_if(
                    catalogue.pictures, [&](const PictureSpec& p) { return p.prefix == prefix; });
                pictures.push_back({&*spec, k, prefix + std::to_string(k), {}});
                names += std::string(" ") + prefix;
            }
            const proof::Finding finding = prover.check(pictures);
            ++checked;
            // What every solid's views share: they reach as far along each direction two of them show.
            std::vector<const proof::ViewDrawing*> views;
            for (const TargetPicture& p : pictures) {
                for (const proof::ViewDrawing& d : prover.views(p)) {
                    views.push_back(&d);
                }
            }
            for (const proof::ViewDrawing* a : views) {
                for (const proof::ViewDrawing* b : views) {
                    for (const proof::ExtentClash& c : proof::extentClashes(*a, *b)) {
                        faults += "\n  " + c.drawing->picture + " and " + c.other->picture +
                                  " reach differently far along the direction both show";
                    }
                }
            }
            // A line no placement of the centred views covers would exclude the solid's views alone.
            for (const proof::FailedLine& f : prover.uncoveredWherever(pictures)) {
                const auto& [a, b] = f.drawing->lines.segments[f.segment];
                faults += "\n  " + f.drawing->picture + ": the line (" + std::to_string(a[0]) + ", " +
                          std::to_string(a[1]) + ") - (" + std::to_string(b[0]) + ", " +
                          std::to_string(b[1]) + ") has no edge at any shift";
            }
            if (finding.impossible && !finding.curved) {
                // Told apart by casting rays against the solid: if the engine drew a line's
                // visibility wrong, the proof was handed views the solid does not have.
                const std::string wrongDrawing = engineFault(catalogue, k, pictures);
                std::string& list = wrongDrawing.empty() ? faults : engineFaults;
                list += "\n  views" + names + " excluded: " + finding.reason;
                if (!wrongDrawing.empty()) {
                    list += "\n  but the engine draws them wrong:" + wrongDrawing;
                }
                list += "\n  body:";
                for (const Step& step : catalogue.body(k).steps) {
                    list += "\n    " + stepLine(step);
                }
            }
        }
    }
    std::printf("%s, seed %u: %d sets of views checked; bodies skipped: %d rejected by the model, %d outside "
                "what the proof covers\n",
                run.space->what, run.seed, checked, rejected, uncovered);
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(faults.empty()) << "the proof excludes a solid's own views:" << faults;
    EXPECT_TRUE(engineFaults.empty())
        << "the engine draws a solid's visibility wrong, so the proof is not at fault:" << engineFaults;
}

// A staircase of 1:1 steps is drawn wrong by the hidden-line removal (its hidden inner corners as
// one solid diagonal of the Frontalriss), so the proof rightly excludes its drawn views; the ray
// check names the engine. Steps of 1.5 units are drawn right, and neither finds anything.
TEST(ProofSoundness, AnEngineFaultIsToldApartFromAProofFault) {
    const Catalogue catalogue = parseCatalogue(
        std::string(kQuiz.header) +
            "bodies 2\nbody 1\nsolid prismy 0 8  0 0  10 0  10 1.25  8.75 1.25  8.75 2.5  7.5 2.5  7.5 3.75  "
            "6.25 3.75  6.25 5  5 5  5 6.25  3.75 6.25  3.75 7.5  2.5 7.5  2.5 8.75  1.25 8.75  1.25 10  0 "
            "10\nend\n"
            "body 2\nsolid prismy 0 8  0 0  10 0  10 1.5  8.5 1.5  8.5 3  7 3  7 4.5  5.5 4.5  5.5 6  4 6  4 "
            "7.5  "
            "2.5 7.5  2.5 9  1 9  1 10  0 10\nend\n",
        "stairs.kat");
    proof::Prover prover(catalogue);
    for (const int k : {1, 2}) {
        std::vector<TargetPicture> pictures;
        for (const char* prefix : kQuiz.sets.back()) {
            const auto spec = std::ranges::find_if(catalogue.pictures,
                                                   [&](const PictureSpec& p) { return p.prefix == prefix; });
            pictures.push_back({&*spec, k, prefix + std::to_string(k), {}});
        }
        const bool wrongSteps = k == 1;
        EXPECT_EQ(prover.check(pictures).impossible, wrongSteps) << "body " << k;
        EXPECT_EQ(!engineFault(catalogue, k, pictures).empty(), wrongSteps) << "body " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(RandomSolids, ProofSoundness,
                         ::testing::Values(RandomRun{&kQuiz, 1, 200}, RandomRun{&kQuiz, 2, 200},
                                           RandomRun{&kWindows, 3, 150}, RandomRun{&kWindows, 4, 150}),
                         [](const ::testing::TestParamInfo<RandomRun>& info) {
                             return std::string(info.param.space == &kQuiz ? "Quiz" : "Windows") + "Seed" +
                                    std::to_string(info.param.seed);
                         });
