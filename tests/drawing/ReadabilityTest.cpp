// SPDX-License-Identifier: GPL-3.0-or-later
// The readability lint on small drawings and on bodies that show each fault. The catalogues
// themselves are linted by the generator on every build.
#include "flat/Readability.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using kavento::Riss;
using namespace kavento::drawing;

namespace {

constexpr LineKind V = LineKind::Visible;
constexpr LineKind H = LineKind::Hidden;

// The second member stays empty, so the line rules are tried on the given pieces alone.
LineDrawing of(std::vector<Piece> pieces) {
    return {std::move(pieces), {}};
}

// Puts one finding on each line. No findings give an empty string, which the tables below compare
// with "" when a case must be clean.
std::string joined(const std::vector<ReadabilityFinding>& findings) {
    std::string out;
    for (const ReadabilityFinding& f : findings) {
        out += f.what + "\n";
    }
    return out;
}

// A one-body catalogue whose Frontalriss and Aufriss are linted.
std::vector<ReadabilityFinding> findingsOf(const std::string& steps) {
    // `steps` goes in directly before "end", so it has to close its last line with a newline
    // itself, or "end" would join that step. The header declares one body, which is why the steps
    // carry no body line of their own.
    const Catalogue c = parseCatalogue("program Kavento1\nsheet t\nscale 10\nspace 10 8 10\nbodies 1\n"
                                       "picture frontalriss F 167 140 47 133 centred\n"
                                       "picture aufriss A 113 113 6 110\n"
                                       "body 1\n" +
                                           steps + "end\n",
                                       "t.kat");
    const Model m(c, c.body(1));
    // Findings of both pictures go into one list without the picture they came from: an empty list
    // means the body is clean in the Frontalriss and in the Aufriss alike.
    std::vector<ReadabilityFinding> all;
    for (const PictureSpec& p : c.pictures) {
        for (ReadabilityFinding& f : m.checkedPicture(p, 1).findings) {
            all.push_back(std::move(f));
        }
    }
    return all;
}

// A rectangle of the picture as a face; `near0` says how near the viewer it lies.
ProjectedFace rectangle(double left, double top, double right, double bottom, double facing,
                        double near0 = 0) {
    // The corners run round the outline from the left top. `near0` matters only against another
    // face: the covering cases leave the first face at 0 and put the second at 1 (in front) or -1
    // (behind).
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, facing, 0, 0, near0};
}

// One body in a one-picture catalogue, and the finding its picture must give (a part of its
// text) or nothing.
struct PictureCase {
    const char* name;
    const char* header;
    const char* steps;
    const char* found;
};

void expectFinding(const PictureCase& c) {
    const Catalogue catalogue =
        parseCatalogue(std::string(c.header) + "body 1\n" + c.steps + "end\n", "t.kat");
    const Model m(catalogue, catalogue.body(1));
    const std::string found = joined(m.checkedPicture(catalogue.pictures.front(), 1).findings);
    if (c.found == nullptr) {
        EXPECT_EQ(found, "") << c.name;
    } else {
        EXPECT_NE(found.find(c.found), std::string::npos) << c.name << "\n" << found;
    }
}

} // namespace

TEST(Readability, LinesRunningCloseAreFoundOnlyWhenBesideEachOtherForLong) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        bool found;
    };
    // The gap and the shared length both count. In the third case the lines run beside each other
    // only from x = 35 to 40, and the end-to-end pair shares a single point. The fifth pair opens
    // from 2 px to 3 px over its 60 px and still counts as parallel.
    const Case cases[] = {
        {"parallel, 3 px apart, 40 long", {{{0, 0}, {40, 0}, V}, {{0, 3}, {40, 3}, H}}, true},
        {"parallel, 5 px apart", {{{0, 0}, {40, 0}, V}, {{0, 5}, {40, 5}, V}}, false},
        {"parallel, 5 px apart, overlapping 5 px", {{{0, 0}, {40, 0}, V}, {{35, 5}, {80, 5}, V}}, false},
        {"end to end on one line, visible then hidden", {{{0, 0}, {40, 0}, V}, {{40, 0}, {80, 0}, H}}, false},
        {"nearly parallel, 2 px apart", {{{0, 0}, {60, 0}, V}, {{0, 2}, {60, 3}, V}}, true},
        {"crossing at right angles", {{{0, 0}, {40, 0}, V}, {{20, -20}, {20, 20}, V}}, false},
    };
    for (const Case& c : cases) {
        const auto findings = lineFindings(of(c.pieces));
        // Only the presence of a finding is compared, not its kind: a case marked true passes on a
        // finding of whichever rule, while one marked false must be clean under all the rules of
        // lineFindings.
        EXPECT_EQ(!findings.empty(), c.found) << c.name << "\n" << joined(findings);
    }
}

// Each case names the finding it expects by a word of it, or none.
TEST(Readability, LinesLeavingACornerSideBySideAndCornersCrowdingALineAreFound) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        const char* found;
    };
    const Case cases[] = {
        // Lines from one corner: how long they stay within 2 px, not their angle alone.
        {"corner of 6 degrees, lines 60 px long: 19 px on neighbouring pixels",
         {{{0, 0}, {60, 0}, V}, {{0, 0}, {60, 6.3}, V}},
         "aus einer Ecke"},
        {"visible and dashed from one corner, 3 degrees",
         {{{0, 0}, {80, 0}, V}, {{0, 0}, {80, 4.2}, H}},
         "aus einer Ecke"},
        {"corner of 8.5 degrees (a steep pyramid), both solid",
         {{{0, 0}, {60, 0}, V}, {{0, 0}, {60, 9}, V}},
         nullptr},
        {"the same, one dashed: 13 px within 2 px",
         {{{0, 0}, {60, 0}, V}, {{0, 0}, {60, 9}, H}},
         "aus einer Ecke"},
        {"visible and dashed from one corner, 12 degrees",
         {{{0, 0}, {60, 0}, V}, {{0, 0}, {60, 12.75}, H}},
         nullptr},
        {"lines continuing each other through a corner",
         {{{0, 0}, {40, 0}, V}, {{0, 0}, {-40, 1}, V}},
         nullptr},
        // Corners crowding a line they do not lie on.
        {"a line passing 1.5 px from a corner",
         {{{0, 0}, {40, 0}, V}, {{0, 0}, {0, 40}, V}, {{-20, 17.88}, {17.88, -20}, V}},
         "Ecke 1.5 px neben einer sichtbaren"},
        {"the same line 6 px from the corner",
         {{{0, 0}, {40, 0}, V}, {{0, 0}, {0, 40}, V}, {{-20, 11.51}, {11.51, -20}, V}},
         nullptr},
        {"a line ending on another (a T-junction)", {{{0, 0}, {40, 0}, V}, {{20, 0}, {20, 30}, V}}, nullptr},
        {"a step 3 px high",
         {{{0, 0}, {20, 0}, V}, {{20, 0}, {20, 3}, V}, {{20, 3}, {40, 3}, V}},
         "Ecke 3.0 px"},
        {"a step 6 px high", {{{0, 0}, {20, 0}, V}, {{20, 0}, {20, 6}, V}, {{20, 6}, {40, 6}, V}}, nullptr},
        {"a dashed line 2 px beside a solid one",
         {{{0, 0}, {40, 0}, V}, {{10, 2}, {30, 2}, H}},
         "Ecke 2.0 px neben einer sichtbaren"},
    };
    for (const Case& c : cases) {
        const std::string findings = joined(lineFindings(of(c.pieces)));
        if (c.found == nullptr) {
            EXPECT_EQ(findings, "") << c.name;
        } else {
            EXPECT_NE(findings.find(c.found), std::string::npos) << c.name << "\n" << findings;
        }
    }
}

TEST(Readability, AHiddenLineShorterThanOneDashIsFound) {
    // Both end pixels are drawn, so a length of 2 covers three pixels, one fewer than a dash
    // needs.
    EXPECT_EQ(lineFindings(of({{{0, 0}, {2, 0}, H}})).size(), 1u);
    EXPECT_TRUE(lineFindings(of({{{0, 0}, {3, 0}, H}})).empty()); // four pixels: one whole dash
    // The same length passes as a visible line, since the rule concerns dashes only.
    EXPECT_TRUE(lineFindings(of({{{0, 0}, {2, 0}, V}})).empty());
}

TEST(Readability, FacesEdgeOnInTheObliqueViewOrNarrowInAnyViewAreFound) {
    // All three corners lie on the line x = y, so the outline has no area, in keeping with the
    // facing of 0.
    const ProjectedFace edgeOn{{{0, 0}, {30, 30}, {50, 50}}, 0.0};
    // `narrow` and `wide` differ only in height, 3 px against 8 px. Their facing of 0.2 is about
    // 11.5 degrees off edge-on, enough to keep the angle rule of the oblique view quiet for
    // `wide`.
    const ProjectedFace narrow{{{0, 0}, {60, 0}, {60, 3}, {0, 3}}, 0.2};
    const ProjectedFace wide{{{0, 0}, {60, 0}, {60, 8}, {0, 8}}, 0.2};
    EXPECT_EQ(faceFindings({edgeOn}, true).size(), 1u);
    EXPECT_TRUE(faceFindings({edgeOn}, false).empty()); // a wall seen from above is a line by design
    EXPECT_EQ(faceFindings({narrow}, false).size(), 1u);
    EXPECT_TRUE(faceFindings({wide}, true).empty());
}

TEST(Readability, FacesNearlyEdgeOnOrWithANarrowVisiblePartAreFound) {
    // `facing` is the sine of the angle between the face and the line of sight; the message turns
    // it back into degrees, so sin 3° = 0.052 has to read "3.0°".
    const double threeDegrees = std::sin(3 * std::numbers::pi / 180);
    const double eightDegrees = std::sin(8 * std::numbers::pi / 180);
    struct Case {
        const char* name;
        std::vector<ProjectedFace> faces;
        bool oblique;
        const char* found;
    };
    // The second face reaches past the first on the left, right and bottom, so its top edge alone
    // decides what stays visible: y 0 to 3 leaves a 3 px strip, y 0 to 20 leaves 20 px. Put
    // behind, it shows only a 5 px border around the first face, which is wide enough to pass.
    const Case cases[] = {
        {"3 degrees off edge-on, 20 px wide, oblique",
         {rectangle(0, 0, 60, 20, threeDegrees)},
         true,
         "3.0° neben der Blickrichtung"},
        {"8 degrees off edge-on, oblique", {rectangle(0, 0, 60, 20, eightDegrees)}, true, nullptr},
        {"3 degrees off edge-on in a principal view",
         {rectangle(0, 0, 60, 20, threeDegrees)},
         false,
         nullptr},
        {"a face covered by a nearer one but for a 3 px strip",
         {rectangle(0, 0, 60, 40, 0.5), rectangle(-5, 3, 65, 45, 0.5, 1)},
         false,
         "sichtbarer Teil einer Fläche nur 3.0 px"},
        {"the same two faces, the other one behind",
         {rectangle(0, 0, 60, 40, 0.5), rectangle(-5, 3, 65, 45, 0.5, -1)},
         false,
         nullptr},
        {"a face covered but for 20 px",
         {rectangle(0, 0, 60, 40, 0.5), rectangle(-5, 20, 65, 45, 0.5, 1)},
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        const std::string findings = joined(faceFindings(c.faces, c.oblique));
        if (c.found == nullptr) {
            EXPECT_EQ(findings, "") << c.name;
        } else {
            EXPECT_NE(findings.find(c.found), std::string::npos) << c.name << "\n" << findings;
        }
    }
}

TEST(Readability, EdgesThatOnlyMeetInThePictureAreFound) {
    // Two edges of different directions in the model lying on one line of the picture.
    const ProjectedEdge a{{0, 0}, {10, 10}, {{0, 0, 0}, {1, 0, 0}}};
    // Shares the vertex 1,0,0 with `a` and continues its picture line at 10,10, but runs along y
    // in the model where `a` runs along x. In the picture the bend cannot be seen.
    const ProjectedEdge b{{10, 10}, {20, 20}, {{1, 0, 0}, {1, 1, 0}}};
    // Also on the picture line x = y, but it starts at 30,30, away from the end of `a`, so the two
    // do not read as one line.
    const ProjectedEdge apart{{30, 30}, {40, 40}, {{2, 0, 0}, {2, 1, 0}}};
    // One edge of the body split at a vertex.
    const ProjectedEdge c{{10, 10}, {20, 20}, {{1, 0, 0}, {2, 0, 0}}};
    // The pair gives one finding, not one for each edge.
    EXPECT_EQ(joinedEdgeFindings({a, b}).size(), 1u);
    EXPECT_TRUE(joinedEdgeFindings({a, apart}).empty());
    EXPECT_TRUE(joinedEdgeFindings({a, c}).empty());
}

TEST(Readability, CentringIsMeasuredAndMadeByWholePixels) {
    // Extent x 10..30, y 10..40: centred in 41 x 51, 10 px left of the middle of 61 x 51.
    const LineDrawing d = of({{{10, 10}, {30, 10}, V}, {{10, 10}, {10, 40}, V}});
    // Pixels 0 to 40 have their middle at 20 and 0 to 50 at 25, the same as the middles of the
    // extents 10..30 and 10..40.
    EXPECT_TRUE(centringFindings(d, 41, 51).empty());
    EXPECT_EQ(centringFindings(d, 61, 51).size(), 1u);
    // The middle of 61 columns is 30 and the drawing's is 20, hence +10 to the right; the height
    // already fits, hence 0.
    const PixelShift shift = centringShift(d, 61, 51);
    EXPECT_EQ(shift.x, 10);
    EXPECT_EQ(shift.y, 0);
    // Closes the circle: the shift that was computed must satisfy the check that asked for it. The
    // extent is now 20..40, with its middle at 30.
    EXPECT_TRUE(centringFindings(shifted(d, shift), 61, 51).empty());
}

TEST(Readability, BodiesWithTheFaultsAreFoundAndTheirRedrawnFormsPass) {
    struct Case {
        const char* name;
        const char* steps;
        bool found;
    };
    // The faulty bodies stand next to close variants that pass, so the limits are held from both
    // sides. The roofs fall 5, 4 and 3 units over 5, which makes 45, 39 and 31 degrees. The
    // passing frustum changes only 8 to 6 and 4 to 2 from the one before it, and the passing
    // chimney keeps its size and only moves from 2 3 to 1 4.
    const Case cases[] = {
        {"roof falling right at 45 degrees", "solid prismy 0 8  0 0  10 0  10 5  5 10  0 5\n", true},
        {"roof falling right at 39 degrees", "solid prismy 0 8  0 0  10 0  10 6  5 10  0 6\n", true},
        {"roof falling right at 31 degrees", "solid prismy 0 8  0 0  10 0  10 7  5 10  0 7\n", false},
        {"frustum one unit behind the front edge",
         "solid box 0 0 0 10 8 4\nadd frustum 1 1 4 8 6 5  3 3 4 2\n", true},
        {"frustum two units behind it, a base corner grazing the box's hidden back edge",
         "solid box 0 0 0 10 8 4\nadd frustum 1 2 4 8 4 5  3 3 4 2\n", true},
        {"narrower frustum clear of the back edge",
         "solid box 0 0 0 10 8 4\nadd frustum 1 2 4 6 4 5  3 3 2 2\n", false},
        {"house whose chimney's top edge lies on the ridge",
         "solid box 0 0 0 10 8 5\nadd prismy 0 8  0 5  10 5  5 8\nadd box 2 3 5 1.5 2 4.5\n", true},
        {"the chimney further left",
         "solid box 0 0 0 10 8 5\nadd prismy 0 8  0 5  10 5  5 8\nadd box 1 4 5 1.5 2 4.5\n", false},
        {"groove whose back corner meets the front edge",
         "solid prismy 0 8  0 0  10 0  10 10  7 10  7 6  3 6  3 10  0 10\n", true},
    };
    for (const Case& c : cases) {
        const auto findings = findingsOf(c.steps);
        // A finding in either view satisfies a faulty case, whichever rule it comes from; the text
        // in `joined` shows which one it was.
        EXPECT_EQ(!findings.empty(), c.found) << c.name << "\n" << joined(findings);
    }
}

// The cases a review by eye found hard to read that the thresholds above let through, each
// beside its redrawn form: Kavento3's hard bodies 5 (a hipped roof whose hidden back hip runs
// beside the visible front one from the ridge's end for 14.9 px) and 8 (the notch's dashed back
// edge passing 0.2 px from the corner where the chamfer meets the front top edge), and
// Kavento1's hard body 10 (a dashed roof edge through a corner of the chimney), 11 and 20 (a
// tent roof and a pyramid whose dashed edges leave a corner beside solid ones for 11 and 13.5 px).
TEST(Readability, HiddenLinesHuggingVisibleOnesOrPassingThroughACornerAreFound) {
    const char* const windows = "program Kavento3\nsheet t\nscale 1\nspace 96 57 153\nbodies 1\n"
                                "picture frontalriss BR 230 230 77 201 frame plain centred\n";
    const char* const store = "program Kavento1\nsheet t\nscale 10\nspace 10 10 10\nbodies 1\n"
                              "picture frontalriss F 167 152 47 140 centred\n";
    const PictureCase cases[] = {
        {"hipped roof, hips at 60 degrees", windows,
         "solid box 0 0 0 96 57 100\nadd prismx 0 96  0 100  57 100  28 153\n"
         "cut plane 0 0 100  -53 0 30\ncut plane 96 0 100  53 0 30\n",
         "aus einer Ecke"},
        {"hipped roof, hips at 68 degrees", windows,
         "solid box 0 0 0 96 57 100\nadd prismx 0 96  0 100  57 100  28 153\n"
         "cut plane 0 0 100  -53 0 22\ncut plane 96 0 100  53 0 22\n",
         nullptr},
        {"chamfer meeting the front edge where the notch's back edge passes", windows,
         "solid box 0 0 0 96 57 153\ncut plane 40 0 153  -15 -20 12\ncut box 60 30 120 36 27 33\n",
         "an einer Ecke vorbei"},
        {"the chamfer 6 px further left", windows,
         "solid box 0 0 0 96 57 153\ncut plane 34 0 153  -15 -20 12\ncut box 60 30 120 36 27 33\n", nullptr},
        {"chimney whose corner a dashed roof edge passes", store,
         "solid box 0 0 0 10 10 5\nadd prismy 0 10  0 5  10 5  5 8\nadd box 1 3 5 1.5 3 4.5\n",
         "an einer Ecke vorbei"},
        {"the chimney further back", store,
         "solid box 0 0 0 10 10 5\nadd prismy 0 10  0 5  10 5  5 8\nadd box 1 6 5 1.5 3 4.5\n", nullptr},
        {"tent roof over the middle, 3 high (a dashed eave beside a hip for 11 px)", store,
         "solid box 0 0 0 10 10 5\nadd frustum 0 0 5 10 10 3  5 5 0 0\n", "aus einer Ecke"},
        {"tent roof over (7.5, 3), 5 high", store,
         "solid box 0 0 0 10 10 5\nadd frustum 0 0 5 10 10 5  7.5 3 0 0\n", nullptr},
        {"pyramid over the middle, 10 high (13.5 px)", store, "solid frustum 0 0 0 10 10 10  5 5 0 0\n",
         "aus einer Ecke"},
        {"pyramid over (7.5, 3), 8 high", store, "solid frustum 0 0 0 10 10 8  7.5 3 0 0\n", nullptr},
    };
    for (const PictureCase& c : cases) {
        expectFinding(c);
    }
}

// The visibility check casts each view's ray against the solid, apart from the hidden-line
// removal that drew the picture. A staircase of 1:1 steps is drawn wrong by that removal: its
// hidden inner corners come out as one solid diagonal; 1.5-unit steps come out right.
TEST(Visibility, ARayCastAgainstTheSolidFindsWhatTheHiddenLineRemovalGotWrong) {
    struct Case {
        const char* name;
        const char* steps;
        bool wrong;
    };
    const Case cases[] = {
        {"staircase of 1:1 steps of 1.25",
         "solid prismy 0 8  0 0  10 0  10 1.25  8.75 1.25  8.75 2.5  7.5 2.5  7.5 3.75  6.25 3.75  6.25 5  "
         "5 5  5 6.25  3.75 6.25  3.75 7.5  2.5 7.5  2.5 8.75  1.25 8.75  1.25 10  0 10\n",
         true},
        {"staircase of 1.5-unit steps",
         "solid prismy 0 8  0 0  10 0  10 1.5  8.5 1.5  8.5 3  7 3  7 4.5  5.5 4.5  5.5 6  4 6  4 7.5  "
         "2.5 7.5  2.5 9  1 9  1 10  0 10\n",
         false},
        {"block with a step", "solid box 0 0 0 10 8 10\ncut box 0 0 5 10 4 5\n", false},
        {"notch seen through nothing, hidden behind the front",
         "solid box 0 0 0 10 8 10\ncut box 3 4 0 4 4 6\n", false},
    };
    for (const Case& c : cases) {
        const Catalogue catalogue = parseCatalogue("program Kavento1\nsheet t\nscale 10\nspace 10 8 "
                                                   "10\nbodies 1\npicture aufriss A 113 113 6 110\nbody 1\n" +
                                                       std::string(c.steps) + "end\n",
                                                   "t.kat");
        const Model m(catalogue, catalogue.body(1));
        std::string found;
        int points = 0;
        for (const Riss view : {Riss::Frontalriss, Riss::Aufriss, Riss::Grundriss, Riss::Kreuzriss}) {
            const Model::VisibilityCheck check = m.checkVisibility(view, 100, 100);
            points += check.points;
            found += joined(check.findings);
        }
        EXPECT_GT(points, 20) << c.name;
        EXPECT_EQ(!found.empty(), c.wrong) << c.name << "\n" << found;
    }
}

// A jog of the outline between two parallel lines a few pixels apart reads as one wavy line: the
// notch of Kavento1's easy bodies 19 and 23 and the groove of the quiz's body 23, 3 units deep
// under a top falling to the right (5.9 px), each beside its redrawn form (4 units, 7.9 px or
// more); a face's side between two such lines (the lines leave it to one side) is no jog. The
// quiz's body 11's chamfer, 2 x 4 units, is seen from behind as a band 5.9 px wide, which reads
// as one ragged line too.
TEST(Readability, AJogOrAFaceTurnedAwayBetweenLinesAFewPixelsApartIsFound) {
    struct LineCase {
        const char* name;
        std::vector<Piece> pieces;
        bool found;
    };
    const LineCase lineCases[] = {
        {"jog 6 px high", {{{0, 0}, {30, 0}, V}, {{20, 6}, {30, 0}, V}, {{20, 6}, {60, 6}, V}}, true},
        {"jog 8 px high", {{{0, 0}, {30, 0}, V}, {{20, 8}, {30, 0}, V}, {{20, 8}, {60, 8}, V}}, false},
        {"side of a face 6 px wide",
         {{{0, 0}, {30, 0}, V}, {{30, 0}, {30, 6}, V}, {{0, 6}, {30, 6}, V}},
         false},
    };
    for (const LineCase& c : lineCases) {
        const std::string found = joined(lineFindings(of(c.pieces)));
        EXPECT_EQ(found.find("Absatz") != std::string::npos, c.found) << c.name << "\n" << found;
    }
    const char* const store = "program Kavento1\nsheet t\nscale 10\nspace 10 8 10\nbodies 1\n"
                              "picture frontalriss F 167 140 47 133 centred\n";
    const char* const quiz = "program Kavento2\nsheet t\nscale 10\nspace 10 8 10\nbodies 1\n"
                             "picture frontalriss S 131 138 29 133 centred\n";
    const PictureCase bodyCases[] = {
        {"notch back left, 4 x 3", store,
         "solid prismz 0 10  0 0  10 0  10 8  4 8  4 5  0 5\ncut plane 0 0 10  0.4 0 1\n", "Absatz"},
        {"notch back left, 6 x 4", store,
         "solid prismz 0 10  0 0  10 0  10 8  6 8  6 4  0 4\ncut plane 0 0 10  0.4 0 1\n", nullptr},
        {"notch front right, 3 deep", store,
         "solid prismz 0 10  0 0  6 0  6 3  10 3  10 8  0 8\ncut plane 0 0 10  0.4 0 1\n", "Absatz"},
        {"notch front right, 4 deep", store,
         "solid prismz 0 10  0 0  6 0  6 4  10 4  10 8  0 8\ncut plane 0 0 10  0.4 0 1\n", nullptr},
        {"chamfer back left, 2 x 4, seen from behind as a band 5.9 px wide", quiz,
         "solid prismz 0 9  0 0  10 0  10 8  2 8  0 4\n", "abgewandte Fläche nur 5.9"},
        {"chamfer back left, 4 x 4", quiz, "solid prismz 0 9  0 0  10 0  10 8  4 8  0 4\n", nullptr},
        {"groove 3 deep", quiz,
         "solid prismz 0 10  0 0  10 0  10 8  6.5 8  6.5 5  3.5 5  3.5 8  0 8\ncut plane 0 0 10  0.4 0 1\n",
         "Absatz"},
        {"groove 4 deep, the top falling more gently", quiz,
         "solid prismz 0 10  0 0  10 0  10 8  6.5 8  6.5 4  3.5 4  3.5 8  0 8\ncut plane 0 0 10  0.2 0 1\n",
         nullptr},
    };
    for (const PictureCase& c : bodyCases) {
        expectFinding(c);
    }
}
