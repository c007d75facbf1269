// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue statements of window-owned pictures: composites, pictures placed in a composite,
// candidate lists with decoys and the typical mistakes of a view.
#include "catalogue/Catalogue.h"
#include "flat/Frames.h"
#include "solid/CatalogueRendering.h"

#include <gtest/gtest.h>

using namespace kavento::drawing;

namespace {

// A 10 x 8 x 10 space at 5 pixels per unit: views 51 wide, 41 deep, 51 high.
const std::string kHeader = "program Kavento9\n"                                            // 1
                            "scale 5\n"                                                     // 2
                            "space 10 8 10\n"                                               // 3
                            "bodies 2\n"                                                    // 4
                            "decoys 1\n"                                                    // 5
                            "composite BL 290 290 three  aufriss 37 163  kreuzriss 157 163" //
                            "  grundriss 37 185  window TfrmA\n";                           // 6
const std::string kBodies = "body 1 Stufe\n"                                                //
                            "  solid prismx 0 10  0 0  0 10  4 10  4 5  8 5  8 0\n"         //
                            "end\n"                                                         //
                            "body 2 Quader\n"                                               //
                            "  solid box 0 0 0 10 8 10\n"                                   //
                            "end\n"                                                         //
                            "decoy 1 Keil\n"                                                //
                            "  solid prismy 0 8  0 0  10 0  10 10\n"                        //
                            "end\n";

// Parsing and rendering share one try block, so an error from either step comes back as text. A
// catalogue that passes gives "no error", which begins none of the expected messages. An exception
// of another type goes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        const Catalogue c = parseCatalogue(text, "w.kat");
        (void)renderCatalogue(c);
    } catch (const CatalogueError& error) {
        return error.what();
    }
    return "no error";
}

// The result refers into the vector, which must outlive it; the tests keep theirs in a local
// variable. The first picture of that name wins, and an unknown name throws with the name as its
// text.
const RenderedPicture& find(const std::vector<RenderedPicture>& all, const std::string& name) {
    for (const RenderedPicture& p : all) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::out_of_range(name);
}

} // namespace

// Checks the placement twice: as numbers in the parsed statement, then in pixels, by laying the
// rendered picture back on the composite at the corner it belongs to.
TEST(WindowCatalogue, PicturesPlacedInACompositeRebuildIt) {
    const Catalogue c = parseCatalogue(kHeader +
                                           "picture aufriss BR 60 60 from BL 30 110 window TfrmB suffix A\n"
                                           "  place 2 37 113 51 51\n" +
                                           kBodies,
                                       "w.kat");
    const PictureSpec& a = c.pictures.at(1);
    // The composite's Aufriss anchor (37, 163) seen from the picture's corner (30, 110).
    EXPECT_EQ(a.box(1), (PictureBox{60, 60, 7, 53}));
    // Body 2 has its own corner, (37, 113), so its anchor becomes 37 - 37 = 0 and 163 - 113 = 50.
    // The size of 51 holds the view exactly: 10 units of 5 pixels are 50 steps plus the closing
    // pixel.
    EXPECT_EQ(a.box(2), (PictureBox{51, 51, 0, 50}));
    EXPECT_EQ(a.name(2), "BR02A");
    const std::vector<RenderedPicture> all = renderCatalogue(c);
    for (int k : {1, 2}) {
        const Bitmap& composite = find(all, "BL0" + std::to_string(k)).bitmap;
        // The composite lies over the three-view frame; its Aufriss is where the picture goes.
        Bitmap framed = threeViewFrame();
        // Laying the composite on a bare frame must give the composite again, so the frame's black
        // pixels have to be in it already.
        framed.overlay(composite, 0, 0);
        EXPECT_EQ(framed, composite);
        const Bitmap& aufriss = find(all, "BR0" + std::to_string(k) + "A").bitmap;
        Bitmap stacked = composite;
        // These corners repeat the catalogue text above: (30, 110) from its "from" for body 1,
        // (37, 113) from "place 2" for body 2. A change there has to be made here too.
        stacked.overlay(aufriss, k == 1 ? 30 : 37, k == 1 ? 110 : 113);
        EXPECT_EQ(stacked, composite) << k;
        // A blank picture would pass the stacking test as well, since it adds nothing; this rules
        // it out.
        EXPECT_GT(aufriss.blackCount(), 0);
    }
}

// With a count, the picture numbers stand for candidates and not for bodies: BR02K is body 1
// mirrored, BR05K is body 2. BR01K, the right one, is what the others are measured against.
TEST(WindowCatalogue, CandidateListsShowBodiesDecoysAndMistakes) {
    // The corner (150, 110) puts the composite's Kreuzriss anchor (157, 163) at column 157 - 150 =
    // 7 and row 163 - 110 = 53. A depth of 8 units at 5 pixels then reaches column 47, the bounds
    // used for the flip below.
    const Catalogue c = parseCatalogue(kHeader +
                                           "picture kreuzriss BR 60 60 from BL 150 110 suffix K count 5\n"
                                           "  candidate 1 body 1\n"
                                           "  candidate 2 body 1 mirror y\n"
                                           "  candidate 3 body 1 mirror x hidden solid\n"
                                           "  candidate 4 decoy 1 hidden none\n"
                                           "  candidate 5 body 2\n" +
                                           kBodies,
                                       "w.kat");
    ASSERT_EQ(c.decoys.size(), 1u);
    EXPECT_EQ(c.decoy(1).label(), "Täuschkörper 1");
    const PictureSpec& k = c.pictures.at(1);
    // The catalogue has two bodies, yet the list has five pictures: the count decides.
    EXPECT_EQ(k.pictureCount(2), 5);
    // Sources are looked up by the candidate's own number, which starts at 1, so entry 3 is the
    // statement "candidate 3".
    EXPECT_EQ(k.sources.at(3).mirror, Mirror::X);
    EXPECT_EQ(k.sources.at(3).hidden, HiddenLines::Solid);
    EXPECT_TRUE(k.sources.at(4).decoy);
    EXPECT_EQ(k.sources.at(4).hidden, HiddenLines::Omitted);

    const std::vector<RenderedPicture> all = renderCatalogue(c);
    const Bitmap& right = find(all, "BR01K").bitmap;
    // The plain candidate's note names the body alone; candidate 3 gets its mirroring and its
    // changed hidden lines added after it.
    EXPECT_EQ(find(all, "BR01K").note, "K1");
    EXPECT_EQ(find(all, "BR03K").note, "K1 spx vvoll");
    // Seen from the left the step is its profile, columns 7 (back) to 47 (front); with front and
    // back swapped the picture is mirrored about column 27.
    Bitmap flipped(right.width(), right.height());
    // The expected mirror picture is built pixel by pixel, without the renderer's own mirroring.
    // Columns outside 7 to 47 stay white, so a stray pixel there in BR02K fails the comparison.
    for (int y = 0; y < right.height(); ++y) {
        for (int x = 7; x <= 47; ++x) {
            if (right.black(x, y)) {
                // Mirroring about column 27 sends x to 2 * 27 - x: 7 goes to 47 and 47 to 7, while
                // the upright of the step at y 4, in column 47 - 4 * 5 = 27, stays in place.
                flipped.setBlack(54 - x, y);
            }
        }
    }
    // Without this check the next one could pass on a profile that is its own mirror image.
    EXPECT_NE(find(all, "BR02K").bitmap, right);
    EXPECT_EQ(find(all, "BR02K").bitmap, flipped);
    // From the right side (x mirrored) the profile is the same, every edge still visible.
    EXPECT_EQ(find(all, "BR03K").bitmap, right);
    EXPECT_NE(find(all, "BR05K").bitmap, right);
    // The composite's Kreuzriss is the right candidate's.
    Bitmap stacked = find(all, "BL01").bitmap;
    // The corner is the one in the picture's "from". BL01 is body 1's composite, so the candidate
    // showing body 1 must add nothing to it.
    stacked.overlay(right, 150, 110);
    EXPECT_EQ(stacked, find(all, "BL01").bitmap);
}

TEST(WindowCatalogue, HiddenLinesDrawnSolidOrLeftOut) {
    // The step seen from the front hides its lower back edge behind the front face.
    const Catalogue c = parseCatalogue(kHeader +
                                           "picture aufriss BR 60 60 from BL 30 110 suffix A count 3\n"
                                           "  candidate 1 body 1\n"
                                           "  candidate 2 body 1 hidden solid\n"
                                           "  candidate 3 body 1 hidden none\n" +
                                           kBodies,
                                       "w.kat");
    // The pictures differ in a single line, the top of the low back half at height 5, behind a
    // front face 10 high. With the anchor at (7, 53) it lies in row 53 - 5 * 5 = 28, from column 7
    // to 57.
    const std::vector<RenderedPicture> all = renderCatalogue(c);
    const Bitmap& dashed = find(all, "BR01A").bitmap;
    const Bitmap& solid = find(all, "BR02A").bitmap;
    const Bitmap& none = find(all, "BR03A").bitmap;
    // The strict comparisons are needed because the overlays below would also hold if the hidden
    // setting had no effect and the pictures were equal.
    EXPECT_GT(solid.blackCount(), dashed.blackCount());
    EXPECT_LT(none.blackCount(), dashed.blackCount());
    // Grows from the sparsest picture to the fullest. When the overlay equals the picture just
    // laid on, that picture already held the black pixels beneath it.
    Bitmap both = none;
    both.overlay(dashed, 0, 0);
    EXPECT_EQ(both, dashed); // leaving hidden lines out takes away, adds nothing
    both.overlay(solid, 0, 0);
    EXPECT_EQ(both, solid); // a dashed line lies on the solid one
}

TEST(WindowCatalogue, BadStatementsStopWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string list = "picture aufriss BR 60 60 from BL 30 110 count 2\n"; // line 7
    const std::vector<Case> cases{
        {kHeader + "picture aufriss BR 60 60 from XX 30 100\n" + kBodies,
         "w.kat:7: kein Sammelbild „XX“ vor dieser Zeile"},
        {kHeader + "picture frontalriss BR 60 60 from BL 30 110\n" + kBodies,
         "w.kat:7: das Sammelbild „BL“ hat keinen frontalriss"},
        {kHeader + "picture aufriss BR 60 60 0 0 place 1 0 0 5 5\n" + kBodies,
         "w.kat:7: „place“ braucht vorher „from“"},
        {kHeader + "picture aufriss BR 60 60 from BL 30 110 place 3 0 0 5 5\n" + kBodies,
         "w.kat:7: Bild 3 von BR gibt es nicht (1 bis 2)"},
        {kHeader + "picture aufriss BR 60 60 from BL 30 110\n  place 1 0 0 5 5\n  place 3 0 0 5 5\n" +
             kBodies,
         "w.kat:9: Bild 3 von BR gibt es nicht (1 bis 2)"},
        {kHeader + "picture aufriss BR 60 60 from BL 30 110\n  place 1 0 0 5 5 place 2\n" + kBodies,
         "w.kat:8: unbekannte oder unvollständige Angabe „place“ bei „place“"},
        {"program K\nplace 1 0 0 5 5\n", "w.kat:2: „place“ gehört unter ein „picture“"},
        {kHeader + "picture aufriss BR 60 60 0 0 frame round\n" + kBodies,
         "w.kat:7: unbekannter Rahmen „round“ (none, plain, two, three)"},
        {kHeader + "composite BX 290 290 two aufriss 0 0 aufriss 1 1\n" + kBodies,
         "w.kat:7: der aufriss steht zweimal im Sammelbild"},
        {kHeader + "composite BX 290 290 two window W\n" + kBodies,
         "w.kat:7: „composite“ braucht mindestens 7 Angaben"},
        {kHeader + "candidate 1 body 1\n" + kBodies,
         "w.kat:7: „candidate“ gehört unter ein „picture“ mit „count“"},
        {kHeader + list + "  candidate 1 body 1\n" + kBodies,
         "w.kat:7: Kandidat 2 von BR02 fehlt („candidate“)"},
        {kHeader + list + "  candidate 1 body 1\n  candidate 3 body 1\n" + kBodies,
         "w.kat:9: Kandidat 3 liegt nicht zwischen 1 und 2"},
        {kHeader + list + "  candidate 1 body 1\n  candidate 1 body 2\n" + kBodies,
         "w.kat:9: Kandidat 1 von BR doppelt"},
        {kHeader + list + "  candidate 1 body 3\n  candidate 2 body 1\n" + kBodies,
         "w.kat:8: Körper 3 für BR01 gibt es nicht"},
        {kHeader + list + "  candidate 1 decoy 2\n  candidate 2 body 1\n" + kBodies,
         "w.kat:8: Täuschkörper 2 für BR01 gibt es nicht"},
        {kHeader + list + "  candidate 1 body 1 mirror w\n  candidate 2 body 1\n" + kBodies,
         "w.kat:8: unbekannte Angabe „mirror w“ bei „candidate“"},
        {kHeader + list + "  candidate 1 shape 1\n  candidate 2 body 1\n" + kBodies,
         "w.kat:8: „candidate“ zeigt einen „body“ oder einen „decoy“, nicht „shape“"},
        {kHeader + "picture aufriss BR 60 60 0 0 frame two\n" + kBodies,
         "w.kat:7: BR01: die Rahmen mit Achsen gibt es nur in 290 x 290"},
        {kHeader + kBodies + "decoy 1 Zweimal\n  solid box 0 0 0 10 8 10\nend\n",
         "w.kat:16: Täuschkörper 1 doppelt (schon in Zeile 13)"},
        {"program K\nscale 5\nspace 10 8 10\nbodies 1\ndecoys 1\npicture aufriss A 60 60 0 50\nbody 1\n"
         "  solid box 0 0 0 10 8 10\nend\n",
         "w.kat:5: Täuschkörper 1 fehlt"},
        // A decoy is held to the same rules as a body, and named as one.
        {kHeader +
             "body 1\n  solid box 0 0 0 10 8 10\nend\nbody 2\n  solid box 0 0 0 10 8 10\nend\n"
             "decoy 1\n  solid box 0 0 1 10 8 9\nend\n" +
             list + "  candidate 1 decoy 1\n  candidate 2 body 1\n",
         "w.kat:13: Täuschkörper 1 steht nicht auf dem Boden"},
        // A composite view that leaves its picture names the view.
        {"program K\nscale 5\nspace 10 8 10\nbodies 1\ncomposite BL 290 290 three aufriss 270 163\n"
         "body 1\n  solid box 0 0 0 10 8 10\nend\n",
         "w.kat:6: Körper 1 passt nicht in BL01 (290 x 290, aufriss)"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.text);
        // Searching backwards from position 0 can match at 0 alone, so this is a starts-with test.
        // Text after the expected part is left open; a different line number or reason fails.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "expected: " << c.message << "\n     got: " << error;
    }
}
