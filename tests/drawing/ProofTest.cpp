// SPDX-License-Identifier: GPL-3.0-or-later
// The proof's own cases: a solid's own views are never excluded (whatever cuts made it, bounded
// or not), pictures that no polyhedral solid draws together are, and the quiz's wedge that
// stops inside the block draws the views of two other bodies exactly.
#include "proof/Proof.h"
#include "proof/Pictures.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;

namespace {

// One picture of each view per body, placed as the quiz places them.
const char* const kCatalogue = R"(program Test
sheet test
scale 10
space 10 8 10
bodies 14
picture grundriss imgG 103 81 1 0
picture aufriss imgA 103 110 1 105
picture frontalriss imgS 131 138 29 133 centred
body 1 Rampe links
  solid box 0 0 0 10 8 9
  cut prismx -1 4  0 9  8 0  9 0  9 10  0 10
end
body 2 Satteldach
  solid box 0 0 0 10 8 10
  cut plane 0 0 6  -0.8 0 1
  cut plane 10 0 6  0.8 0 1
end
body 3 Stufe und Fase
  solid box 0 0 0 10 8 10
  cut box -1 -1 6 12 4 5
  cut prismz -1 11  -1 5  3 9  -1 9
end
body 4 Quader
  solid box 0 0 0 10 8 9
end
body 5 Winkel
  solid prismz 0 9  0 0  10 0  10 8  4 8  4 4  0 4
end
body 6 Dreiecksprisma
  solid prismz 0 9  0 0  10 0  5 8
end
body 7 Quader, vorne links oben ausgeklinkt
  solid box 0 0 0 10 8 10
  cut box 0 0 6 5 4 4
end
body 8 Quader mit Keil links vorne, der hinten im Körper endet
  solid box 0 0 0 10 8 9
  cut prismx -1 5  0 9  4 0  4 10  0 10
end
body 9 Quader mit Stufe, Fase und abgeschnittener Ecke
  solid box 0 0 0 10 8 10
  cut box -1 -1 7 12 3 5
  cut prismz -1 11  -1 5  3 9  -1 9
  cut plane 10 8 6  1 1 1
end
body 10 Quader mit abgeschnittener Ecke vorne rechts oben
  solid box 0 0 0 10 8 10
  cut plane 10 0 6  1 -1 1
end
body 11 Prisma mit abgeschrägter Kante oben rechts
  solid prismy 0 8  0 0  10 0  10 2  6 10  0 10
end
body 12 niedriger Block hinter einem hohen
  solid box 0 0 0 10 5 10
  add box 0 5 0 10 3 5
end
body 13 hoher Block hinter einem niedrigen
  solid box 0 3 0 10 5 10
  add box 0 0 0 10 3 5
end
body 14 Quader mit Keil links vorne, der eine Einheit über dem Boden an einer Wand endet
  solid box 0 0 0 10 8 9
  cut prismx -1 5  0 9  4 1  4 10  0 10
end
)";

struct Fixture : CatalogueFixture {
    Fixture() : CatalogueFixture(kCatalogue) {}
};

} // namespace

TEST(Proof, DecidesWhetherAPolyhedralSolidMayDrawThePictures) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> pictures;
        bool impossible;
    };
    const std::vector<Case> cases{
        // A solid's own views: never excluded.
        {"a ramp over part of the block (the quiz's G15 with A2)", {{"imgG", 1}, {"imgA", 1}}, false},
        {"a saddle roof, two cuts, with its Frontalriss", {{"imgG", 2}, {"imgA", 2}, {"imgS", 2}}, false},
        {"a step and a chamfer, with its Frontalriss", {{"imgG", 3}, {"imgA", 3}, {"imgS", 3}}, false},
        {"a wedge that stops inside the block at a wall, a cut the old family cannot make",
         {{"imgG", 14}, {"imgA", 14}, {"imgS", 14}},
         false},
        // Its slope meets the wall on the ground, so the sliver in front touches the block behind
        // along a line only: not a solid the proof covers, yet it is not excluded either.
        {"the same wedge reaching the ground at the wall", {{"imgG", 8}, {"imgA", 8}, {"imgS", 8}}, false},
        {"three cuts: a step, a chamfer and a corner", {{"imgG", 9}, {"imgA", 9}, {"imgS", 9}}, false},
        // The quiz's second solution (Aufgaben4 row 8 before its mend): the triangle prism's
        // Aufriss with the notched block's Grundriss, which the wedge draws both.
        {"the Aufriss of a triangle prism with the Grundriss of a notched block",
         {{"imgA", 6}, {"imgG", 7}},
         false},
        // Pictures no polyhedral solid draws together.
        {"a distractor: a dashed line at x = 4 in the Aufriss, where the plain Grundriss has no corner",
         {{"imgG", 4}, {"imgA", 5}},
         true},
        {"a corner cut in the Grundriss with a sloped edge along the depth in the Aufriss: the plan's "
         "diagonal would be an edge in one plane only",
         {{"imgG", 10}, {"imgA", 11}},
         true},
        {"a ramp's Grundriss and Aufriss with a saddle roof's Frontalriss",
         {{"imgG", 1}, {"imgA", 1}, {"imgS", 2}},
         true},
        {"a low block behind a high one, with the Aufriss that draws the step's edge solid: the plan and "
         "the Frontalriss prove the high block in front of it",
         {{"imgS", 12}, {"imgG", 12}, {"imgA", 13}},
         true},
        {"the same with its own Aufriss (the step's edge dashed)",
         {{"imgS", 12}, {"imgG", 12}, {"imgA", 12}},
         false},
    };
    Fixture f;
    proof::Prover prover(f.catalogue);
    for (const Case& c : cases) {
        std::vector<TargetPicture> pictures;
        for (const auto& [prefix, body] : c.pictures) {
            pictures.push_back(f.at(prefix, body));
        }
        const proof::Finding finding = prover.check(pictures);
        EXPECT_EQ(finding.impossible, c.impossible) << c.what << ": " << finding.reason;
    }
}

// The second solution the proof leaves open is real: the wedge draws the triangle prism's
// Aufriss and the notched block's Grundriss line for line.
TEST(Proof, TheWedgeDrawsTheViewsOfTwoOtherBodiesExactly) {
    Fixture f;
    const Model wedge(f.catalogue, f.catalogue.body(8));
    const Model prism(f.catalogue, f.catalogue.body(6));
    const Model notched(f.catalogue, f.catalogue.body(7));
    const PictureSpec& a = f.pictures.spec("imgA");
    const PictureSpec& g = f.pictures.spec("imgG");
    EXPECT_EQ(wedge.view(a), prism.view(a));
    EXPECT_EQ(wedge.view(g), notched.view(g));
}

// A task whose right choice the proof excludes would be a fault of the proof; a curved picture
// excludes a choice for polyhedral solids only, and says so.
TEST(Proof, ATaskIsEindeutigOnlyWhenEveryWrongChoiceIsExcluded) {
    Fixture f;
    proof::Prover prover(f.catalogue);
    Task task{"die Aufgabe", &f.catalogue, {f.at("imgA", 6)}, {Selector{}}};
    task.selectors[0].options = {single(f.at("imgG", 6), true), single(f.at("imgG", 7), false),
                                 single(f.at("imgG", 4), false)};
    const proof::TaskVerdict open = prover.prove(task);
    EXPECT_EQ(open.choices, 2);
    ASSERT_EQ(open.open.size(), 1U) << proof::describe(open);
    EXPECT_NE(open.open[0].find("imgG07"), std::string::npos) << open.open[0];
    EXPECT_NE(proof::describe(open).find("unentschieden"), std::string::npos);

    task.selectors[0].options.erase(task.selectors[0].options.begin() + 1);
    const proof::TaskVerdict unique = prover.prove(task);
    EXPECT_TRUE(unique.unique()) << proof::describe(unique);
    EXPECT_EQ(proof::describe(unique), "die Aufgabe: eindeutig (1 falsche Wahlen ausgeschlossen)");
}

// A line of a centred picture that the edges the other views allow cover at no whole-pixel shift
// excludes the pictures alone: the block's views allow edges along the axes only, and the
// triangle prism's Frontalriss draws its two slanting sides. A solid's own views have no such line.
TEST(Proof, ALineNoPlacementCoversExcludesThePicturesAlone) {
    Fixture f;
    proof::Prover prover(f.catalogue);
    for (const int body : {2, 3, 4, 9, 12, 14}) {
        EXPECT_TRUE(
            prover.uncoveredWherever({f.at("imgG", body), f.at("imgA", body), f.at("imgS", body)}).empty())
            << "body " << body;
    }
    const std::vector<TargetPicture> pictures{f.at("imgG", 4), f.at("imgA", 4), f.at("imgS", 6)};
    const std::vector<FailedLine> lines = prover.uncoveredWherever(pictures);
    // Both sides of the top and, dashed, of the bottom.
    ASSERT_EQ(lines.size(), 4U);
    for (const FailedLine& l : lines) {
        EXPECT_EQ(l.drawing->picture, pictures[2].name);
        EXPECT_EQ(l.reason, Reason::NoEdge);
        const auto& [a, b] = l.drawing->lines.segments[l.segment];
        EXPECT_GT(std::abs(b[0] - a[0]), 20) << "a line across or down has an edge of the block";
        EXPECT_GT(std::abs(b[1] - a[1]), 20) << "a line across or down has an edge of the block";
    }
    EXPECT_TRUE(prover.check(pictures).impossible);
}
