// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

using namespace kavento::drawing;

namespace {

const std::string kHeader = "program Kavento1\n"                    // 1
                            "scale 10\n"                            // 2
                            "space 10 8 10\n"                       // 3
                            "bodies 1\n"                            // 4
                            "picture aufriss imgA 113 113 6 110\n"; // 5

// Returns the message of the first CatalogueError, whether it comes from parsing, from building
// the solid or from drawing it in the first picture. Other exceptions pass through and fail the
// test.
std::string errorOf(const std::string& text) {
    try {
        const Catalogue c = parseCatalogue(text, "test.kat");
        for (const Body& body : c.bodies) {
            (void)Model(c, body).picture(c.pictures.front());
        }
    } catch (const CatalogueError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(Catalogue, ReadsHeaderPicturesBodiesAndComments) {
    const Catalogue c =
        parseCatalogue("# comment\n" + kHeader +
                           "picture frontalriss imgF 167 140 47 133 window TfrmX digits 1 name 1 Spezial\n"
                           "body 1 Quader # trailing comment\n"
                           "  solid box 0 0 0 10 8 10\n"
                           "  cut plane 10 0 6  1 -1 1\n"
                           "end\n",
                       "k.kat");
    EXPECT_EQ(c.program, "Kavento1");
    EXPECT_EQ(c.scale, 10);
    EXPECT_EQ(c.depth, 8);
    ASSERT_EQ(c.pictures.size(), 2u);
    EXPECT_EQ(c.pictures[0].name(7), "imgA07");
    // Without "digits" the body number is padded to two places, so 7 gives imgA07. With "digits 1"
    // body 3 gives imgF3, and "name 1" replaces the whole name for body 1.
    EXPECT_EQ(c.pictures[1].name(1), "Spezial");
    EXPECT_EQ(c.pictures[1].name(3), "imgF3");
    EXPECT_EQ(c.pictures[1].window, "TfrmX");
    ASSERT_EQ(c.bodies.size(), 1u);
    EXPECT_EQ(c.bodies[0].title, "Quader");
    ASSERT_EQ(c.bodies[0].steps.size(), 2u);
    EXPECT_EQ(c.bodies[0].steps[1].primitive, Primitive::Plane);
    EXPECT_EQ(c.bodies[0].steps[1].line, 10);
    // The sheet is the file name without its extension.
    EXPECT_EQ(c.sheet, "k");
}

TEST(Catalogue, BadCataloguesStopWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Fills the 10 x 8 x 10 space exactly, so it stands on the floor and at the back wall and
    // cases using it fail only for the fault they add.
    const std::string box = "  solid box 0 0 0 10 8 10\n";
    const std::vector<Case> cases{
        {kHeader + "colour red\n", "test.kat:6: unbekanntes Schlüsselwort „colour“"},
        {kHeader + "body 1\n  solid box 0 0 0 10 8\nend\n", "test.kat:7: „box“ braucht 6 Angaben, nicht 5"},
        {kHeader + "body 1\n  solid box 0 0 0 10 8 1O\nend\n", "test.kat:7: „1O“ ist keine Zahl"},
        {kHeader + "body 1\n  solid sphere 0 0 0 1\nend\n", "test.kat:7: unbekannte Grundform „sphere“"},
        {kHeader + "body 1\n  solid prismz 0 10  0 0  10 0\nend\n",
         "test.kat:7: „prismz“ braucht zwei Grenzen"},
        {kHeader + "body 1\n  add box 0 0 0 10 8 10\nend\n", "test.kat:7: ein Körper beginnt mit „solid“"},
        {kHeader + "body 1\n" + box + "end\nbody 1\n" + box + "end\n",
         "test.kat:9: Körper 1 doppelt (schon in Zeile 6)"},
        {"program Kavento1\nscale 10\nspace 10 8 10\nbodies 2\npicture aufriss imgA 113 113 6 110\nbody 1\n" +
             box + "end\n",
         "test.kat:4: Körper 2 fehlt"},
        {kHeader + "body 2\n" + box + "end\n", "test.kat:6: Körper 2 liegt nicht zwischen 1 und 1"},
        {kHeader + "body 1\n" + box, "test.kat:6: Körper 1 endet nicht mit „end“"},
        {kHeader + "picture seitenriss imgK 10 10 0 0\n", "test.kat:6: unbekannter Riss „seitenriss“"},
        {"scale 10\nspace 10 8 10\nbodies 1\npicture aufriss imgA 113 113 6 110\nbody 1\n" + box + "end\n",
         "test.kat:5: „program“ fehlt"},
        {kHeader + "title 2\nbody 1\n" + box + "end\n", "test.kat:6: Körper 2 des Titelbilds gibt es nicht"},
        // Faults found while building the solid name the step or the body.
        {kHeader + "body 1\n" + box + "  cut box -1 -1 -1 12 10 12\nend\n",
         "test.kat:8: Körper 1 lässt sich nicht bilden: danach bleibt nichts übrig"},
        {kHeader + "body 1\n  solid prismz 0 10  0 0  5 0  10 0\nend\n",
         "test.kat:7: Körper 1 lässt sich nicht bilden"},
        {kHeader + "body 1\n  solid box 0 0 1 10 8 9\nend\n",
         "test.kat:6: Körper 1 steht nicht auf dem Boden"},
        {kHeader + "body 1\n  solid box 0 0 0 10 6 10\nend\n",
         "test.kat:6: Körper 1 steht nicht an der Rückwand"},
        {kHeader + "body 1\n  solid box 0 0 0 12 8 10\nend\n", "test.kat:6: Körper 1 ragt aus dem Raum"},
        {kHeader + "body 1\n" + box + "  cut box 4 0 0 2 8 10\nend\n",
         "test.kat:6: Körper 1 zerfällt in 2 Teile"},
        {"program Kavento1\nscale 20\nspace 10 8 10\nbodies 1\npicture aufriss imgA 113 113 6 110\nbody 1\n" +
             box + "end\n",
         "test.kat:6: Körper 1 passt nicht in imgA01 (113 x 113)"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.text);
        // rfind() from position 0 tests for a prefix, so an expected message may leave out the end
        // of the real one. "no error" matches none of them, as they all begin with the file name.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "expected: " << c.message << "\n     got: " << error;
    }
}

namespace {

// The step a printed catalogue line reads back as, inside a body of its own.
Step reread(const Step& step) {
    const std::string line = stepLine(step);
    // A body has to begin with "solid", so an add or cut gets a unit box in front of it. The
    // printed step is last either way, which is why back() finds it. The body is only parsed,
    // never built, so the cut need not suit the box.
    const std::string first = step.operation == Operation::Solid ? "" : " solid box 0 0 0 1 1 1\n";
    const Catalogue c = parseCatalogue(kHeader + "body 1\n" + first + " " + line + "\nend\n", "reread.kat");
    return c.bodies.front().steps.back();
}

} // namespace

TEST(Catalogue, EveryStepOfEveryCataloguePrintsAsALineThatParsesBackToIt) {
    int steps = 0;
    for (const Catalogue& catalogue : readCatalogues(KAVENTO_CATALOGUE_DIR)) {
        // Pointers, because a braced list of the vectors themselves would copy them.
        for (const std::vector<Body>* bodies : {&catalogue.bodies, &catalogue.decoys}) {
            for (const Body& body : *bodies) {
                for (const Step& step : body.steps) {
                    EXPECT_TRUE(reread(step).sameAs(step))
                        << catalogue.file << ":" << step.line << ": " << stepLine(step);
                    // Counted because an empty directory would otherwise pass without a single
                    // comparison.
                    ++steps;
                }
            }
        }
    }
    EXPECT_GT(steps, 100); // the catalogues were found
}

TEST(Catalogue, StepsWithNumbersNoCatalogueWritesStillReadBackExactly) {
    // Computed steps (the search's cuts) carry values a short decimal form would round.
    const Step cases[] = {
        {Operation::Cut, Primitive::Plane, {0.1 + 0.2, 1.0 / 3, -0.0, -0.8, 1e-9, 1}, 0},
        {Operation::Add, Primitive::PrismZ, {0, 2.5, 0, 0, 10, 0, 10, 8, 1e6 + 0.5, 7.25}, 0},
        {Operation::Solid, Primitive::Frustum, {0, 0, 0, 4, 4, 2, 1, 1, 2, 2}, 0},
        {Operation::Cut, Primitive::Cylinder, {5, 4, 0, 2.0 / 3, 9}, 0},
    };
    for (const Step& step : cases) {
        EXPECT_TRUE(reread(step).sameAs(step)) << stepLine(step);
    }
    // 0.1 + 0.2 is slightly more than 0.3 in binary. A zero after the 3 shows that the further
    // digits are written and not rounded away to "0.3".
    EXPECT_EQ(stepLine(cases[0]).substr(0, 14), "cut plane 0.30");
    // Whole numbers print without a decimal point, as in the catalogues written by hand.
    EXPECT_EQ(stepLine(cases[2]), "solid frustum 0 0 0 4 4 2 1 1 2 2");
}
