// SPDX-License-Identifier: GPL-3.0-or-later
// Long random runs of the quiz of every kind against a small reference model.
//
// The model decides right and wrong from the pictures the window was told to show, looked up in
// the source tables, and keeps its own points, task flags, button states, task counter and
// question. After every press the quiz, what the window shows and the model must agree.
// "Neuer Durchgang" starts a pass like an activation does: counted "Aufgabe: 1 / 16", asked for
// what the candidates show, and evaluated on closing until its own evaluation has run.

#include "quiz/core/Quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kavento::quiz {
namespace {

// The window as the pupil sees it: the last state of every control the quiz set.
class SeenView : public QuizView {
public:
    explicit SeenView(ProgramState& program) : program_(program) {}

    void showPicture(Image image, Picture picture) override { seen.pictures[index(image)] = picture; }
    void setText(Panel panel, std::string_view text) override {
        seen.texts[index(panel)] = std::string(text);
    }
    void setButton(Button button, bool visible, bool enabled) override {
        seen.buttons[index(button)] = {visible, enabled};
    }
    void applyLayout(const KindLayout&) override {}
    void message(std::string_view text) override {
        messages.emplace_back(text);
        pnlRichtigDuringMessage = seen.text(Panel::pnlRichtig);
    }
    void showEvaluation() override {
        ++evaluations;
        pointsAtEvaluation = program_.uebungsstand.anzahlRichtig;
        program_.uebungsstand.auswertungGezeigt = true;
    }

    WindowState seen;
    std::vector<std::string> messages;
    std::string pnlRichtigDuringMessage;
    int evaluations = 0;
    int pointsAtEvaluation = -1;

private:
    ProgramState& program_;
};

template <std::size_t C> std::span<const std::int32_t> row(const Table<C>& t, std::size_t r) {
    return {t[r].data(), C};
}

std::vector<std::span<const std::int32_t>> sourceRows(int art) {
    std::vector<std::span<const std::int32_t>> rows;
    for (std::size_t r = 0; r < kAufgabenProDurchgang; ++r) {
        switch (art) {
        case 1:
            rows.push_back(row(aufgaben1, r));
            break;
        case 2:
            rows.push_back(row(aufgaben2, r));
            break;
        case 3:
            rows.push_back(row(aufgaben3, r));
            break;
        default:
            rows.push_back(row(aufgaben4, r));
            break;
        }
    }
    return rows;
}

std::int32_t num(const WindowState& w, Image i) {
    const auto& p = w.picture(i);
    return p ? p->number : -1;
}

// Which answer buttons are right for the task on screen, found from the shown pictures alone.
std::vector<Button> rightButtonsOnScreen(int art, const WindowState& w) {
    std::vector<Button> right;
    for (const auto r : sourceRows(art)) {
        if (art == 1) {
            // Pair 1 is Aufriss column 5 over Grundriss column 3, pair 2 columns 6 and 4.
            if (num(w, Image::imgLO) != r[0]) {
                continue;
            }
            const std::pair<int, int> p1{r[4], r[2]}, p2{r[5], r[3]};
            const std::pair<int, int> a{num(w, Image::imgRO1), num(w, Image::imgRU1)};
            const std::pair<int, int> b{num(w, Image::imgRO2), num(w, Image::imgRU2)};
            if (!((a == p1 && b == p2) || (a == p2 && b == p1))) {
                continue;
            }
            const auto rightPair = r[1] == 1 ? p1 : p2;
            right.push_back(a == rightPair ? Button::btnA : Button::btnB);
            continue;
        }
        const bool given = art == 2   ? num(w, Image::imgLU) == r[0] && num(w, Image::imgLO) == r[1]
                           : art == 3 ? num(w, Image::imgLU) == r[0]
                                      : num(w, Image::imgLO) == r[0];
        if (!given) {
            continue;
        }
        const std::int32_t rightPicture = art == 2 ? r[2] : r[1];
        const std::array<Image, 4> at{Image::imgRU1, Image::imgRU2, Image::imgRO1, Image::imgRO2};
        std::vector<std::int32_t> shown, candidates;
        for (const Image i : at) {
            shown.push_back(num(w, i));
        }
        const std::size_t first = art == 2 ? 3 : 2;
        candidates.assign(r.begin() + static_cast<std::ptrdiff_t>(first),
                          r.begin() + static_cast<std::ptrdiff_t>(first + 4));
        std::vector<std::int32_t> a = shown, b = candidates;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) {
            continue;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (shown[k] == rightPicture) {
                right.push_back(kAnswerButtons[k]);
            }
        }
    }
    return right;
}

// The question of each kind at activation and after "Neuer Durchgang".
std::string frage(int art, bool neuerDurchgang) {
    switch (art) {
    case 1:
        return neuerDurchgang ? "Welcher Grund- und Aufriss passt zum Schrägriss?"
                              : "Welcher Grund- und Aufriss passt zum Frontalriss?";
    case 2:
        return "Welcher Frontalriss passt zum Grund- und Aufriss?";
    case 3:
        return "Welcher Aufriss passt zum Grundriss?";
    default:
        return "Welcher Grundriss passt zum Aufriss?";
    }
}

struct Model {
    int art = 0;
    int aufgabe = 0;
    int points = 0;
    bool versucht = false;
    bool erledigt = false;
    bool shown = false;  // the evaluation of this pass has run
    int gezaehlt = 0;    // the task number pnlAufgabe shows
    std::string gefragt; // pnlText
    std::array<bool, 6> enabled{true, true, true, true, false, false};
    int evaluations = 0;

    [[nodiscard]] bool answerVisible(Button b) const {
        return art != 1 || b == Button::btnA || b == Button::btnB;
    }
    [[nodiscard]] bool pressable(Button b) const {
        return enabled[index(b)] && (b == Button::btnNeu || b == Button::btnWeiter || answerVisible(b));
    }
    void startPass(bool neuerDurchgang) {
        aufgabe = 1;
        gezaehlt = 1;
        gefragt = frage(art, neuerDurchgang);
        points = 0;
        shown = false;
        versucht = erledigt = false;
        for (const Button b : kAnswerButtons) {
            enabled[index(b)] = true;
        }
    }
    void activate(int kind) {
        art = kind;
        enabled[index(Button::btnWeiter)] = false;
        startPass(false);
    }
    // Returns whether a message is expected.
    bool press(Button b, bool right) {
        if (!pressable(b)) {
            return false;
        }
        if (art == 1) {
            points += right ? 1 : 0;
            ++aufgabe;
            enabled[index(Button::btnA)] = enabled[index(Button::btnB)] = false;
            enabled[index(Button::btnWeiter)] = true;
        } else {
            if (right) {
                points += versucht ? 1 : 2;
                versucht = erledigt = true;
            } else {
                enabled[index(b)] = false;
                erledigt = versucht;
                versucht = true;
            }
            if (versucht && erledigt) {
                for (const Button a : kAnswerButtons) {
                    enabled[index(a)] = false;
                }
                enabled[index(Button::btnWeiter)] = true;
                ++aufgabe;
            }
        }
        if (aufgabe > kAufgabenProDurchgang) {
            enabled[index(Button::btnWeiter)] = false;
            ++evaluations;
            shown = true;
            enabled[index(Button::btnNeu)] = true;
        }
        return true;
    }
    void weiter() {
        if (!pressable(Button::btnWeiter)) {
            return;
        }
        versucht = erledigt = false;
        gezaehlt = aufgabe;
        enabled[index(Button::btnWeiter)] = false;
        for (const Button a : kAnswerButtons) {
            enabled[index(a)] = answerVisible(a);
        }
    }
    void neu() {
        if (!pressable(Button::btnNeu)) {
            return;
        }
        enabled[index(Button::btnNeu)] = false;
        enabled[index(Button::btnWeiter)] = false;
        startPass(true);
    }
    void close() {
        if (!shown && points > 0) {
            ++evaluations;
            shown = true;
        }
    }
};

class QuizModel : public ::testing::TestWithParam<std::uint32_t> {};

void compare(const Quiz& quiz, const SeenView& view, const ProgramState& program, const Model& m, long step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(quiz.art(), m.art);
    ASSERT_EQ(program.uebungsstand.anzahlRichtig, m.points);
    ASSERT_GE(m.points, 0);
    ASSERT_LE(m.points, passMaximum(m.art));
    ASSERT_EQ(quiz.stand().aufgabeNr, m.aufgabe);
    ASSERT_EQ(view.evaluations, m.evaluations);
    ASSERT_EQ(program.uebungsstand.auswertungGezeigt, m.shown);
    ASSERT_EQ(view.seen.text(Panel::pnlRichtig), punkteText(m.art, m.points));
    ASSERT_EQ(view.seen.text(Panel::pnlAufgabe), "Aufgabe: " + std::to_string(m.gezaehlt) + " / 16");
    ASSERT_EQ(view.seen.text(Panel::pnlText), m.gefragt);
    for (const Button b :
         {Button::btnA, Button::btnB, Button::btnC, Button::btnD, Button::btnNeu, Button::btnWeiter}) {
        ASSERT_EQ(view.seen.pressable(b), m.pressable(b)) << "button " << index(b);
        ASSERT_EQ(quiz.window().pressable(b), m.pressable(b)) << "button " << index(b);
    }
    if (m.art != 1) {
        ASSERT_EQ(quiz.stand().versucht, m.versucht);
        ASSERT_EQ(quiz.stand().erledigt, m.erledigt);
    }
    // A task still open on screen has exactly one right answer among the shown candidates.
    if (m.aufgabe <= kAufgabenProDurchgang) {
        ASSERT_EQ(rightButtonsOnScreen(m.art, view.seen).size(), 1u);
    }
}

// Every shuffle gives each source row exactly once, candidates permuted inside their row only.
void checkPassTable(const Quiz& quiz) {
    const int art = quiz.art();
    const TableShape& shape = tableShape(art);
    std::vector<std::vector<std::int32_t>> pass, source;
    const auto normalise = [&](std::span<const std::int32_t> r) {
        std::vector<std::int32_t> v(r.begin(), r.end());
        if (art != 1) {
            std::sort(v.begin() + shape.firstCandidateColumn - 1, v.end());
        }
        return v;
    };
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        pass.push_back(normalise(quiz.durchgaenge().zeile(art, n)));
    }
    for (const auto r : sourceRows(art)) {
        source.push_back(normalise(r));
    }
    std::sort(pass.begin(), pass.end());
    std::sort(source.begin(), source.end());
    ASSERT_EQ(pass, source);
}

TEST_P(QuizModel, LongRandomRunAgreesWithTheModel) {
    const std::uint32_t seed = GetParam();
    ProgramState program;
    program.random.seed(seed);
    SeenView view(program);
    Quiz quiz(program, view);
    Model m;
    std::mt19937 pupil(seed ^ 0x5eedu);

    const auto open = [&] {
        const int art = static_cast<int>(pupil() % 4) + 1;
        program.aufgabenart = art;
        quiz.formActivate();
        m.activate(art);
        checkPassTable(quiz);
    };
    open();
    constexpr long kSteps = 100000;
    for (long step = 1; step <= kSteps; ++step) {
        const unsigned roll = pupil() % 1000;
        if (roll < 5) { // close the window and open it again, maybe with another kind
            quiz.formDeactivate();
            m.close();
            ASSERT_NO_FATAL_FAILURE(compare(quiz, view, program, m, step));
            open();
        } else if (roll < 700) {
            // Any of the four answer buttons, also hidden or disabled ones: those must do nothing.
            const Button b = kAnswerButtons[pupil() % 4];
            const std::vector<Button> right = rightButtonsOnScreen(m.art, view.seen);
            const bool isRight = std::find(right.begin(), right.end(), b) != right.end();
            const std::size_t before = view.messages.size();
            const std::string pointsBefore = view.seen.text(Panel::pnlRichtig);
            quiz.btnClick(b);
            if (m.press(b, isRight)) {
                ASSERT_EQ(view.messages.size(), before + 1) << "step " << step;
                ASSERT_EQ(view.messages.back(), isRight ? kRichtigMeldung : kFalschMeldung)
                    << "step " << step;
                // The box is shown before the points change.
                ASSERT_EQ(view.pnlRichtigDuringMessage, pointsBefore);
            } else {
                ASSERT_EQ(view.messages.size(), before) << "a button that cannot be pressed answered";
            }
        } else if (roll < 900) {
            quiz.btnWeiterClick();
            m.weiter();
        } else {
            const bool neu = m.pressable(Button::btnNeu);
            quiz.btnNeuClick();
            m.neu();
            if (neu) {
                checkPassTable(quiz);
            }
        }
        ASSERT_NO_FATAL_FAILURE(compare(quiz, view, program, m, step));
    }
}

// 400 000 presses: four seeds, each wandering through all four kinds.
INSTANTIATE_TEST_SUITE_P(Seeds, QuizModel, ::testing::Values(1u, 2u, 20261215u, 4000000007u));

} // namespace
} // namespace kavento::quiz
