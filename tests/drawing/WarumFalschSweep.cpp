// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" over every task of every table and window: every wrong choice a pupil can make
// (every combination of the selectors' candidates in the windows with several) has a witness
// from the proof, its explanation has a sentence and a place, and every marked line is a line
// the picture it is marked in draws, in that picture's pixels.
#include "core/Erklaerung.h"
#include "core/Hinweise.h"
#include "proof/Extents.h"
#include "proof/Tasks.h"
#include "proof/Witness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;
namespace hw = kavento::hinweise;

namespace {

class WarumFalsch : public ::testing::TestWithParam<Part> {};

bool blackNear(const Bitmap& b, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < b.width() && py < b.height() && b.black(px, py)) {
                return true;
            }
        }
    }
    return false;
}

// The share of points along the mark, one per pixel, that have a black pixel of the picture
// next to them (a solid line all of them, a dashed one its dashes).
double drawnShare(const Bitmap& b, const hw::Markierung& m) {
    const double len = std::hypot(m.bis.x - m.von.x, m.bis.y - m.von.y);
    const int steps = std::max(1, int(std::ceil(len)));
    int drawn = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const int x = int(std::lround(m.von.x + t * (m.bis.x - m.von.x)));
        const int y = int(std::lround(m.von.y + t * (m.bis.y - m.von.y)));
        drawn += blackNear(b, x, y) ? 1 : 0;
    }
    return double(drawn) / (steps + 1);
}

// Every choice of the task that is not all right.
void eachWrongChoice(const Task& task, const std::function<void(const std::vector<std::size_t>&)>& fn) {
    std::vector<std::size_t> choice(task.selectors.size(), 0);
    std::function<void(std::size_t, bool)> each = [&](std::size_t s, bool allRight) {
        if (s == task.selectors.size()) {
            if (!allRight) {
                fn(choice);
            }
            return;
        }
        for (std::size_t o = 0; o < task.selectors[s].options.size(); ++o) {
            choice[s] = o;
            each(s + 1, allRight && task.selectors[s].options[o].right);
        }
    };
    each(0, true);
}

} // namespace

TEST_P(WarumFalsch, EveryWrongChoiceHasAWitnessMarkedOnItsPictures) {
    const Part& part = GetParam();
    const Catalogue catalogue = readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
    const Pictures pictures(catalogue);
    const std::vector<Task> tasks = tasksOf(part, catalogue, pictures, "KAVENTO_PROOF_TASK");
    proof::Prover prover(catalogue);
    // What the program embeds, written by kavento-warum at build time: it must give the same.
    const std::string program = "Kavento" + std::string(part.catalogue).substr(7, 1);
    std::ifstream file(std::string(KAVENTO_WARUM_DIR "/") + program + ".warum", std::ios::binary);
    ASSERT_TRUE(file) << program << ".warum";
    const hw::Hinweise embedded = hw::Hinweise::lies(std::string(std::istreambuf_iterator<char>(file), {}));
    const bool quiz = std::string(part.name).starts_with("Quiz");
    int differing = 0;
    int choices = 0;
    int curved = 0;
    int curvedChoices = 0;
    int severalLines = 0;
    std::map<hw::Grund, int> reasons;
    std::string missing;
    std::string badMarks;
    for (const Task& task : tasks) {
        std::map<std::string, const Bitmap*> bitmaps;
        for (const TargetPicture& p : task.given) {
            bitmaps[p.name] = &p.bitmap;
        }
        for (const Selector& s : task.selectors) {
            for (const Option& o : s.options) {
                for (const TargetPicture& p : o.pictures) {
                    bitmaps[p.name] = &p.bitmap;
                }
            }
        }
        // A guard on the extents' slack: the right choice, which a body draws, fits in every pair.
        std::vector<const ViewDrawing*> right;
        for (const TargetPicture& p : task.given) {
            for (const ViewDrawing& d : prover.views(p)) {
                right.push_back(&d);
            }
        }
        for (const Selector& s : task.selectors) {
            for (const Option& o : s.options) {
                for (const TargetPicture& p : o.right ? o.pictures : std::vector<TargetPicture>{}) {
                    for (const ViewDrawing& d : prover.views(p)) {
                        right.push_back(&d);
                    }
                }
            }
        }
        // And on the lines no placement covers: the right choice has none.
        std::vector<TargetPicture> rightPictures = task.given;
        for (const Selector& s : task.selectors) {
            for (const Option& o : s.options) {
                if (o.right) {
                    rightPictures.insert(rightPictures.end(), o.pictures.begin(), o.pictures.end());
                }
            }
        }
        if (!prover.check(rightPictures).curved && !prover.uncoveredWherever(rightPictures).empty()) {
            missing += "\n  " + task.name + ": a line of the right choice has no edge at any shift";
        }
        for (const ViewDrawing* a : right) {
            for (const ViewDrawing* b : right) {
                if (a != b && !extentClashes(*a, *b).empty()) {
                    missing += "\n  " + task.name + ": the right choice's " + a->picture + " and " +
                               b->picture + " reach differently far";
                }
            }
        }
        eachWrongChoice(task, [&](const std::vector<std::size_t>& choice) {
            ++choices;
            std::string named;
            std::vector<TargetPicture> chosen = task.given;
            for (std::size_t s = 0; s < choice.size(); ++s) {
                const Option& o = task.selectors[s].options[choice[s]];
                named += (named.empty() ? "" : " + ") + o.name;
                chosen.insert(chosen.end(), o.pictures.begin(), o.pictures.end());
            }
            const std::optional<hw::Widerlegung> w = proof::widerlegung(prover, task, choice);
            const bool drawsCurves = prover.check(chosen).curved;
            curvedChoices += drawsCurves ? 1 : 0;
            std::vector<std::string> given;
            std::vector<std::string> picked;
            std::vector<hw::Wahl> wahl;
            for (const TargetPicture& p : task.given) {
                given.push_back(p.name);
            }
            for (std::size_t s = 0; s < choice.size(); ++s) {
                wahl.push_back({rissOf(task.selectors[s]), int(choice[s]) + 1});
                for (const TargetPicture& p : task.selectors[s].options[choice[s]].pictures) {
                    picked.push_back(p.name);
                }
            }
            const std::optional<hw::Widerlegung> looked =
                quiz ? embedded.quiz(hw::quizKey(std::string(part.name).back() - '0', given, picked))
                     : embedded.fenster(warumKey(part, task), wahl);
            if (looked != w) {
                ++differing;
                if (differing <= 5) {
                    missing +=
                        "\n  " + task.name + ": " + named + ": the program's data give another witness";
                }
            }
            if (!w) {
                // A picture with curves excludes the choice for polyhedra only: no line to show.
                const proof::Finding f = prover.check(chosen);
                if (f.impossible && f.curved) {
                    ++curved;
                    if (std::getenv("KAVENTO_PROOF_TASK") != nullptr) {
                        std::printf("%s: %s: no witness\n", task.name.c_str(), named.c_str());
                    }
                    return;
                }
                missing += "\n  " + task.name + ": " + named + ": " + f.reason;
                return;
            }
            ++reasons[w->grund];
            severalLines += w->linien.size() > 1 ? 1 : 0;
            const hw::Erklaerung e = hw::erklaere(*w);
            if (std::getenv("KAVENTO_PROOF_TASK") != nullptr) {
                std::printf("%s: %s: %s %s\n", task.name.c_str(), named.c_str(), e.satz.c_str(),
                            e.ort.c_str());
                for (const hw::Markierung& m : e.markierungen) {
                    std::printf("    %s (%.10g, %.10g) - (%.10g, %.10g)\n", m.bild.c_str(), m.von.x, m.von.y,
                                m.bis.x, m.bis.y);
                }
            }
            if (e.satz.empty() || e.ort.empty() || e.markierungen.size() != w->linien.size()) {
                missing += "\n  " + task.name + ": " + named + ": empty explanation";
            }
            for (const hw::Markierung& m : e.markierungen) {
                const auto b = bitmaps.find(m.bild);
                if (b == bitmaps.end()) {
                    badMarks += "\n  " + task.name + ": " + named + ": " + m.bild + " is not on screen";
                    continue;
                }
                const bool dashed = std::ranges::any_of(w->linien, [&](const hw::Linie& l) {
                    return l.bild == m.bild && l.von == m.von && l.bis == m.bis && l.strichliert;
                });
                const double share = drawnShare(*b->second, m);
                if (share < (dashed ? 0.5 : 1.0)) {
                    badMarks += "\n  " + task.name + ": " + named + ": " + m.bild +
                                " does not draw the line (" + std::to_string(m.von.x) + ", " +
                                std::to_string(m.von.y) + ") - (" + std::to_string(m.bis.x) + ", " +
                                std::to_string(m.bis.y) + ")";
                }
            }
        });
    }
    std::printf(
        "%s: %zu tasks, %d wrong choices, %d drawing curves (%d of them without a witness), %d "
        "witnesses of several lines; KeineEcke %d, KeineKoerperkante %d, Verdeckt %d, NichtVerdeckbar "
        "%d, Breite %d, Hoehe %d, ReichtWeiter %d, ReichtNichtSoWeit %d, SchraegerAbstand %d\n",
        part.name, tasks.size(), choices, curvedChoices, curved, severalLines, reasons[hw::Grund::KeineEcke],
        reasons[hw::Grund::KeineKoerperkante], reasons[hw::Grund::Verdeckt],
        reasons[hw::Grund::NichtVerdeckbar], reasons[hw::Grund::Breite], reasons[hw::Grund::Hoehe],
        reasons[hw::Grund::ReichtWeiter], reasons[hw::Grund::ReichtNichtSoWeit],
        reasons[hw::Grund::SchraegerAbstand]);
    EXPECT_TRUE(missing.empty()) << "wrong choices without a witness:" << missing;
    // A choice whose pictures draw curves has a witness only where two of its views reach
    // differently far along the direction both show (proof/Extents.h). The rest show one of
    // Kavento1's easy body 21's curved views beside views that agree with it in every extent two
    // views share, so only a reason beyond extents could tell them; they stay greyed.
    const std::map<std::string, int> curvedWithoutWitness{{"KV1FrLeicht", 2}, {"KV1GrLeicht", 130}};
    const auto expected = curvedWithoutWitness.find(part.name);
    if (std::getenv("KAVENTO_PROOF_TASK") == nullptr) {
        EXPECT_EQ(curved, expected == curvedWithoutWitness.end() ? 0 : expected->second)
            << "wrong choices drawing curves without a witness";
    }
    // A witness of two lines is a length: the extents of a curved choice (733 of these), or a
    // centred picture's width or height where every line of it has an edge at some placement.
    const std::map<std::string, int> severalLinesExpected{
        {"Quiz2", 3}, {"KV1FrLeicht", 53}, {"KV1GrLeicht", 715}, {"KV1FrSchwer", 6}, {"KV1GrSchwer", 7},
        {"KV2FL", 2}, {"KV2GL", 2},        {"KV2FS", 1},         {"KV2GS", 1}};
    const auto several = severalLinesExpected.find(part.name);
    if (std::getenv("KAVENTO_PROOF_TASK") == nullptr) {
        EXPECT_EQ(severalLines, several == severalLinesExpected.end() ? 0 : several->second)
            << "witnesses of several lines";
    }
    EXPECT_TRUE(badMarks.empty()) << "marks off their pictures' lines:" << badMarks;
}

INSTANTIATE_TEST_SUITE_P(Tasks, WarumFalsch, ::testing::ValuesIn(parts()), partName);
