// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kavento::quiz {
namespace {

// Records what the window is told, keeps its own copy of the controls, and plays the evaluation
// dialog: that dialog sets AuswertungGezeigt when it has run.
class RecordingView : public QuizView {
public:
    // Keeps a reference, so the ProgramState has to outlive the view.
    explicit RecordingView(ProgramState& program) : program_(program) {}

    struct Message {
        std::string text;
        // The text of pnlRichtig at the moment of the message, which shows whether the points were
        // written before or after it.
        std::string pnlRichtigMeanwhile;
    };
    // A snapshot taken when the evaluation opens. The button states come from the view's own copy,
    // so they show what the window had been told by then.
    struct Evaluation {
        int points;
        bool weiterEnabled;
        bool neuEnabled;
    };

    void showPicture(Image image, Picture picture) override { controls.pictures[index(image)] = picture; }
    void setText(Panel panel, std::string_view text) override {
        controls.texts[index(panel)] = std::string(text);
        // Logs each write, even one that repeats the same text, so that tests can count writes and
        // not just compare the final text.
        textWrites.push_back(panel);
    }
    void setButton(Button button, bool visible, bool enabled) override {
        controls.buttons[index(button)] = {visible, enabled};
    }
    void applyLayout(const KindLayout& layout) override {
        appliedLayouts.push_back(&layout);
        // The kind is worked out from the address: the third element of kKindLayouts gives 2 + 1 =
        // 3. This holds only if the quiz passes a reference into that table; for a copy the
        // pointer difference would mean nothing.
        controls.layoutArt = static_cast<int>(&layout - kKindLayouts.data()) + 1;
    }
    void message(std::string_view text) override {
        messages.push_back({std::string(text), controls.text(Panel::pnlRichtig)});
    }
    void showEvaluation() override {
        evaluations.push_back({program_.uebungsstand.anzahlRichtig,
                               controls.button(Button::btnWeiter).enabled,
                               controls.button(Button::btnNeu).enabled});
        program_.uebungsstand.auswertungGezeigt = true;
    }

    WindowState controls;
    std::vector<Panel> textWrites;
    // Holds addresses within kKindLayouts, so tests compare pointers and can tell that the table
    // entry itself was applied.
    std::vector<const KindLayout*> appliedLayouts;
    std::vector<Message> messages;
    std::vector<Evaluation> evaluations;

private:
    ProgramState& program_;
};

// gtest builds a new fixture for each test, so no points, flags or random state carry over from
// one test to another. Within a test, several openings share one program and one quiz, as the
// tests on reopening need.
class QuizFlow : public ::testing::Test {
protected:
    // The fixed seed makes each run repeat the same passes and swaps, so the statistical check
    // cannot fail by chance from run to run. This is also the only seeding a test expects to see.
    QuizFlow() { program.random.seed(31337); }

    void open(int art) {
        // The kind has to be set before the activation, which starts the pass for it.
        program.aufgabenart = art;
        quiz.formActivate();
    }
    void close() { quiz.formDeactivate(); }
    [[nodiscard]] int points() const { return program.uebungsstand.anzahlRichtig; }
    // The row of the task that aufgabeNr points to. That number moves on as soon as a task closes,
    // before "Weiter" is pressed, so read the row while the task is still open. After the last
    // task it is 17 and has no row.
    [[nodiscard]] std::span<const std::int32_t> currentRow() const {
        return quiz.durchgaenge().zeile(quiz.art(), quiz.stand().aufgabeNr);
    }

    // The button whose candidate is right, worked out from the pass table alone.
    [[nodiscard]] Button rightButton() const {
        // Kind 1 has only two answers, each standing for a pair of pictures, and the side is drawn
        // at random. The table cannot tell the side, so Loesung decides;
        // KindOneSwapsThePairsAtRandomAndLoesungFollows checks Loesung against the table.
        if (quiz.art() == 1) {
            return quiz.stand().loesung == 1 ? Button::btnA : Button::btnB;
        }
        const TableShape& shape = tableShape(quiz.art());
        const auto row = currentRow();
        for (std::size_t i = 0; i < 4; ++i) {
            // Columns in TableShape count from 1, so column 3 is index 2. The candidate whose
            // number equals the one in the right column is the answer, and its position is the
            // position of its button.
            if (row[static_cast<std::size_t>(shape.firstCandidateColumn - 1) + i] ==
                row[static_cast<std::size_t>(shape.rightColumn - 1)]) {
                return kAnswerButtons[i];
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a button still
        // has to be returned.
        ADD_FAILURE() << "no right candidate";
        return Button::btnA;
    }
    // The first wrong answer button that can still be pressed.
    [[nodiscard]] Button wrongButton() const {
        for (const Button b : kAnswerButtons) {
            if (b != rightButton() && quiz.window().pressable(b)) {
                return b;
            }
        }
        ADD_FAILURE() << "no wrong button left";
        return Button::btnA;
    }
    void answer(bool right) { quiz.btnClick(right ? rightButton() : wrongButton()); }
    // Answers one task by its outcomes (right or wrong per try) and moves on when it is closed.
    void answerTask(const std::vector<bool>& tries) {
        for (const bool right : tries) {
            answer(right);
        }
        quiz.btnWeiterClick();
    }
    // A whole pass: kind 1 one answer per task; kinds 2 to 4 right, wrong-right, wrong-wrong in turn.
    int playPass() {
        int expected = 0;
        for (int task = 1; task <= kAufgabenProDurchgang; ++task) {
            if (quiz.art() == 1) {
                const bool right = task % 3 != 0;
                expected += right ? 1 : 0;
                answerTask({right});
            } else {
                static const std::vector<std::vector<bool>> patterns{{true}, {false, true}, {false, false}};
                // Matches the pattern picked below by the same remainder: 0 is right at once for 2
                // points, 1 is wrong-right for 1, 2 is wrong twice for 0. Task 1 therefore begins
                // with a wrong try. Change the patterns and this formula together.
                expected += 2 - task % 3;
                answerTask(patterns[static_cast<std::size_t>(task % 3)]);
            }
        }
        return expected;
    }

    ProgramState program;
    RecordingView view{program};
    Quiz quiz{program, view};
};

TEST_F(QuizFlow, ActivationStartsAPassOfItsKind) {
    for (int art = 1; art <= kArten; ++art) {
        // Leftovers of an earlier pass, set by hand so that the checks below prove the activation
        // clears them.
        program.uebungsstand.anzahlRichtig = 9;
        program.uebungsstand.auswertungGezeigt = true;
        open(art);
        const WindowState& w = quiz.window();
        EXPECT_EQ(quiz.stand().aufgabeNr, 1);
        EXPECT_EQ(points(), 0);
        EXPECT_FALSE(program.uebungsstand.auswertungGezeigt);
        EXPECT_EQ(w.text(Panel::pnlAufgabe), "Aufgabe: 1 / 16");
        EXPECT_EQ(w.text(Panel::pnlRichtig), art == 1 ? "0 / 16 Punkten" : "0 / 32 Punkten");
        EXPECT_EQ(w.text(Panel::pnlText), kindTexts(art).frage);
        EXPECT_EQ(w.text(Panel::pnlUnten), art == 1 ? "Für jede richtige Antwort erhältst du 1 Punkt."
                                                    : "Für jede richtige Antwort erhältst du 2 Punkte, bei "
                                                      "Wiederholung nur 1 Punkt.");
        // Compares addresses: the view must have been given the table entry of this kind.
        EXPECT_EQ(view.appliedLayouts.back(), &kindLayout(art));
        EXPECT_FALSE(w.button(Button::btnWeiter).enabled);
        for (const Button b : kAnswerButtons) {
            EXPECT_TRUE(w.button(b).enabled);
            // In kind 1 C and D are hidden but still enabled, so visible and enabled are checked
            // separately.
            EXPECT_EQ(w.button(b).visible, art != 1 || b == Button::btnA || b == Button::btnB);
        }
        close();
    }
    // The loop compares the window with kindTexts, which would also pass if the table were wrong.
    // These lines pin the wording itself.
    EXPECT_EQ(kindTexts(2).frage, "Welcher Frontalriss passt zum Grund- und Aufriss?");
    EXPECT_EQ(kindTexts(3).frage, "Welcher Aufriss passt zum Grundriss?");
    EXPECT_EQ(kindTexts(4).frage, "Welcher Grundriss passt zum Aufriss?");
    EXPECT_EQ(kindTexts(1).frage, "Welcher Grund- und Aufriss passt zum Frontalriss?");
    // A kind past the last one must throw and not start a pass.
    program.aufgabenart = 5;
    EXPECT_THROW(quiz.formActivate(), std::out_of_range);
}

// Which picture goes where for kinds 2 to 4: the given ones on the left, candidate i at button i.
TEST_F(QuizFlow, TasksOfKindsTwoToFourShowTheirRowsPictures) {
    struct Given {
        Image image;
        PictureSet set;
        // Counts from 1, like the columns of TableShape.
        int column;
    };
    // Indexed by kind minus 1. The empty first entry keeps kind 1's place, as the loop starts at
    // 2; the first entry of candidateSet is likewise not read.
    const std::vector<std::vector<Given>> given{
        {},
        {{Image::imgLO, PictureSet::A, 2}, {Image::imgLU, PictureSet::G, 1}},
        {{Image::imgLU, PictureSet::G, 1}},
        {{Image::imgLO, PictureSet::A, 1}}};
    const std::array candidateSet{PictureSet::S, PictureSet::S, PictureSet::A, PictureSet::G}; // by kind
    for (int art = 2; art <= kArten; ++art) {
        open(art);
        for (int task = 1; task <= 3; ++task) {
            // Taken before answerTask, which moves the quiz to the next row.
            const auto row = currentRow();
            for (const Given& g : given[static_cast<std::size_t>(art - 1)]) {
                EXPECT_EQ(quiz.window().picture(g.image),
                          (Picture{g.set, row[static_cast<std::size_t>(g.column - 1)]}));
            }
            const int first = tableShape(art).firstCandidateColumn;
            // In the order of the answer buttons, which starts with the lower two images and then
            // goes to the upper two.
            const std::array images{Image::imgRU1, Image::imgRU2, Image::imgRO1, Image::imgRO2};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(quiz.window().picture(images[i]),
                          (Picture{candidateSet[static_cast<std::size_t>(art - 1)],
                                   row[static_cast<std::size_t>(first - 1) + i]}))
                    << "kind " << art << " position " << i + 1;
            }
            answerTask({true});
        }
        close();
    }
}

// Kind 1 draws the side of the two pairs at every showing, and Loesung follows the right pair.
TEST_F(QuizFlow, KindOneSwapsThePairsAtRandomAndLoesungFollows) {
    int swapped = 0;
    int shown = 0;
    // Twenty openings of 16 tasks give 320 showings, enough for the check on the share of swaps at
    // the end.
    for (int opening = 0; opening < 20; ++opening) {
        open(1);
        for (int task = 1; task <= kAufgabenProDurchgang; ++task) {
            const auto row = currentRow();
            const int a = quiz.stand().anordnung;
            ASSERT_TRUE(a == 1 || a == 2);
            const bool swap = a == 2;
            const WindowState& w = quiz.window();
            // A row of kind 1 holds the S picture at index 0, the number of the right pair at 1,
            // the G pictures of both pairs at 2 and 3 and their A pictures at 4 and 5. A swap
            // exchanges both rows of images together, so a pair stays in one column.
            EXPECT_EQ(w.picture(Image::imgLO), (Picture{PictureSet::S, row[0]}));
            EXPECT_EQ(w.picture(Image::imgRU1), (Picture{PictureSet::G, row[swap ? 3 : 2]}));
            EXPECT_EQ(w.picture(Image::imgRU2), (Picture{PictureSet::G, row[swap ? 2 : 3]}));
            EXPECT_EQ(w.picture(Image::imgRO1), (Picture{PictureSet::A, row[swap ? 5 : 4]}));
            EXPECT_EQ(w.picture(Image::imgRO2), (Picture{PictureSet::A, row[swap ? 4 : 5]}));
            // The pair over the right button is the table's right pair.
            const int rightPair = row[1];
            const bool leftColumn = quiz.stand().loesung == 1;
            const Image g = leftColumn ? Image::imgRU1 : Image::imgRU2;
            const Image aImg = leftColumn ? Image::imgRO1 : Image::imgRO2;
            // Pair 1 has its pictures at indices 2 and 4, pair 2 at 3 and 5, hence + 1 and + 3. If
            // pair 2 is right and the pairs are swapped, the left column shows indices 3 and 5, so
            // Loesung must be 1.
            EXPECT_EQ(w.picture(g)->number, row[static_cast<std::size_t>(rightPair + 1)]);
            EXPECT_EQ(w.picture(aImg)->number, row[static_cast<std::size_t>(rightPair + 3)]);
            swapped += swap ? 1 : 0;
            ++shown;
            // One draw per showing, nothing else.
            const auto draws = program.random.drawsMade();
            answer(task % 2 == 0);
            // After task 16 the pass is over and no further task is shown, so there is no draw to
            // count.
            if (task < kAufgabenProDurchgang) {
                quiz.btnWeiterClick();
                EXPECT_EQ(program.random.drawsMade(), draws + 1);
            }
        }
        close();
    }
    // Chi-square with one degree of freedom, upper 0.1 % point 10.83.
    const double half = shown / 2.0;
    // Both outcomes are expected half times and miss it by the same amount, so their two terms are
    // equal. With 320 showings half is 160: 180 swaps give 2 * 400 / 160 = 5 and pass. Counts from
    // 131 to 189 stay below the limit.
    const double chi = 2 * (swapped - half) * (swapped - half) / half;
    EXPECT_LT(chi, 10.83) << swapped << " of " << shown;
    // The one seeding is the fixture's; twenty openings must not add another.
    EXPECT_EQ(program.random.timesSeeded(), 1);
}

struct ScoringCase {
    int art;
    std::vector<bool> tries; // right or wrong, in order
    // The total after the last try, not the points per try.
    int points;
};

// Adds a parameter to the fixture, so TEST_P can use its helpers and GetParam together.
class Scoring : public QuizFlow, public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(Scoring, OneTaskScoresAndClosesAsTheRulesSay) {
    const ScoringCase& c = GetParam();
    open(c.art);
    const std::string maximum = c.art == 1 ? " / 16 Punkten" : " / 32 Punkten";
    std::vector<Button> wronglyPressed;
    for (std::size_t i = 0; i < c.tries.size(); ++i) {
        // The button is worked out before the click, because a closing answer already moves
        // aufgabeNr to the next row.
        const Button pressed = c.tries[i] ? rightButton() : wrongButton();
        quiz.btnClick(pressed);
        if (!c.tries[i]) {
            wronglyPressed.push_back(pressed);
        }
        // An ASSERT, since the next line reads messages[i].
        ASSERT_EQ(view.messages.size(), i + 1);
        EXPECT_EQ(view.messages[i].text,
                  c.tries[i] ? "Deine Auswahl ist richtig." : "Deine Auswahl ist leider falsch.");
        const bool closed = i + 1 == c.tries.size();
        // "Weiter" only once the task is closed; until then the task stays where it is.
        EXPECT_EQ(quiz.window().button(Button::btnWeiter).enabled, closed);
        // The number moves on when the task closes, while pnlAufgabe keeps showing task 1 until
        // "Weiter" is pressed, as checked further down.
        EXPECT_EQ(quiz.stand().aufgabeNr, closed ? 2 : 1);
        // A wrong button stays disabled for the rest of the task, also after later tries.
        for (const Button b : wronglyPressed) {
            EXPECT_FALSE(quiz.window().button(b).enabled);
        }
        if (!closed) {
            EXPECT_TRUE(quiz.window().pressable(rightButton()));
        }
    }
    // The message is shown before the points change.
    EXPECT_EQ(view.messages.back().pnlRichtigMeanwhile, "0" + maximum);
    EXPECT_EQ(points(), c.points);
    EXPECT_EQ(quiz.window().text(Panel::pnlRichtig), std::to_string(c.points) + maximum);
    EXPECT_EQ(quiz.window().text(Panel::pnlAufgabe), "Aufgabe: 1 / 16");
    for (const Button b : kAnswerButtons) {
        EXPECT_FALSE(quiz.window().pressable(b));
    }
    // A closed task takes no further answer.
    quiz.btnClick(Button::btnA);
    EXPECT_EQ(view.messages.size(), c.tries.size());
    EXPECT_TRUE(view.evaluations.empty());

    quiz.btnWeiterClick();
    EXPECT_EQ(quiz.window().text(Panel::pnlAufgabe), "Aufgabe: 2 / 16");
    EXPECT_FALSE(quiz.window().button(Button::btnWeiter).enabled);
    // The next task must not inherit the state of the last one. A versucht left set would make its
    // first answer count as a repeat.
    EXPECT_FALSE(quiz.stand().versucht);
    EXPECT_FALSE(quiz.stand().erledigt);
    for (const Button b : kAnswerButtons) {
        EXPECT_EQ(quiz.window().pressable(b), c.art != 1 || b == Button::btnA || b == Button::btnB);
    }
}

// Kind 1 allows one try per task, the other kinds two. Each possible course of a task appears
// once, which gives 2 + 3 * 3 = 11 cases.
std::vector<ScoringCase> scoringCases() {
    std::vector<ScoringCase> cases{{1, {true}, 1}, {1, {false}, 0}};
    for (int art = 2; art <= kArten; ++art) {
        cases.push_back({art, {true}, 2});
        cases.push_back({art, {false, true}, 1});
        cases.push_back({art, {false, false}, 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AnswerSequences, Scoring, ::testing::ValuesIn(scoringCases()));

class FullPass : public QuizFlow, public ::testing::WithParamInterface<int> {};

// The answer that closes task 16 brings the evaluation at once, then "Neuer Durchgang".
TEST_P(FullPass, SixteenTasksEndWithTheEvaluation) {
    const int art = GetParam();
    open(art);
    const int expected = playPass();
    ASSERT_EQ(view.evaluations.size(), 1u);
    EXPECT_EQ(view.evaluations[0].points, expected);
    // At the time of the evaluation both buttons are still off; btnNeu is enabled only after it,
    // as checked below.
    EXPECT_FALSE(view.evaluations[0].weiterEnabled);
    EXPECT_FALSE(view.evaluations[0].neuEnabled);
    EXPECT_EQ(points(), expected);
    // One past the last task, while the text stays at 16 / 16.
    EXPECT_EQ(quiz.stand().aufgabeNr, 17);
    EXPECT_EQ(quiz.window().text(Panel::pnlAufgabe), "Aufgabe: 16 / 16");
    EXPECT_TRUE(quiz.window().pressable(Button::btnNeu));
    EXPECT_FALSE(quiz.window().button(Button::btnWeiter).enabled);
    for (const Button b : kAnswerButtons) {
        EXPECT_FALSE(quiz.window().pressable(b));
    }
    // Only "Neuer Durchgang", the menu and closing are left; closing shows no second evaluation.
    quiz.btnWeiterClick();
    quiz.btnClick(Button::btnA);
    close();
    EXPECT_EQ(view.evaluations.size(), 1u);
    EXPECT_EQ(points(), expected);
    // The window was told every change the quiz made.
    EXPECT_EQ(view.controls.texts, quiz.window().texts);
    EXPECT_EQ(view.controls.pictures, quiz.window().pictures);
    for (const Button b :
         {Button::btnA, Button::btnB, Button::btnC, Button::btnD, Button::btnNeu, Button::btnWeiter}) {
        EXPECT_EQ(view.controls.button(b).visible, quiz.window().button(b).visible);
        EXPECT_EQ(view.controls.button(b).enabled, quiz.window().button(b).enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FullPass, ::testing::Values(1, 2, 3, 4));

// Kind 1: sixteen answers end the pass whatever they are, and pnlRichtig moves only on right ones.
TEST_F(QuizFlow, KindOneEndsAfterSixteenAnswersRightOrWrong) {
    for (const bool right : {false, true}) {
        open(1);
        // The activation writes pnlRichtig itself; clearing the log leaves only the writes caused
        // by answers.
        view.textWrites.clear();
        for (int task = 1; task <= kAufgabenProDurchgang; ++task) {
            answerTask({right});
        }
        EXPECT_EQ(view.evaluations.back().points, right ? 16 : 0);
        // Sixteen right answers write the panel sixteen times, sixteen wrong ones not at all.
        EXPECT_EQ(std::count(view.textWrites.begin(), view.textWrites.end(), Panel::pnlRichtig),
                  right ? 16 : 0);
        close();
    }
    EXPECT_EQ(view.evaluations.size(), 2u);
}

// Declared ahead because the two types need each other: ClosingCase holds a function that takes a
// ClosingRule&, and ClosingRule has ClosingCase as its parameter type.
class ClosingRule;

struct ClosingCase {
    // Becomes part of the gtest name, so it must be unique and made of letters and digits only.
    std::string name;
    int art;
    std::function<void(ClosingRule&)> play;
    std::size_t evaluationsBeforeClose;
    // True if closing must add one more evaluation to those already shown.
    bool evaluationAtClose;
};

// The using lines make protected fixture members public, so that the lambdas in closingCases can
// drive the quiz from outside the class.
class ClosingRule : public QuizFlow, public ::testing::WithParamInterface<ClosingCase> {
public:
    using QuizFlow::answerTask;
    using QuizFlow::close;
    using QuizFlow::open;
    using QuizFlow::playPass;
    using QuizFlow::quiz;
};

TEST_P(ClosingRule, EvaluatesOnlyUnshownPoints) {
    const ClosingCase& c = GetParam();
    open(c.art);
    c.play(*this);
    // Checked before closing, so an evaluation that came too early is not mistaken for the one at
    // closing.
    ASSERT_EQ(view.evaluations.size(), c.evaluationsBeforeClose);
    close();
    EXPECT_EQ(view.evaluations.size(), c.evaluationsBeforeClose + (c.evaluationAtClose ? 1 : 0));
}

std::vector<ClosingCase> closingCases() {
    return {
        {"NoAnswers", 2, [](ClosingRule&) {}, 0, false},
        {"OnlyWrongAnswers", 2,
         [](ClosingRule& t) {
             t.answerTask({false, false});
             t.answerTask({false, false});
             // Leaves the third task open after one wrong try. With no points there is still
             // nothing to evaluate.
             t.answerTask({false});
         },
         0, false},
        {"KindOneOnlyWrong", 1,
         [](ClosingRule& t) {
             for (int i = 0; i < 5; ++i) {
                 t.answerTask({false});
             }
         },
         0, false},
        {"PointsMidPass", 3,
         [](ClosingRule& t) {
             // One point from a second try is enough for an evaluation at closing.
             t.answerTask({false, true});
         },
         0, true},
        {"PointsWithTaskOpen", 4,
         [](ClosingRule& t) {
             t.answerTask({true});
             t.answerTask({false}); // second try pending
         },
         0, true},
        {"CompletedPass", 1, [](ClosingRule& t) { t.playPass(); }, 1, false},
        // A new pass is evaluated like the first: abandoned with points, it is evaluated on closing.
        {"NewPassAfterCompletedOne", 2,
         [](ClosingRule& t) {
             t.playPass();
             // Works only because the completed pass before it has enabled btnNeu; the same holds
             // for the other cases that call it.
             t.quiz.btnNeuClick();
             t.answerTask({true});
         },
         1, true},
        {"NewPassWithoutPoints", 1,
         [](ClosingRule& t) {
             t.playPass();
             t.quiz.btnNeuClick();
             // The points of the first pass were already evaluated and the new one has none, so
             // closing adds nothing.
             t.answerTask({false});
         },
         1, false},
        {"SecondCompletedPass", 3,
         [](ClosingRule& t) {
             t.playPass();
             t.quiz.btnNeuClick();
             t.playPass();
         },
         2, false},
        {"ReopenedAfterCompletedPass", 1,
         [](ClosingRule& t) {
             t.playPass();
             t.close();
             // Opening again starts a pass of its own. Its two points have not been evaluated,
             // though the pass before was, so closing brings a second evaluation.
             t.open(1);
             t.answerTask({true});
             t.answerTask({true});
         },
         1, true},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingRule, ::testing::ValuesIn(closingCases()),
                         [](const auto& info) { return info.param.name; });

class NeuerDurchgang : public QuizFlow, public ::testing::WithParamInterface<int> {};

TEST_P(NeuerDurchgang, RestartsLikeAnActivationWithTheSecondTexts) {
    const int art = GetParam();
    open(art);
    playPass();
    // Compared after the restart: the new pass keeps the layout and must not apply it again.
    const std::size_t layouts = view.appliedLayouts.size();
    // auto without a reference makes a copy, which is needed because btnNeuClick reshuffles the
    // table in place.
    const auto before = quiz.durchgaenge();
    const auto draws = program.random.drawsMade();

    quiz.btnNeuClick();
    const WindowState& w = quiz.window();
    EXPECT_EQ(w.text(Panel::pnlAufgabe), "Aufgabe: 1 / 16");
    EXPECT_EQ(w.text(Panel::pnlText), kindTexts(art).frageNeuerDurchgang);
    EXPECT_EQ(w.text(Panel::pnlRichtig), art == 1 ? "0 / 16 Punkten" : "0 / 32 Punkten");
    EXPECT_EQ(w.text(Panel::pnlUnten), kindTexts(art).regel);
    EXPECT_EQ(quiz.stand().aufgabeNr, 1);
    EXPECT_EQ(points(), 0);
    EXPECT_FALSE(program.uebungsstand.auswertungGezeigt) << "the new pass has not been evaluated";
    EXPECT_EQ(view.appliedLayouts.size(), layouts);
    EXPECT_FALSE(w.button(Button::btnNeu).enabled);
    EXPECT_FALSE(w.button(Button::btnWeiter).enabled);
    for (const Button b : kAnswerButtons) {
        EXPECT_TRUE(w.button(b).enabled);
        EXPECT_EQ(w.button(b).visible, art != 1 || b == Button::btnA || b == Button::btnB);
    }
    // At least one draw for each of the 16 tasks; the exact number is left open.
    EXPECT_GE(program.random.drawsMade(), draws + 16);
    bool reshuffled = false;
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        const auto a = before.zeile(art, n);
        const auto b = quiz.durchgaenge().zeile(art, n);
        // One changed row is enough, since a shuffle may leave a single row as it was.
        reshuffled |= !std::equal(a.begin(), a.end(), b.begin());
    }
    EXPECT_TRUE(reshuffled);

    // The first task of the new pass scores like any other.
    answerTask({true});
    EXPECT_EQ(points(), art == 1 ? 1 : 2);
    // w refers to the live window state, so it shows task 2 here although it was bound before the
    // answer.
    EXPECT_EQ(w.text(Panel::pnlAufgabe), "Aufgabe: 2 / 16");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, NeuerDurchgang, ::testing::Values(1, 2, 3, 4));

// Kind 1 calls the Frontalriss a Schrägriss in its second pass; kind 2's candidates are
// Frontalrisse in every pass, so it asks for one.
TEST_F(QuizFlow, SecondQuestionTextDiffersOnlyForKindOne) {
    EXPECT_EQ(kindTexts(1).frageNeuerDurchgang, "Welcher Grund- und Aufriss passt zum Schrägriss?");
    EXPECT_EQ(kindTexts(2).frageNeuerDurchgang, "Welcher Frontalriss passt zum Grund- und Aufriss?");
    // For kinds 2 to 4 the two texts must agree; the literals above show that kind 1 differs.
    EXPECT_EQ(kindTexts(2).frageNeuerDurchgang, kindTexts(2).frage);
    EXPECT_EQ(kindTexts(3).frageNeuerDurchgang, kindTexts(3).frage);
    EXPECT_EQ(kindTexts(4).frageNeuerDurchgang, kindTexts(4).frage);
}

// btnNeu is enabled only by a completed pass, and keeps that into the next opening.
TEST_F(QuizFlow, NeuerDurchgangStaysEnabledIntoTheNextOpening) {
    open(4);
    EXPECT_FALSE(quiz.window().pressable(Button::btnNeu));
    // Pressed while disabled, so it must have no effect.
    quiz.btnNeuClick();
    EXPECT_EQ(quiz.window().text(Panel::pnlAufgabe), "Aufgabe: 1 / 16");
    playPass();
    close();
    open(1);
    EXPECT_TRUE(quiz.window().pressable(Button::btnNeu));
    // Moves the display on to task 2, so the return to "Aufgabe: 1 / 16" below comes from the
    // restart and not from the opening.
    answerTask({true});
    quiz.btnNeuClick();
    EXPECT_EQ(quiz.window().text(Panel::pnlAufgabe), "Aufgabe: 1 / 16");
    // The button alone selects the second text, even though this is the first pass of kind 1 here.
    EXPECT_EQ(quiz.window().text(Panel::pnlText), kindTexts(1).frageNeuerDurchgang);
    EXPECT_EQ(points(), 0);
    // Pressing the button disables it again until another pass is completed.
    EXPECT_FALSE(quiz.window().pressable(Button::btnNeu));
}

// Pressed while a task is closed, "Neuer Durchgang" must not leave "Weiter" on: that would let
// a wrong first answer be wiped out and answered again for full points.
TEST_F(QuizFlow, NeuerDurchgangMidPassLeavesNoWayAroundAWrongAnswer) {
    open(2);
    // A completed pass is the only way to get btnNeu enabled; reopening carries that into the pass
    // tested here.
    playPass();
    close();
    open(2);
    answerTask({true});
    answer(true); // task 2 closed, "Weiter" on
    ASSERT_TRUE(quiz.window().pressable(Button::btnWeiter));
    quiz.btnNeuClick();
    EXPECT_FALSE(quiz.window().pressable(Button::btnWeiter));
    // Task 1 of the new pass, first try wrong. If "Weiter" were still on, the next click would
    // move past this answer.
    answer(false);
    quiz.btnWeiterClick(); // not possible: the task is still open
    EXPECT_TRUE(quiz.stand().versucht);
    answer(true);
    // Only the repeat counts: 1 point and not 2, and the points from before the restart are gone.
    EXPECT_EQ(points(), 1);
}

TEST_F(QuizFlow, NothingHappensBeforeTheFirstActivation) {
    quiz.btnClick(Button::btnA);
    quiz.btnWeiterClick();
    quiz.btnNeuClick();
    close();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.evaluations.empty());
    // Nothing is drawn before an activation either; the seeding in the fixture does not count as a
    // draw.
    EXPECT_EQ(program.random.drawsMade(), 0u);
}

} // namespace
} // namespace kavento::quiz
