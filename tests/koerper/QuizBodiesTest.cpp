// SPDX-License-Identifier: GPL-3.0-or-later
// In the quiz, "Körper ansehen" shows the body of the task just closed: for every task of every
// kind one body of the catalogue gives all its pictures, and none is offered while no task is
// closed.
#include "Boundary.h"
#include "catalogue/Catalogue.h"
#include "quiz/core/Quiz.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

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

const char* prefixOf(PictureSet set) {
    return set == PictureSet::G ? "imgG" : set == PictureSet::A ? "imgA" : "imgS";
}

} // namespace

TEST(KoerperQuiz, EveryClosedTaskOfEveryKindHasABodyGivingItsPictures) {
    const drawing::Catalogue c = drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + "/kavento2.kat");
    koerper::BoundarySet set;
    for (const drawing::Body& body : c.bodies) {
        set.bodies.push_back(drawing::Model(c, body).boundary());
    }
    // The text form keeps what the bodies give.
    EXPECT_EQ(koerper::readBoundaries(koerper::writeBoundaries(set)).bodies, set.bodies);
    for (int art = 1; art <= kArten; ++art) {
        SCOPED_TRACE(art);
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
            std::map<std::string, int> gives;
            for (const Picture& p : pictures) {
                gives[prefixOf(p.set)] = p.number;
            }
            EXPECT_NE(set.giving(gives), nullptr) << "task " << task;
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
        EXPECT_FALSE(geloesteAufgabe(quiz).empty()) << "the last task stays shown after the pass";
        quiz.btnNeuClick();
        EXPECT_TRUE(geloesteAufgabe(quiz).empty());
    }
}
