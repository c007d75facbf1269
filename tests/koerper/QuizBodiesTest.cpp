// SPDX-License-Identifier: GPL-3.0-or-later
// In the quiz, "Körper ansehen" shows the body of the task just closed: for every task of every
// kind one body of the catalogue gives all its pictures, and none is offered while no task is
// closed. Where two bodies give a task's pictures (its two views), which tasks those are.
#include "Boundary.h"
#include "QuizBody.h"
#include "catalogue/Catalogue.h"
#include "quiz/core/Quiz.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kavento;
using namespace kavento::quiz;

namespace {

// A view that records nothing: the quiz's own window state says what is shown.
class SilentView final : public QuizView {
public:
    void showPicture(Image, Picture) override {}
    void setText(Panel, std::string_view) override {}
    void setButton(Button, bool, bool) override {}
    void applyLayout(const KindLayout&) override {}
    void message(std::string_view) override {}
    void showEvaluation() override {}
};

} // namespace

TEST(KoerperQuiz, EveryClosedTaskOfEveryKindHasABodyGivingItsPictures) {
    const drawing::Catalogue c = drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + "/kavento2.kat");
    koerper::BoundarySet set;
    for (const drawing::Body& body : c.bodies) {
        set.bodies.push_back(drawing::Model(c, body).boundary());
    }
    // The text form keeps what the bodies give.
    EXPECT_EQ(koerper::readBoundaries(koerper::writeBoundaries(set)).bodies, set.bodies);
    // Every body that gives all the pictures, by number.
    const auto givers = [&set](const std::vector<Picture>& pictures) {
        std::vector<int> numbers;
        for (const koerper::Boundary& b : set.bodies) {
            const bool all = std::all_of(pictures.begin(), pictures.end(), [&b](const Picture& p) {
                const char* prefix = p.set == PictureSet::G   ? "imgG"
                                     : p.set == PictureSet::A ? "imgA"
                                                              : "imgS";
                const auto found = b.gives.find(prefix);
                return found != b.gives.end() && found->second == p.number;
            });
            if (all) {
                numbers.push_back(b.body);
            }
        }
        return numbers;
    };
    std::set<std::string> shared;
    for (int art = 1; art <= kArten; ++art) {
        SCOPED_TRACE(art);
        std::set<std::vector<int>> tasks; // each task's pictures, as set and number
        ProgramState program;
        program.random = Random(3);
        program.aufgabenart = art;
        SilentView view;
        Quiz quiz(program, view);
        quiz.formActivate();
        EXPECT_TRUE(geloesteAufgabe(quiz).empty()) << "nothing is closed at the start";
        for (int task = 1; task <= kAufgabenProDurchgang; ++task) {
            // Answer until the task is closed (a wrong answer first is as good).
            for (const Button b : {Button::btnA, Button::btnB, Button::btnC, Button::btnD}) {
                if (quiz.window().pressable(Button::btnWeiter) || quiz.stand().aufgabeNr > task) {
                    break;
                }
                quiz.btnClick(b);
            }
            const std::vector<Picture> pictures = geloesteAufgabe(quiz);
            ASSERT_EQ(pictures.size(), art <= 2 ? 3u : 2u) << "task " << task;
            const std::optional<koerper::TaskBody> body = koerper::quizTaskBody(set, pictures);
            ASSERT_TRUE(body.has_value()) << "task " << task;
            std::vector<int> key;
            std::string named = std::to_string(art) + ":";
            for (const Picture& p : pictures) {
                key.insert(key.end(), {int(p.set), p.number});
                named += std::string(" ") + "GAS"[int(p.set)] + std::to_string(p.number);
            }
            tasks.insert(key);
            const std::vector<int> all = givers(pictures);
            ASSERT_FALSE(all.empty());
            // The window shows the first of them: either gives exactly the task's pictures.
            EXPECT_EQ(body->body, all.front()) << named;
            if (all.size() > 1) {
                named += " ->";
                for (const int n : all) {
                    named += " " + std::to_string(n);
                }
                shared.insert(named);
            }
            // The body gives each picture in its view (Frontalriss pictures are the set S).
            const koerper::Boundary& b = set.body(body->body);
            ASSERT_EQ(body->views.size(), pictures.size());
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                const Picture& p = pictures[i];
                const char* prefix = p.set == PictureSet::G   ? "imgG"
                                     : p.set == PictureSet::A ? "imgA"
                                                              : "imgS";
                EXPECT_EQ(b.gives.at(prefix), p.number) << "task " << task;
                EXPECT_EQ(body->views[i], p.set == PictureSet::G   ? Riss::Grundriss
                                          : p.set == PictureSet::A ? Riss::Aufriss
                                                                   : Riss::Frontalriss);
            }
            // The given pictures are the ones the window still shows.
            for (const Image image : {Image::imgLO, Image::imgLU}) {
                const auto& shown = quiz.window().picture(image);
                if (shown && art != 1) {
                    EXPECT_NE(std::find(pictures.begin(), pictures.end(), *shown), pictures.end());
                }
            }
            if (task < kAufgabenProDurchgang) {
                quiz.btnWeiterClick();
                EXPECT_TRUE(geloesteAufgabe(quiz).empty()) << "the next task is open";
            }
        }
        // A pass closes every task of the kind (two of kind 1 show the same pictures: S3 with
        // G3 and A3).
        EXPECT_EQ(tasks.size(), std::size_t(art == 1 ? 15 : kAufgabenProDurchgang));
        EXPECT_FALSE(geloesteAufgabe(quiz).empty()) << "the last task stays shown after the pass";
        quiz.btnNeuClick();
        EXPECT_TRUE(geloesteAufgabe(quiz).empty());
    }
    // A Frontalriss names its body (each body gives its own); a Grundriss with an Aufriss does so
    // but once: the step and the slope in front of the same box (bodies 6 and 25) show the same
    // two, and the tables do not say which of them a task of kind 3 or 4 was made from (kind 1
    // pairs the two with body 25's Frontalriss, kind 2 with body 6's).
    EXPECT_EQ(shared, (std::set<std::string>{"3: G28 A6 -> 6 25", "4: A6 G28 -> 6 25"}));
}

TEST(KoerperQuiz, NoBodyForNoPicturesOrPicturesNoBodyGives) {
    koerper::BoundarySet set;
    set.bodies.push_back({});
    set.bodies.back().body = 4;
    set.bodies.back().gives = {{"imgG", 2}, {"imgA", 2}};
    EXPECT_FALSE(koerper::quizTaskBody(set, {}).has_value());
    EXPECT_FALSE(koerper::quizTaskBody(set, {{PictureSet::G, 2}, {PictureSet::A, 3}}).has_value());
    const auto found = koerper::quizTaskBody(set, {{PictureSet::A, 2}, {PictureSet::G, 2}});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->body, 4);
    EXPECT_EQ(found->views, (std::vector{Riss::Aufriss, Riss::Grundriss}));
}

// Which catalogue's bodies a view-selection window shows.
TEST(KoerperSheet, ByDifficultyInKavento1ByClassLetterElsewhere) {
    const struct {
        const char* program;
        const char* window;
        bool leicht;
        const char* sheet;
    } cases[] = {
        {"Kavento1", "TfrmKV1Fr", true, "leicht"},  {"Kavento1", "TfrmKV1Fr", false, "schwer"},
        {"Kavento3", "TfrmKV2FL", false, "leicht"}, {"Kavento3", "TfrmKV2GS", true, "schwer"},
        {"Kavento4", "TfrmKV3GL", false, "leicht"}, {"Kavento4", "", true, "schwer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(koerper::selectionSheet(c.program, c.window, c.leicht), c.sheet)
            << c.program << ' ' << c.window;
    }
}
