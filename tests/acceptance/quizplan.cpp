// SPDX-License-Identifier: GPL-3.0-or-later
// Replays Kavento2's quiz with the seed the program was started with and prints how a pupil
// who knows the answers plays one pass of a kind: a wrong answer now and then, so that every
// way of scoring comes up, and the points the pass ends with. Then "Neuer Durchgang" and the
// first task of the new pass answered right, which the pupil abandons with its points.
//
//   kavento_acceptance_quizplan KIND SEED
//
// Output lines: "task N" followed by one "press X Y" per answer button pressed (in the
// window's client area), then "points P MAXIMUM" at the end; then "neu X Y" (the button),
// "second X Y" (the right answer to the new pass's first task) and "secondpoints P".
#include "quiz/core/Quiz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kavento;
using namespace kavento::quiz;

namespace {

// Remembers the last message; the rest of what the quiz shows does not matter here.
class Recorder final : public QuizView {
public:
    void showPicture(Image, Picture) override {}
    void setText(Panel, std::string_view) override {}
    void setButton(Button, bool, bool) override {}
    void applyLayout(const KindLayout&) override {}
    void message(std::string_view text) override { last = std::string(text); }
    void showEvaluation() override {}
    std::string last;
};

void printButton(const char* what, Button button) {
    const Rect& r = kWindowDesign.buttons[index(button)].rect;
    std::printf("%s %d %d\n", what, r.left + r.width / 2, r.top + r.height / 2);
}

void printPress(Button button) {
    printButton("press", button);
}

// Which button is right for the task on screen: each is tried on a copy, leaving the pass untouched.
Button rightButton(const Quiz& quiz, ProgramState& program, const Recorder& view, int buttons) {
    for (int b = 0; b < buttons; ++b) {
        const ProgramState saved = program;
        Quiz probe(quiz);
        probe.btnClick(kAnswerButtons[b]);
        const bool isRight = view.last == kRichtigMeldung;
        program = saved;
        if (isRight) {
            return kAnswerButtons[b];
        }
    }
    return Button::btnA;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: %s ART SEED\n", argv[0]);
        return 2;
    }
    const int art = std::atoi(argv[1]);
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    if (art < 1 || art > 4) {
        std::fprintf(stderr, "ART muss 1 bis 4 sein\n");
        return 2;
    }

    // Kavento2 seeds at the launcher's creation and again at the picture store's, with no draw
    // between: the generator starts as if seeded once.
    ProgramState program;
    program.random.seed(seed);
    program.aufgabenart = art;
    Recorder view;
    Quiz quiz(program, view);
    quiz.formActivate();

    const int buttons = art == 1 ? 2 : 4;
    for (int task = 1; task <= 16; ++task) {
        if (task > 1) {
            quiz.btnWeiterClick();
        }
        std::printf("task %d\n", task);
        const Button right = rightButton(quiz, program, view, buttons);
        const Button wrong = right == Button::btnA ? Button::btnB : Button::btnA;
        // Even tasks: a wrong answer first (kind 1: the only answer, so no point).
        if (task % 2 == 0) {
            quiz.btnClick(wrong);
            printPress(wrong);
        }
        if (art != 1 || task % 2 == 1) {
            quiz.btnClick(right);
            printPress(right);
        }
    }
    std::printf("points %d %d\n", program.uebungsstand.anzahlRichtig, passMaximum(art));

    quiz.btnNeuClick();
    printButton("neu", Button::btnNeu);
    const Button right = rightButton(quiz, program, view, buttons);
    quiz.btnClick(right);
    printButton("second", right);
    std::printf("secondpoints %d\n", program.uebungsstand.anzahlRichtig);
    return 0;
}
