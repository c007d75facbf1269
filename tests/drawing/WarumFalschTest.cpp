// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" on hand-checked choices, one per kind of reason: the lines the explanation
// marks (in the pixels of the pictures on screen) and its sentence and place.
#include "core/Erklaerung.h"
#include "proof/Extents.h"
#include "proof/Tasks.h"
#include "proof/Witness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kavento::Riss;
using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;
namespace hw = kavento::hinweise;

namespace {

struct Mark {
    const char* picture;
    double x1, y1, x2, y2;
};

struct Case {
    const char* name;
    const char* part;                // a part of proof/Tasks.h
    const char* task;                // its task
    std::vector<const char*> choice; // one option per selector, by picture name (a pair by its option's)
    hw::Grund grund;
    std::vector<Mark> marks;
    const char* satz;
    const char* ort;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> c{
        // The quiz, at the cover step: imgA23's top runs across the whole width, and no line of
        // the given Grundriss imgG08 does (its back steps in on the right).
        {"QuizCover",
         "Quiz3",
         "Aufgaben3 row 1",
         {"imgA23"},
         hw::Grund::KeineEcke,
         {{"imgA23", 1, 5, 101, 5}},
         "Zu dieser Linie passt keine Kante, die der Grundriss zulässt.",
         "die waagrechte Linie oben in deinem Aufriss"},
        // TfrmKV3GS body 3 is hollow behind its front: BR01A draws the hollow's floor solid,
        // where the Frontalriss and the Kreuzriss prove material in front of it.
        {"KV3GSVisibility",
         "KV3GS",
         "TfrmKV3GS body 3",
         {"BR02G", "BR01A", "BR03K"},
         hw::Grund::Verdeckt,
         {{"BR01A", 0, 55, 96, 55}},
         "Diese Kante ist verdeckt und müsste strichliert sein.",
         "die waagrechte Linie in der Mitte in deinem Aufriss"},
        // TfrmKV1Gr, easy, body 13 with Aufriss 12 (right) and Grundriss 10 (body 12's, whose
        // chamfer is in front): the two are body 12's views, so they fit each other, and neither
        // alone contradicts the Frontalriss. Together they allow no edge along the Frontalriss's
        // dashed middle line, wherever its drawing is placed (once its two outermost lines, a
        // width no such body has).
        {"KV1GrOnlyTogether",
         "KV1GrLeicht",
         "TfrmKV1Gr body 13",
         {"imgArL12", "imgGrL12"},
         hw::Grund::KeineEcke,
         {{"imgFrL13", 98.32421875, 40.32421875, 98.32421875, 116.32421875}},
         "Zu dieser Linie im Frontalriss zeigt dein Grundriss keine Kante.",
         "die strichlierte senkrechte Linie in der Mitte im Frontalriss"},
        // The same body with Grundriss 3: the pupil's two views already contradict each other,
        // whatever the Frontalriss shows. Grundriss 3 has a line at x = 56 from back to front;
        // Aufriss 12 has no corner there, so no edge fits, and the mark is in the wrong Grundriss.
        {"KV1GrTwoChosenViews",
         "KV1GrLeicht",
         "TfrmKV1Gr body 13",
         {"imgArL12", "imgGrL03"},
         hw::Grund::KeineEcke,
         {{"imgGrL03", 56, 2, 56, 82}},
         "Zu dieser Linie passt keine Kante, die der Aufriss zulässt.",
         "die senkrechte Linie in der Mitte in deinem Grundriss"},
        // Aufgaben1 row 2, given Frontalriss imgS03: the pair G28/A04 contradicts itself, as the
        // slanting line of A04 has no edge G28 allows. Once the Frontalriss's two outermost lines
        // told its height; the one line in the pupil's own Aufriss says more.
        {"QuizTwoLinesBecomeOne",
         "Quiz1",
         "Aufgaben1 row 2",
         {"imgG28/imgA04"},
         hw::Grund::KeineEcke,
         {{"imgA04", 1, 105, 61, 5}},
         "Zu dieser Linie passt keine Kante, die der Grundriss zulässt.",
         "die schräge Linie links in deinem Aufriss"},
        // The quiz's cylinder (Aufgaben2 row 16, given Grundriss G26 and Aufriss A28): no polyhedral
        // solid draws its curves, but every solid's Frontalriss is as wide as its Grundriss measured
        // along the Frontalriss's horizontal, and imgS12 (a block's) is wider.
        {"QuizCurvedExtent",
         "Quiz2",
         "Aufgaben2 row 16",
         {"imgS12"},
         hw::Grund::Breite,
         {{"imgS12", 5.71484375, 54.71484375, 5.71484375, 104.71484375},
          {"imgS12", 123.39453125, 22.39453125, 123.39453125, 122.39453125}},
         "Diese Breite passt nicht zum Grundriss.",
         "die senkrechte Linie links in deinem Frontalriss und die senkrechte Linie rechts in deinem "
         "Frontalriss"},
    };
    return c;
}

class WarumFalschCase : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(WarumFalschCase, MarksTheLinesAndSaysWhy) {
    const Case& c = GetParam();
    const Part& part =
        *std::ranges::find_if(parts(), [&](const Part& p) { return std::string(p.name) == c.part; });
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
    const Pictures pictures(catalogue);
    const std::vector<Task> tasks = part.tasks(catalogue, pictures);
    const Task& task = *std::ranges::find_if(tasks, [&](const Task& t) { return t.name == c.task; });
    ASSERT_EQ(task.selectors.size(), c.choice.size());
    std::vector<std::size_t> choice;
    for (std::size_t s = 0; s < task.selectors.size(); ++s) {
        const auto& options = task.selectors[s].options;
        const auto o = std::ranges::find_if(options, [&](const Option& op) {
            return op.name == c.choice[s] || (op.pictures.size() == 1 && op.pictures[0].name == c.choice[s]);
        });
        ASSERT_NE(o, options.end()) << c.choice[s];
        choice.push_back(std::size_t(o - options.begin()));
    }
    proof::Prover prover(catalogue);
    const std::optional<hw::Widerlegung> w = proof::widerlegung(prover, task, choice);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->grund, c.grund);
    const hw::Erklaerung e = hw::erklaere(*w);
    ASSERT_EQ(e.markierungen.size(), c.marks.size());
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
        const hw::Markierung& m = e.markierungen[i];
        EXPECT_EQ(m.bild, c.marks[i].picture);
        EXPECT_NEAR(m.von.x, c.marks[i].x1, 1e-6);
        EXPECT_NEAR(m.von.y, c.marks[i].y1, 1e-6);
        EXPECT_NEAR(m.bis.x, c.marks[i].x2, 1e-6);
        EXPECT_NEAR(m.bis.y, c.marks[i].y2, 1e-6);
    }
    EXPECT_EQ(e.satz, c.satz);
    EXPECT_EQ(e.ort, c.ort);
}

INSTANTIATE_TEST_SUITE_P(Cases, WarumFalschCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The sentences of each reason, for a line the pupil chose and for one of a given view.
TEST(Erklaerung, SaysWhatIsWrongWhereverTheLineLies) {
    hw::Linie chosen{"BR01A", Riss::Aufriss, hw::Rolle::GewaehltFalsch, {0, 10}, {20, 0}, false,
                     {0, 0},  {90, 90}};
    hw::Linie given = chosen;
    given.bild = "BL01";
    given.riss = Riss::Grundriss;
    given.rolle = hw::Rolle::Gegeben;
    given.strichliert = true;
    const std::vector<Riss> andere{Riss::Frontalriss, Riss::Grundriss, Riss::Kreuzriss};
    const std::vector<Riss> deine{Riss::Aufriss, Riss::Kreuzriss};
    struct Row {
        hw::Grund grund;
        const hw::Linie& linie;
        const char* satz;
    };
    const Row rows[] = {
        {hw::Grund::KeineEcke, chosen,
         "Zu dieser Linie passt keine Kante, die Grund-, Kreuz- und Frontalriss zulassen."},
        {hw::Grund::KeineKoerperkante, chosen,
         "Zu dieser Linie passt keine Kante eines Körpers mit diesem Grund-, Kreuz- und Frontalriss."},
        {hw::Grund::Verdeckt, chosen, "Diese Kante ist verdeckt und müsste strichliert sein."},
        {hw::Grund::NichtVerdeckbar, chosen, "Diese Linie ist strichliert, aber nichts kann sie verdecken."},
        {hw::Grund::Breite, chosen, "Diese Breite passt nicht zu Grund-, Kreuz- und Frontalriss."},
        {hw::Grund::KeineEcke, given,
         "Zu dieser Linie im Grundriss zeigen dein Auf- und Kreuzriss keine Kante."},
        {hw::Grund::Verdeckt, given,
         "Nach deinem Auf- und Kreuzriss läge vor dieser Kante im Grundriss Material, doch sie ist sichtbar "
         "gezeichnet."},
        {hw::Grund::NichtVerdeckbar, given,
         "Nach deinem Auf- und Kreuzriss könnte nichts diese strichlierte Linie im Grundriss verdecken."},
        {hw::Grund::Hoehe, given, "Die Höhe des Grundrisses passt nicht zu deinem Auf- und Kreuzriss."},
        {hw::Grund::ReichtWeiter, chosen, "So weit reichen Grund-, Kreuz- und Frontalriss nicht."},
        {hw::Grund::ReichtNichtSoWeit, chosen,
         "Grund-, Kreuz- und Frontalriss reichen weiter als diese Linie."},
        {hw::Grund::SchraegerAbstand, chosen,
         "Dieser schräge Abstand passt nicht zu Grund-, Kreuz- und Frontalriss."},
        {hw::Grund::ReichtWeiter, given, "So weit reichen dein Auf- und Kreuzriss nicht."},
        {hw::Grund::ReichtNichtSoWeit, given, "Dein Auf- und Kreuzriss reichen weiter als diese Linie."},
        {hw::Grund::SchraegerAbstand, given,
         "Der schräge Abstand im Grundriss passt nicht zu deinem Auf- und Kreuzriss."},
    };
    for (const Row& r : rows) {
        const hw::Erklaerung e = hw::erklaere({r.grund, {r.linie}, andere, deine});
        EXPECT_EQ(e.satz, r.satz);
        ASSERT_EQ(e.markierungen.size(), 1U);
        EXPECT_EQ(e.markierungen[0].bild, r.linie.bild);
    }
    EXPECT_EQ(hw::ortDerLinie(chosen), "die schräge Linie oben links in deinem Aufriss");
    EXPECT_EQ(hw::ortDerLinie(given), "die strichlierte schräge Linie oben links im Grundriss");
    EXPECT_EQ(
        hw::erklaere({hw::Grund::Verdeckt, {chosen}, andere, {}}).ansage(),
        "Diese Kante ist verdeckt und müsste strichliert sein. Markiert: die schräge Linie oben links in "
        "deinem Aufriss.");
    EXPECT_TRUE(hw::erklaere({}).markierungen.empty());
    // One other view: the sentences take its article.
    const hw::Linie one[] = {chosen};
    EXPECT_EQ(hw::erklaere({hw::Grund::Breite, {one[0]}, {Riss::Grundriss}, {}}).satz,
              "Diese Breite passt nicht zum Grundriss.");
    EXPECT_EQ(hw::erklaere({hw::Grund::ReichtWeiter, {one[0]}, {Riss::Grundriss}, {}}).satz,
              "So weit reicht der Grundriss nicht.");
    EXPECT_EQ(hw::erklaere({hw::Grund::ReichtNichtSoWeit, {one[0]}, {Riss::Kreuzriss}, {}}).satz,
              "Der Kreuzriss reicht weiter als diese Linie.");
    EXPECT_EQ(hw::erklaere({hw::Grund::ReichtWeiter, {given}, {Riss::Aufriss}, {Riss::Aufriss}}).satz,
              "So weit reicht dein Aufriss nicht.");
}

// The witnesses as the programs read them: what was written reads back the same, a choice finds
// its witness whatever order its selectors come in, and a damaged file is refused by line.
TEST(Hinweise, ReadsBackWhatItWroteAndRefusesDamage) {
    hw::Hinweise h;
    const hw::Linie l{
        "BL03", Riss::Frontalriss, hw::Rolle::Gegeben, {27.71484375, 5.5}, {27.71484375, 105}, false,
        {1, 2}, {200.25, 150}};
    hw::Linie dashed = l;
    dashed.bild = "BR02A";
    dashed.riss = Riss::Aufriss;
    dashed.rolle = hw::Rolle::GewaehltFalsch;
    dashed.strichliert = true;
    const hw::Widerlegung a{hw::Grund::Breite, {l, l}, {Riss::Grundriss, Riss::Aufriss}, {Riss::Aufriss}};
    const hw::Widerlegung b{hw::Grund::NichtVerdeckbar, {dashed}, {Riss::Frontalriss}, {}};
    EXPECT_EQ(h.fuege(a), 0);
    EXPECT_EQ(h.fuege(b), 1);
    EXPECT_EQ(h.fuege(a), 0); // once
    h.setzeFenster("TfrmKV3GL 4", {{Riss::Grundriss, 2}, {Riss::Aufriss, 3}}, {-1, 0, 0, 1, 1, -1});
    h.setzeQuiz(hw::quizKey(2, {"imgG08", "imgA09"}, {"imgS01"}), 1);
    const hw::Hinweise read = hw::Hinweise::lies(h.schreibe());
    EXPECT_EQ(read.schreibe(), h.schreibe());
    EXPECT_EQ(read.fenster("TfrmKV3GL 4", {{Riss::Aufriss, 1}, {Riss::Grundriss, 2}}), b);
    EXPECT_EQ(read.fenster("TfrmKV3GL 4", {{Riss::Grundriss, 1}, {Riss::Aufriss, 2}}), a);
    EXPECT_FALSE(read.fenster("TfrmKV3GL 4", {{Riss::Grundriss, 1}, {Riss::Aufriss, 1}}));
    EXPECT_FALSE(read.fenster("TfrmKV3GL 4", {{Riss::Grundriss, 3}, {Riss::Aufriss, 1}})); // no candidate 3
    EXPECT_FALSE(read.fenster("TfrmKV3GL 5", {{Riss::Grundriss, 1}, {Riss::Aufriss, 2}}));
    EXPECT_EQ(read.quiz("2 imgG08 imgA09 | imgS01"), b);
    EXPECT_FALSE(read.quiz("2 imgG08 imgA09 | imgS02"));

    const std::string text = h.schreibe();
    for (const std::string& damaged :
         {std::string(), std::string("kavento-warum 2\n"),
          text.substr(0, text.find("\nL ") + 1) + "L BL03 F 0 1 2\n", text + "X 1\n",
          text.substr(0, text.find("\nB ") + 1) + text.substr(text.find("\nW ") + 1)}) {
        EXPECT_THROW((void)hw::Hinweise::lies(damaged), std::runtime_error) << damaged.substr(0, 80);
    }
}

// The extents every solid's views share, on a box and a cylinder: Aufriss and Grundriss are
// placed alike, so a side that reaches further (or not so far) is one line; the centred
// Frontalriss compares its width only; a body's own views always fit; a side only a curve
// reaches is marked by a piece of that curve.
TEST(Extents, TwoViewsReachAsFarAlongTheDirectionBothShow) {
    const CatalogueFixture f(R"(program Test
sheet test
scale 10
space 10 8 10
bodies 2
picture grundriss imgG 103 81 1 0
picture aufriss imgA 103 110 1 105
picture kreuzriss imgK 83 110 1 105
picture frontalriss imgS 131 138 29 133 centred
body 1 Quader
  solid box 0 0 0 10 8 6
end
body 2 Zylinder
  solid cylinder 4 4 0 4 6
end
)");
    proof::Prover prover(f.catalogue);
    const auto view = [&](const char* prefix, int body) -> const ViewDrawing& {
        return prover.views(f.at(prefix, body)).front();
    };
    for (int body = 1; body <= 2; ++body) {
        for (const char* a : {"imgG", "imgA", "imgK", "imgS"}) {
            for (const char* b : {"imgG", "imgA", "imgK", "imgS"}) {
                EXPECT_TRUE(extentClashes(view(a, body), view(b, body)).empty())
                    << a << " " << b << " " << body;
            }
        }
    }
    // The box's Aufriss reaches to x = 10, the cylinder's Grundriss to x = 8; both start at 0.
    const std::vector<ExtentClash> further = extentClashes(view("imgA", 1), view("imgG", 2));
    ASSERT_EQ(further.size(), 1U);
    EXPECT_EQ(further[0].kind, ExtentClashKind::ReachesFurther);
    ASSERT_EQ(further[0].lines.size(), 1U);
    const Segment right{{101, 45}, {101, 105}};
    EXPECT_EQ(further[0].lines[0].segment, right);
    // Told in the cylinder's Grundriss: the circle ends short, and a piece of it around x = 8 is marked.
    const std::vector<ExtentClash> shortOf = extentClashes(view("imgG", 2), view("imgA", 1));
    ASSERT_EQ(shortOf.size(), 1U);
    EXPECT_EQ(shortOf[0].kind, ExtentClashKind::EndsShort);
    ASSERT_EQ(shortOf[0].lines.size(), 1U);
    const Segment& arc = shortOf[0].lines[0].segment;
    EXPECT_NEAR(arc.first[0], 81, 0.5);
    EXPECT_NEAR(arc.second[0], 81, 0.5);
    EXPECT_GT(std::abs(arc.second[1] - arc.first[1]), 3);
    // Both 6 high and 8 deep: the cylinder's Kreuzriss fits the box's Aufriss and Grundriss.
    EXPECT_TRUE(extentClashes(view("imgK", 2), view("imgA", 1)).empty());
    EXPECT_TRUE(extentClashes(view("imgK", 2), view("imgG", 1)).empty());
    // The centred Frontalriss: its width against a Grundriss, its height against a Kreuzriss,
    // and with the Aufriss the one slanting direction they share.
    const std::vector<ExtentClash> wide = extentClashes(view("imgS", 1), view("imgG", 2));
    ASSERT_EQ(wide.size(), 1U);
    EXPECT_EQ(wide[0].kind, ExtentClashKind::Width);
    EXPECT_EQ(wide[0].lines.size(), 2U);
    EXPECT_TRUE(extentClashes(view("imgS", 1), view("imgK", 2)).empty());
    const std::vector<ExtentClash> slanted = extentClashes(view("imgS", 2), view("imgA", 1));
    ASSERT_EQ(slanted.size(), 1U);
    EXPECT_EQ(slanted[0].kind, ExtentClashKind::Slanted);
}
