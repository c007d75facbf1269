// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered picture sets: bodies say which picture of a set they give; several bodies may give one
// picture, which must then come out the same for each of them.
#include "catalogue/Catalogue.h"
#include "solid/CatalogueRendering.h"

#include <gtest/gtest.h>

using namespace kavento::drawing;

namespace {

// A plain box and a box with a groove at the back, whose Aufriss shows the groove dashed.
const std::string kHeader = "program Kavento2\n"                             // 1
                            "scale 10\n"                                     // 2
                            "space 10 8 10\n"                                // 3
                            "bodies 2\n"                                     // 4
                            "picture aufriss imgA 103 110 1 105 numbers 1\n" // 5
                            "picture grundriss imgG 103 81 1 0 numbers 2\n"; // 6
const std::string kBody1 = "body 1 Quader\n"                                 // 7
                           "  gives imgA 1 imgG 1\n"                         // 8
                           "  solid box 0 0 0 10 8 10\n"                     // 9
                           "end\n";                                          // 10
// The profile steps in from y 8 to y 5 between x 4 and x 6, a groove 2 wide and 3 deep over the
// whole height from 0 to 10.
const std::string kBody2 = "body 2 Quader mit Nut hinten\n"                  // 11
                           "  gives imgA 1 imgG 2\n"                         // 12
                           "  solid prismz 0 10  0 0  10 0  10 8  6 8  6 5  4 5  4 8  0 8\n"
                           "end\n";

// Runs parsing and rendering together, so a message from either stage comes back. Text without a
// fault gives "no error", which makes a missing error show up as a plain string mismatch.
std::string errorOf(const std::string& text) {
    try {
        (void)renderCatalogue(parseCatalogue(text, "quiz.kat"));
    } catch (const CatalogueError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(NumberedSet, BodiesGiveTheirNumbersAndASharedPictureOnce) {
    // The groove at the back shows dashed in the Aufriss, so for a shared Aufriss both need it.
    const std::string grooved = "  solid prismz 0 10  0 0  10 0  10 8  6 8  6 5  4 5  4 8  0 8\n";
    const Catalogue c = parseCatalogue(kHeader + "body 1 Quader mit Nut hinten\n  gives imgA 1 imgG 1\n" +
                                           grooved + "end\n" + kBody2,
                                       "quiz.kat");
    // The size is asserted because the next lines index into the list.
    ASSERT_EQ(c.pictures.size(), 2u);
    EXPECT_EQ(c.pictures[1].numbered, 2);
    // Body 2 gives imgG 2 but imgA 1, so its number depends on the picture set asked, not on the
    // body's own number.
    EXPECT_EQ(c.pictures[1].numberOf(c.body(2)), 2);
    EXPECT_EQ(c.pictures[0].numberOf(c.body(2)), 1);
    EXPECT_EQ(c.body(1).gives.at("imgG"), 1);

    const std::vector<RenderedPicture> pictures = renderCatalogue(c);
    // Two bodies with two pictures each make four entries, body by body and in the order of the
    // picture lines. A shared picture still has an entry for each body that gives it.
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].name, "imgA01");
    // 0 marks the entry that is not a repeat; a repeat holds the number of the earlier body, here
    // 1 for body 2's imgA01.
    EXPECT_EQ(pictures[0].sameAs, 0);
    EXPECT_EQ(pictures[2].name, "imgA01");
    EXPECT_EQ(pictures[2].body, 2);
    EXPECT_EQ(pictures[2].sameAs, 1);
    EXPECT_EQ(pictures[3].name, "imgG02");
    EXPECT_EQ(pictures[3].bitmap.width(), 103);
}

TEST(NumberedSet, ABodyMayGiveNoPictureOfASet) {
    // Body 1 alone fills the set of one, so body 2 can leave out its gives line without leaving a
    // number unused.
    const Catalogue c = parseCatalogue(
        "program K\nscale 10\nspace 10 8 10\nbodies 2\npicture aufriss imgA 103 110 1 105 numbers 1\n"
        "body 1\n  gives imgA 1\n  solid box 0 0 0 10 8 10\nend\nbody 2\n  solid box 0 0 0 10 8 5\nend\n",
        "k.kat");
    const std::vector<RenderedPicture> pictures = renderCatalogue(c);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].body, 1);
}

TEST(NumberedSet, LivesBesideACandidateList) {
    // The set gives two pictures, the list three: neither size may leak into the other.
    const Catalogue c = parseCatalogue(
        kHeader +
            "picture aufriss K 103 110 1 105 count 3\n"
            "  candidate 1 body 2\n  candidate 2 body 1 mirror x\n  candidate 3 decoy 1\n"
            "decoys 1\ndecoy 1\n  solid box 0 0 0 10 8 5\nend\n" +
            kBody1 + kBody2.substr(0, kBody2.find("  solid")) + "  solid box 0 0 0 10 8 10\nend\n",
        "quiz.kat");
    ASSERT_EQ(c.pictures.size(), 3u);
    // The same argument yields 2 for the numbered set and 3 for the candidate list, whose own
    // count decides.
    EXPECT_EQ(c.pictures[1].pictureCount(2), 2);
    EXPECT_EQ(c.pictures[2].pictureCount(2), 3);
    // 0 means the body has no number in this picture, as a candidate list is not filled through
    // gives.
    EXPECT_EQ(c.pictures[2].numberOf(c.body(1)), 0);

    // Each name carries its flags as a suffix, "=" for a repeat and "c" for a candidate, so a
    // single comparison checks order, names and flags.
    std::vector<std::string> names;
    for (const RenderedPicture& p : renderCatalogue(c)) {
        names.push_back(p.name + (p.sameAs != 0 ? "=" : "") + (p.candidate != 0 ? "c" : ""));
    }
    // The bodies' pictures come first, then the list's three. Only body 2's imgA01 is a repeat.
    EXPECT_EQ(names,
              (std::vector<std::string>{"imgA01", "imgG01", "imgA01=", "imgG02", "K01c", "K02c", "K03c"}));
}

TEST(NumberedSet, ASharedPictureDrawnDifferentlyNamesThePictureAndBothBodies) {
    // Body 1 has no groove: its Aufriss lacks the dashed lines of body 2's.
    EXPECT_EQ(errorOf(kHeader + kBody1 + kBody2),
              "quiz.kat:12: imgA01: Körper 1 und Körper 2 zeichnen es verschieden");
}

TEST(NumberedSet, BadNumberingStopsWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Shared by the cases below as a valid solid, so that the numbering is what each body has
    // wrong.
    const std::string box = "  solid box 0 0 0 10 8 10\n";
    const std::vector<Case> cases = {
        {kHeader + "body 1\n  gives imgA 1 imgG 1\n" + box + "end\nbody 2\n  gives imgA 1\n" + box + "end\n",
         "quiz.kat:6: imgG02 gibt kein Körper"},
        {kHeader + "body 1\n  gives imgA 1 imgG 3\n" + box + "end\n" + kBody2,
         "quiz.kat:8: Körper 1: imgG03 liegt nicht zwischen 1 und 2"},
        {kHeader + "body 1\n  gives imgA 1 imgX 1\n" + box + "end\n" + kBody2,
         "quiz.kat:8: Körper 1: „imgX“ ist kein nummerierter Bildsatz („picture … numbers N“)"},
        {kHeader + "body 1\n  gives imgA 1 imgA 1\n" + box + "end\n" + kBody2,
         "quiz.kat:8: Körper 1 gibt „imgA“ zweimal"},
        {kHeader + "body 1\n  gives imgA\n" + box + "end\n" + kBody2,
         "quiz.kat:8: „gives“ braucht Paare aus Bildname und Nummer"},
        {kHeader + "body 1\n  gives imgA eins\n" + box + "end\n" + kBody2,
         "quiz.kat:8: „eins“ ist keine Zahl"},
        {kHeader + "gives imgA 1\n", "quiz.kat:7: „gives“ außerhalb eines Körpers"},
        {"program K\nscale 10\nspace 10 8 10\nbodies 1\npicture aufriss imgA 103 110 1 105 numbers 0\n",
         "quiz.kat:5: „numbers“ braucht mindestens ein Bild"},
        {"program K\nscale 10\nspace 10 8 10\nbodies 1\npicture aufriss imgA 103 110 1 105 numbers 1 count "
         "1\n",
         "quiz.kat:5: „numbers“ und „count“ schließen einander aus"},
        // A candidate list's pictures belong to no body, and decoys give nothing.
        {kHeader +
             "picture aufriss K 103 110 1 105 count 1\n  candidate 1 body 1\n"
             "body 1\n  gives imgA 1 imgG 1 K 1\n" +
             box + "end\n" + kBody2,
         "quiz.kat:10: Körper 1: „K“ ist kein nummerierter Bildsatz („picture … numbers N“)"},
        {kHeader + "decoys 1\ndecoy 1\n  gives imgA 1\n",
         "quiz.kat:9: „gives“ gibt es nicht in Täuschkörper 1"},
        // Pictures without `numbers` stay one per body and take no `gives`.
        {"program K\nscale 10\nspace 10 8 10\nbodies 1\npicture aufriss imgA 103 110 1 105\n"
         "body 1\n  gives imgA 1\n" +
             box + "end\n",
         "quiz.kat:7: Körper 1: „imgA“ ist kein nummerierter Bildsatz („picture … numbers N“)"},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a failure, and the catalogue text in the
        // output tells which one failed.
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
    }
}
