// SPDX-License-Identifier: GPL-3.0-or-later
// Drawings that differ in lines but not in pixels: the proof tells them apart, the pupil cannot.
#include "proof/Pictures.h"
#include "proof/PixelTwins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;

namespace {

// Body 2 is body 1 made 0.04 units (0.4 px) wider: its right edges lie on the same pixels at the
// designed size, and off them on a larger screen.
const char* const kCatalogue = R"(program Test
sheet test
scale 10
space 11 8 10
bodies 3
picture grundriss imgG 113 81 1 0
picture aufriss imgA 113 110 1 105
picture frontalriss imgS 141 138 29 133 centred
body 1 Quader
  solid box 0 0 0 10 8 9
end
body 2 Quader, 0,4 Pixel breiter
  solid box 0 0 0 10.04 8 9
end
body 3 schmaler Quader
  solid box 0 0 0 6 8 9
end
)";

struct Fixture : CatalogueFixture {
    Fixture() : CatalogueFixture(kCatalogue) {}
};

} // namespace

TEST(PixelTwins, AWrongCandidateWithTheRightOnesPixelsButOtherLinesIsNamed) {
    Fixture f;
    ASSERT_EQ(f.at("imgA", 1).bitmap, f.at("imgA", 2).bitmap);
    ASSERT_NE(f.at("imgA", 1).scaled, f.at("imgA", 2).scaled);
    proof::Prover prover(f.catalogue);
    Task task{"die Aufgabe", &f.catalogue, {f.at("imgG", 1), f.at("imgS", 1)}, {Selector{}}};
    task.selectors[0].options = {single(f.at("imgA", 1), true), single(f.at("imgA", 2), false),
                                 single(f.at("imgA", 3), false)};
    // On lines the wider box is excluded: the proof alone calls the task eindeutig.
    const proof::TaskVerdict verdict = prover.prove(task);
    EXPECT_TRUE(verdict.unique()) << proof::describe(verdict);
    const std::vector<std::string> twins = proof::pixelTwins(task, prover);
    ASSERT_EQ(twins.size(), 1U);
    EXPECT_EQ(twins[0], "imgA02 (falsch): dieselben Pixel wie imgA01");
}

TEST(PixelTwins, CandidatesOfTheirOwnPixelsHaveNoTwin) {
    Fixture f;
    proof::Prover prover(f.catalogue);
    Task task{"die Aufgabe", &f.catalogue, {f.at("imgG", 1), f.at("imgS", 1)}, {Selector{}}};
    task.selectors[0].options = {single(f.at("imgA", 1), true), single(f.at("imgA", 3), false)};
    EXPECT_TRUE(proof::pixelTwins(task, prover).empty());
}
