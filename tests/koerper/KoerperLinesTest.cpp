// SPDX-License-Identifier: GPL-3.0-or-later
// The core's lines of every body at rest in every view its pictures show, against the engine's
// canonical line drawing of the same solid: equal within 1/32 pixel, visibility included.
#include "Boundary.h"
#include "Lines.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace kavento;
using namespace kavento::koerper;
using drawing::LineKind;

namespace {

constexpr double kWithin = 1.0 / 32;

const char* kindName(LineKind kind) {
    return kind == LineKind::Visible ? "sichtbar" : "verdeckt";
}

std::string pieceText(const drawing::Piece& p) {
    std::ostringstream s;
    s << kindName(p.kind) << " (" << p.a.x << ", " << p.a.y << ")-(" << p.b.x << ", " << p.b.y << ")";
    return s.str();
}

bool samePiece(const drawing::Piece& p, const drawing::Piece& q) {
    const auto near = [](const Point2& a, const Point2& b) {
        return std::hypot(a.x - b.x, a.y - b.y) <= kWithin;
    };
    return p.kind == q.kind && ((near(p.a, q.a) && near(p.b, q.b)) || (near(p.a, q.b) && near(p.b, q.a)));
}

// Does a point lie on a curve of that kind (within the tolerance)?
bool onCurve(const Point2& p, LineKind kind, const LineDrawing& d) {
    for (const auto& c : d.curves) {
        if (c.kind != kind) {
            continue;
        }
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            if (drawing::distanceToSegment(p, c.points[i - 1], c.points[i]) <= kWithin) {
                return true;
            }
        }
    }
    return false;
}

// What one drawing has that the other lacks, one line each; empty when they are equal.
std::vector<std::string> differences(const LineDrawing& core, const LineDrawing& engine) {
    std::vector<std::string> out;
    for (const auto& [mine, theirs, label] :
         {std::tuple{&core, &engine, "nur der Kern: "}, std::tuple{&engine, &core, "nur die Engine: "}}) {
        for (const auto& p : mine->pieces) {
            if (std::none_of(theirs->pieces.begin(), theirs->pieces.end(),
                             [&](const auto& q) { return samePiece(p, q); })) {
                out.push_back(label + pieceText(p));
            }
        }
        for (const auto& c : mine->curves) {
            for (const Point2& p : c.points) {
                if (!onCurve(p, c.kind, *theirs)) {
                    std::ostringstream s;
                    s << label << "Kurve " << kindName(c.kind) << " bei (" << p.x << ", " << p.y << ")";
                    out.push_back(s.str());
                    break;
                }
            }
        }
    }
    return out;
}

// One anchor per view a catalogue's pictures show: the first picture or layer showing it.
std::vector<drawing::Layer> anchors(const drawing::Catalogue& c) {
    std::vector<drawing::Layer> out;
    for (const Riss view : catalogueViews(c)) {
        for (const auto& p : c.pictures) {
            const auto layer =
                std::find_if(p.layers.begin(), p.layers.end(), [&](const auto& l) { return l.view == view; });
            if (layer != p.layers.end()) {
                out.push_back(*layer);
                break;
            }
            if (p.view == view && !p.composite()) {
                out.push_back({view, p.anchorX, p.anchorY});
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> againstEngine(const drawing::Catalogue& c, const drawing::Body& body,
                                       const std::vector<drawing::Layer>& views) {
    const drawing::Model model(c, body);
    const Boundary boundary = model.boundary();
    std::vector<std::string> out;
    for (const drawing::Layer& layer : views) {
        const Projection projection =
            pictureProjection(drawing::viewProjection(c, layer.view, layer.anchorX, layer.anchorY));
        for (const std::string& d : differences(canonicalLines(boundary, projection),
                                                model.view(layer.view, layer.anchorX, layer.anchorY))) {
            out.push_back(body.label() + ", " + namen(layer.view).titel + ": " + d);
        }
    }
    return out;
}

drawing::Catalogue staircase(const std::string& profile) {
    return drawing::parseCatalogue("program Test\nscale 10\nspace 10 8 10\nbodies 1\n"
                                   "picture aufriss A 113 113 6 110\n"
                                   "picture grundriss G 113 113 6 2\n"
                                   "picture kreuzriss K 113 113 26 110\n"
                                   "picture frontalriss F 167 140 47 133\n"
                                   "body 1\n solid prismy 0 8 " +
                                       profile + "\nend\n",
                                   "treppe.kat");
}

} // namespace

// Every body of every catalogue, in every view its pictures show. A difference names the body,
// the view and the line: it is a fault of one of the two hidden-line steps, to be looked into.
TEST(KoerperLines, EveryBodyAtRestEqualsTheEnginesDrawingOfEveryViewItsTaskShows) {
    int compared = 0;
    std::vector<std::string> found;
    for (const drawing::Catalogue& c : drawing::readCatalogues(KAVENTO_CATALOGUE_DIR)) {
        const auto views = anchors(c);
        ASSERT_FALSE(views.empty()) << c.file;
        for (const auto* bodies : {&c.bodies, &c.decoys}) {
            for (const drawing::Body& body : *bodies) {
                for (std::string& d : againstEngine(c, body, views)) {
                    found.push_back(c.file + ": " + d);
                }
                compared += int(views.size());
            }
        }
    }
    std::string all;
    for (const std::string& f : found) {
        all += f + "\n";
    }
    EXPECT_TRUE(found.empty()) << found.size() << " Unterschiede in " << compared << " Ansichten:\n" << all;
    EXPECT_GT(compared, 300);
}

// The staircase with steps as deep as high, seen obliquely: Open CASCADE draws the hidden inner
// corners as one visible line across the front, the core draws them hidden. With 1.5-unit steps
// both agree, so the difference is the engine's fault in that body, not a general one.
TEST(KoerperLines, TheOneToOneStaircaseShowsWhereTheEngineErrs) {
    const drawing::Catalogue even = staircase("0 0  10 0  10 1.25  8.75 1.25  8.75 2.5  7.5 2.5  7.5 3.75  "
                                              "6.25 3.75  6.25 5  5 5  5 6.25  3.75 6.25  "
                                              "3.75 7.5  2.5 7.5  2.5 8.75  1.25 8.75  1.25 10  0 10");
    const drawing::Catalogue deeper = staircase(
        "0 0  9 0  9 1.5  7.5 1.5  7.5 3  6 3  6 4.5  4.5 4.5  4.5 6  3 6  3 7.5  1.5 7.5  1.5 9  0 9");
    const std::vector<drawing::Layer> frontalriss{{Riss::Frontalriss, 47, 133}};
    const std::vector<std::string> fault = againstEngine(even, even.body(1), frontalriss);
    EXPECT_FALSE(fault.empty());
    for (const std::string& f : fault) {
        std::printf("%s\n", f.c_str()); // the engine's fault, for the record
    }
    // The core's own drawing of it has no visible line crossing the front face's inside: the
    // only visible lines are edges of the outline or lie on the steps.
    EXPECT_TRUE(againstEngine(deeper, deeper.body(1), frontalriss).empty());
}

// The exported boundaries read back from their text form exactly, and a broken text is refused
// with its line.
TEST(KoerperBoundaries, TheTextFormReadsBackExactlyAndRefusesBrokenLines) {
    const drawing::Catalogue c =
        drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + "/kavento1-leicht.kat");
    BoundarySet set{c.program, c.sheet, c.scale, c.width, c.depth, c.height, catalogueViews(c), {}};
    for (const drawing::Body& body : c.bodies) {
        set.bodies.push_back(drawing::Model(c, body).boundary());
    }
    const std::string text = writeBoundaries(set);
    EXPECT_EQ(readBoundaries(text), set);
    EXPECT_EQ(set.views, (std::vector<Riss>{Riss::Grundriss, Riss::Aufriss, Riss::Frontalriss}));
    // Body 21's bore: one hole cylinder, two circles, no seam among the edges.
    const Boundary& bored = set.body(21);
    ASSERT_EQ(bored.cylinders.size(), 1u);
    EXPECT_TRUE(bored.cylinders[0].hole);
    EXPECT_EQ(bored.circles.size(), 2u);
    EXPECT_EQ(bored.edges.size(), 12u);
    for (const auto& [broken, line] : {std::pair{std::string("kein Kopf\n"), "Zeile 1"},
                                       std::pair{text + "body 99\ne 0 1\nend\n", "keine Ecke"},
                                       std::pair{text + "body 99\nv 1 2\nend\n", "Zahl erwartet"},
                                       std::pair{text + "body 99\nv 1 2 3\n", "end fehlt"}}) {
        try {
            (void)readBoundaries(broken);
            ADD_FAILURE() << line;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
        }
    }
}
