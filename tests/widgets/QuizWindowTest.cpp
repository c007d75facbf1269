// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuizWindow.h"
#include "AuswertungDialog.h"
#include "Descriptions.h"
#include "HilfeTap.h"
#include "PictureStore.h"
#include "Program.h"
#include "RecordingPlatform.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

using namespace std::chrono_literals;

namespace kavento::quiz {
namespace {

using testing::RecordingPlatform;

// Test drawings in the sizes of their sets; the colour says which one it is.
QImage testPicture(PictureSet set, int nummer) {
    // Numbers count from 1 up to the set's count. Anything outside throws, so a wrong column read
    // by the window ends the test instead of showing a plausible drawing.
    const SetSpec spec = setSpec(set);
    if (nummer < 1 || nummer > spec.count) {
        throw std::out_of_range("no such test picture");
    }
    QImage image(spec.width, spec.height, QImage::Format_RGB32);
    // Red carries the set in steps of 100 above 10, green the number: the set with value 1 and
    // number 7 becomes red 110, green 7. Blue is constant and carries nothing.
    image.fill(qRgb(10 + 100 * static_cast<int>(set), nummer, 200));
    return image;
}

// The picture a picture control shows, as given to it.
QImage shownIn(const QLabel* label) {
    // The label must be a DrawingLabel, since the cast result is used unchecked. Going through
    // drawing() gives the picture in its own size, whatever the control's geometry.
    return qobject_cast<const DrawingLabel*>(label)->drawing().image();
}

// The inverse of testPicture, so it means something only for a window fed from that source. An
// image control without a drawing gives nullopt, which compares unequal to every Picture.
std::optional<Picture> pictureIn(const QLabel* label) {
    const QImage image = shownIn(label);
    if (image.isNull()) {
        return std::nullopt;
    }
    // One pixel is enough because testPicture fills the whole image with a single colour.
    const QRgb colour = image.pixel(0, 0);
    // Red 110 gives (110 - 10) / 100 = 1, the set's value again; green is the number itself.
    return Picture{static_cast<PictureSet>((qRed(colour) - 10) / 100), qGreen(colour)};
}

const char* nameOf(Button b) {
    // The entries must stand in the order index() gives the buttons. They are the object names
    // that findChild looks up and also label the failure messages.
    // EnterMeansWeiterAndTabReachesTheAnswers reads the letter at position 3, so the answer names
    // must keep the form "btnA".
    static constexpr std::array<const char*, 6> names{"btnA", "btnB", "btnC", "btnD", "btnNeu", "btnWeiter"};
    return names[index(b)];
}

// The quiz window of a Kavento2 with recording platform services and the real evaluation
// dialog, which closes itself as soon as its display is complete.
class OpenQuiz {
public:
    // The context is built from the platform's services, which works because platform is declared
    // before context. Without a seed argument every instance uses 5, so two quizzes opened alike
    // get the same pass; LettersAnswerLikeTheirButtons depends on that for its twin window.
    explicit OpenQuiz(std::uint32_t seed = 5, QuizPictureSource pictures = testPicture)
        : context(ProgramId::Kavento2, SeedSource(seed), platform.platform()) {
        context.seedRandom();
        evaluation = std::make_unique<AuswertungDialog>(context, nullptr);
        // Without a delay between its steps the display completes at once, so no test waits for
        // it.
        evaluation->setStepDelay(0ms);
        // The dialog is both sender and context object, so the connection ends with it. The lambda
        // reads window, which is still null here but is set before an evaluation can be shown.
        QObject::connect(evaluation.get(), &AuswertungDialog::displayFinished, evaluation.get(), [this] {
            // The text is taken now, while the dialog still shows the finished result; one entry
            // per evaluation also makes the list a count of evaluations.
            evaluationTexts << evaluation->findChild<QLabel*>(QStringLiteral("pnlRichtig"))->text();
            quizVisibleDuringEvaluation = window->isVisible();
            // The click is posted to the event loop rather than made here, so the dialog has
            // finished emitting its signal before it is asked to close.
            QTimer::singleShot(0, evaluation.get(), [this] {
                QTest::mouseClick(evaluation->findChild<QPushButton*>(QStringLiteral("btnSchliessen")),
                                  Qt::LeftButton);
            });
        });
        // The entry holds a plain pointer; ownership stays with the evaluation member. This
        // registration is how the dialog becomes known to the context under its window id.
        context.windows.emplace_back(WindowId::Auswertung, evaluation.get());
        window = std::make_unique<QuizWindow>(context, nullptr, std::move(pictures));
    }

    // As the launcher's menu entry: set the kind, then open the window (modal in the product).
    void open(int art) {
        context.state.aufgabenart = art;
        // show() returns at once, so the test goes on to click in the open window. The modal way,
        // where the caller waits until the quiz closes, is covered by
        // KaventoTwoOpensItFromEveryRisseEntry.
        window->show();
    }

    QPushButton* button(Button b) const {
        // An unknown name gives null, and click(), enabled() and text() dereference the result
        // unchecked. BuiltAsDesigned asserts that the buttons and panels exist.
        return window->findChild<QPushButton*>(QString::fromLatin1(nameOf(b)));
    }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QWidget* widget(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    QString text(const char* panel) const { return label(panel)->text(); }
    std::optional<Picture> shown(const char* image) const { return pictureIn(label(image)); }

    void click(Button b) const { QTest::mouseClick(button(b), Qt::LeftButton); }
    bool enabled(Button b) const { return button(b)->isEnabled(); }

    // A reference to the window's live state, so its values change with every answer; copy what
    // has to be compared later.
    const Quizstand& stand() const { return window->quiz().stand(); }
    // The table row of the task numbered stand().aufgabeNr. That number moves on as soon as a task
    // is closed, while the screen keeps the old task until Weiter is clicked. Between the two, row
    // and drawings do not belong together, and after the last task the number is 17, beyond the
    // pass.
    std::span<const std::int32_t> zeile() const {
        return window->quiz().durchgaenge().zeile(window->quiz().art(), stand().aufgabeNr);
    }
    // The points as held in the shared program state, so tests can compare them with the text of
    // pnlRichtig separately.
    int punkte() const { return context.state.uebungsstand.anzahlRichtig; }

    // The answer button whose drawing(s) on screen fit the given one, read from the pictures the
    // pupil sees: kind 1 the column holding the right pair, kinds 2 to 4 the right candidate.
    Button rightButton() const {
        const auto row = zeile();
        // Column numbers count from 1, the span from 0: column 3 is row[2].
        const auto cell = [&row](int spalte) { return row[static_cast<std::size_t>(spalte - 1)]; };
        if (window->quiz().art() == 1) {
            // Column 2 says which of two pairs is right; the G numbers follow in columns 3 and 4,
            // the A numbers in 5 and 6. With a 2 in column 2 the right pair is cell(4) and
            // cell(6).
            const int pair = cell(2);
            const Picture g{PictureSet::G, cell(2 + pair)};
            const Picture a{PictureSet::A, cell(4 + pair)};
            // A column counts only if both its drawings fit, the G below and the A above; sharing
            // one drawing with the right pair is not enough.
            const bool left = shown("imgRU1") == g && shown("imgRO1") == a;
            const bool right = shown("imgRU2") == g && shown("imgRO2") == a;
            // Fails both when neither column fits and when both do. The function still returns a
            // button, so the test goes on with the failure recorded.
            EXPECT_NE(left, right) << "the right pair must stand in exactly one column";
            return left ? Button::btnA : Button::btnB;
        }
        // For the other kinds the table shape names the column of the right drawing and, through
        // that column's content, the set it comes from. No kind needs a branch of its own here.
        const TableShape& shape = tableShape(window->quiz().art());
        const PictureSet set = setOf(shape.content[static_cast<std::size_t>(shape.rightColumn - 1)]);
        const Picture right{set, cell(shape.rightColumn)};
        std::optional<Button> found;
        // The letters start in the lower row: A and B stand beside the RU images, C and D beside
        // the RO images above them.
        constexpr std::array<std::pair<Button, const char*>, 4> beside{{{Button::btnA, "imgRU1"},
                                                                        {Button::btnB, "imgRU2"},
                                                                        {Button::btnC, "imgRO1"},
                                                                        {Button::btnD, "imgRO2"}}};
        for (const auto& [b, image] : beside) {
            if (shown(image) == right) {
                // The loop does not stop at the first hit, so a right drawing that appears twice
                // is noticed.
                EXPECT_FALSE(found.has_value()) << "the right drawing is shown twice";
                found = b;
            }
        }
        EXPECT_TRUE(found.has_value()) << "the right drawing is not shown";
        // A fatal assertion cannot be used in a function that returns a value. With nothing found
        // the failure is already recorded and btnA only keeps the caller going.
        return found.value_or(Button::btnA);
    }
    // Picks the first visible answer button that is not the right one. Pass the button already
    // tried as besides to get a different one for the second answer; left empty, it excludes
    // nothing. The visibility check keeps C and D out of kind 1, and the window must therefore be
    // open.
    Button wrongButton(std::optional<Button> besides = std::nullopt) const {
        const Button right = rightButton();
        for (const Button b : kAnswerButtons) {
            if (b != right && b != besides && button(b)->isVisible()) {
                return b;
            }
        }
        // Reached in kind 1 when besides is its only wrong button; the exception fails the test
        // rather than handing back a button that is right.
        throw std::logic_error("no wrong button");
    }

    // Answers every remaining task of the pass right at the first try.
    void finishPass() {
        // A right first answer closes its task, so each round moves aufgabeNr on by one and the
        // loop ends at 17. It must start with a task that has had no wrong answer yet or one that
        // is already closed.
        while (stand().aufgabeNr <= kAufgabenProDurchgang) {
            // Weiter comes before rightButton(), because only then do the drawings on screen
            // belong to the row that rightButton() reads. On an unanswered task Weiter is disabled
            // and the step is skipped.
            if (enabled(Button::btnWeiter)) {
                click(Button::btnWeiter);
            }
            click(rightButton());
        }
    }

    // All messages since the quiz was built, in the order they appeared. Every call also checks
    // that none of them was anything but an information.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : platform.messages) {
            EXPECT_EQ(m.kind, MessageKind::Information);
            texts << m.text;
        }
        return texts;
    }

    // The order of these members matters. The context uses the platform, and dialog and window use
    // the context, so each is built after what it needs and destroyed before it.
    RecordingPlatform platform;
    ProgramContext context;
    std::unique_ptr<AuswertungDialog> evaluation;
    std::unique_ptr<QuizWindow> window;
    QStringList evaluationTexts;
    // Holds the value from the latest evaluation only; a test interested in one particular
    // evaluation resets it first.
    bool quizVisibleDuringEvaluation = false;
};

const QString kRichtig = QStringLiteral("Deine Auswahl ist richtig.");
const QString kFalsch = QStringLiteral("Deine Auswahl ist leider falsch.");

TEST(QuizWindow, BuiltAsDesigned) {
    OpenQuiz quiz;
    QuizWindow& w = *quiz.window;
    EXPECT_EQ(w.objectName(), QStringLiteral("TfrmRisse"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Risse"));
    // The client area is checked rather than the window, whose full size depends on more than the
    // design.
    EXPECT_EQ(w.client()->size(), QSize(792, 554));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w.font().pixelSize(), 16);
    EXPECT_TRUE(w.font().bold());

    struct Place {
        const char* name;
        QRect rect;
    };
    // Positions are relative to the parent widget, so imgLO at 35, 31 is measured inside pnlLinks.
    // The shapes sit 2 pixels inside their panels on every side, 200 - 4 = 196, and pnlUnten ends
    // at 529 + 25 = 554, the lower edge of the client area.
    for (const Place& p : {Place{"pnlLinks", {20, 60, 200, 200}},   Place{"shpLinks", {2, 2, 196, 196}},
                           Place{"imgLU", {30, 54, 140, 140}},      Place{"imgLO", {35, 31, 131, 138}},
                           Place{"pnlRechts", {320, 60, 400, 400}}, Place{"shpRechts", {2, 2, 396, 396}},
                           Place{"imgRO1", {50, 50, 103, 110}},     Place{"imgRO2", {250, 50, 103, 110}},
                           Place{"imgRU1", {50, 250, 103, 81}},     Place{"imgRU2", {250, 250, 103, 81}},
                           Place{"pnlText", {270, 10, 500, 34}},    Place{"btnC", {270, 60, 40, 40}},
                           Place{"btnD", {730, 60, 40, 40}},        Place{"btnA", {270, 420, 40, 40}},
                           Place{"btnB", {730, 420, 40, 40}},       Place{"btnNeu", {320, 480, 150, 30}},
                           Place{"btnWeiter", {590, 480, 130, 30}}, Place{"pnlAufgabe", {20, 10, 200, 34}},
                           Place{"pnlRichtig", {20, 480, 200, 30}}, Place{"pnlUnten", {0, 529, 792, 25}}}) {
        QWidget* widget = quiz.widget(p.name);
        // Fatal, because the next line dereferences the widget.
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->geometry(), p.rect) << p.name;
    }
    // The window has not been opened here, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the control would appear once the window does.
    EXPECT_FALSE(quiz.label("imgLU")->isVisibleTo(&w));
    EXPECT_TRUE(quiz.label("imgLO")->isVisibleTo(&w));
    // Images lie in their panels, in front of the white shapes.
    EXPECT_EQ(quiz.widget("imgLO")->parentWidget(), quiz.widget("pnlLinks"));
    EXPECT_EQ(quiz.widget("imgRU2")->parentWidget(), quiz.widget("pnlRechts"));
    // The panels' shapes are plain widgets, so their colour is read from the palette's window
    // role.
    EXPECT_EQ(quiz.widget("shpRechts")->palette().color(QPalette::Window), QColor(Qt::white));

    // The state before any kind is opened: a score out of 16, but neither question nor task number
    // yet.
    EXPECT_EQ(quiz.text("pnlRichtig"), QStringLiteral("0 / 16 Punkten"));
    EXPECT_EQ(quiz.text("pnlText"), QString());
    EXPECT_EQ(quiz.text("pnlAufgabe"), QString());
    EXPECT_EQ(quiz.label("pnlText")->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(quiz.label("pnlUnten")->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(quiz.label("pnlAufgabe")->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(quiz.label("pnlRichtig")->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    for (const Button b : kAnswerButtons) {
        // The answer letters are larger than the 16 pixels of the window font.
        EXPECT_EQ(quiz.button(b)->font().pixelSize(), 19);
        EXPECT_TRUE(quiz.button(b)->font().bold());
    }
    EXPECT_EQ(quiz.button(Button::btnNeu)->text(), QStringLiteral("Neuer Durchgang"));
    EXPECT_FALSE(quiz.enabled(Button::btnNeu));
    EXPECT_FALSE(quiz.enabled(Button::btnWeiter));

    auto* bar = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    ASSERT_NE(bar, nullptr);
    QStringList entries;
    for (const char* name : {"MenDrucken", "menGrafik", "menSchliessen"}) {
        auto* action = w.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        entries << action->text();
    }
    // The ampersands mark the keyboard mnemonics and belong to the compared text; "Grafik" has
    // none.
    EXPECT_EQ(entries, (QStringList{"&Drucken", "Grafik", "&Schließen"}));
}

// Every kind as the core's tables have it, with task 1 on screen: the window mirrors the kind's
// layout (held against the design number for number in tests/quiz/LayoutTest.cpp) and texts
// (held against their wording in tests/quiz/QuizFlowTest.cpp).
QRect toQRect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

std::optional<QRect> toQRect(const std::optional<Rect>& r) {
    // An empty rectangle stands for an image the kind does not use and stays empty, which
    // expectImage reads as "must be hidden".
    return r ? std::optional<QRect>(toQRect(*r)) : std::nullopt;
}

QString toQString(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect pnlLinksOf(int art) {
    // Only top and height of the left panel depend on the kind; left edge and width come from the
    // common window design.
    const Rect links = kWindowDesign.panels[index(Panel::pnlLinks)].rect;
    return {links.left, kindLayout(art).pnlLinksTop, links.width, kindLayout(art).pnlLinksHeight};
}

QString frageOf(int art) {
    return toQString(kindTexts(art).frage);
}

QString regelOf(int art) {
    return toQString(kindTexts(art).regel);
}

QString punkteAtStart(int art) {
    return QString::fromStdString(punkteText(art, 0));
}

class QuizKind : public ::testing::TestWithParam<int> {};

TEST_P(QuizKind, OpensWithItsLayoutTextsAndTaskOne) {
    const int art = GetParam();
    OpenQuiz quiz;
    // Another kind first: activation must place everything anew.
    quiz.open(art == 3 ? 2 : 3);
    // Nothing was answered, so this close shows no evaluation and leaves no trace in what follows.
    quiz.window->close();
    quiz.open(art);

    EXPECT_EQ(quiz.widget("pnlLinks")->geometry(), pnlLinksOf(art));
    // The shape has to follow its panel's changed height: 2 pixels of margin on each side take 4
    // off width and height.
    EXPECT_EQ(quiz.widget("shpLinks")->geometry(), QRect(QPoint(2, 2), pnlLinksOf(art).size() - QSize(4, 4)));
    // Visibility is checked in both directions, so an image left over from the kind opened before
    // fails the test. Geometry is compared only where the layout gives one.
    const auto expectImage = [&](const char* name, const std::optional<QRect>& rect) {
        EXPECT_EQ(quiz.label(name)->isVisible(), rect.has_value()) << name;
        if (rect) {
            EXPECT_EQ(quiz.label(name)->geometry(), *rect) << name;
        }
    };
    expectImage("imgLO", toQRect(kindLayout(art).imgLO));
    expectImage("imgLU", toQRect(kindLayout(art).imgLU));
    // The layout lists its candidate images upper row first. This is not the order of the letters;
    // the array named beside further down has that one.
    const std::array<const char*, 4> candidates{"imgRO1", "imgRO2", "imgRU1", "imgRU2"};
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        expectImage(candidates[c], toQRect(kindLayout(art).candidates[c]));
    }
    EXPECT_TRUE(quiz.button(Button::btnA)->isVisible());
    EXPECT_TRUE(quiz.button(Button::btnB)->isVisible());
    EXPECT_EQ(quiz.button(Button::btnC)->isVisible(), kindLayout(art).buttonsCAndDVisible);
    EXPECT_EQ(quiz.button(Button::btnD)->isVisible(), kindLayout(art).buttonsCAndDVisible);
    // Holds for C and D in kind 1 too, where they are hidden but still enabled.
    for (const Button b : kAnswerButtons) {
        EXPECT_TRUE(quiz.enabled(b));
    }
    EXPECT_FALSE(quiz.enabled(Button::btnWeiter));

    EXPECT_EQ(quiz.text("pnlText"), frageOf(art));
    EXPECT_EQ(quiz.text("pnlUnten"), regelOf(art));
    EXPECT_EQ(quiz.text("pnlRichtig"), punkteAtStart(art));
    EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: 1 / 16"));

    // The drawings of task 1, unscaled at the top left of their images.
    const auto row = quiz.zeile();
    const auto cell = [&row](int spalte) { return row[static_cast<std::size_t>(spalte - 1)]; };
    // Which table columns feed the left images. Kind 2 shows two given drawings, the G from column
    // 1 and the A from column 2; the other kinds show one, from column 1.
    switch (art) {
    case 1:
        EXPECT_EQ(quiz.shown("imgLO"), (Picture{PictureSet::S, cell(1)}));
        break;
    case 2:
        EXPECT_EQ(quiz.shown("imgLO"), (Picture{PictureSet::A, cell(2)}));
        EXPECT_EQ(quiz.shown("imgLU"), (Picture{PictureSet::G, cell(1)}));
        break;
    case 3:
        EXPECT_EQ(quiz.shown("imgLU"), (Picture{PictureSet::G, cell(1)}));
        break;
    // Kind 4, the last value the suite runs.
    default:
        EXPECT_EQ(quiz.shown("imgLO"), (Picture{PictureSet::A, cell(1)}));
        break;
    }
    if (art > 1) {
        // From this column on, four successive columns hold the candidates for A, B, C and D.
        const int first = tableShape(art).firstCandidateColumn;
        const std::array<const char*, 4> beside{"imgRU1", "imgRU2", "imgRO1", "imgRO2"}; // A to D
        for (int c = 0; c < 4; ++c) {
            const auto picture = quiz.shown(beside[static_cast<std::size_t>(c)]);
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->number, cell(first + c)) << beside[static_cast<std::size_t>(c)];
        }
    }
    (void)quiz.rightButton(); // the right answer is on screen exactly once
    for (const char* name : {"imgLO", "imgLU", "imgRO1", "imgRO2", "imgRU1", "imgRU2"}) {
        QLabel* image = quiz.label(name);
        // What a hidden image holds does not matter to the pupil, so only the visible ones are
        // checked.
        if (!image->isVisible()) {
            continue;
        }
        const auto picture = quiz.shown(name);
        ASSERT_TRUE(picture.has_value()) << name;
        const SetSpec spec = setSpec(picture->set);
        // The picture keeps the size of its set even if the control has other dimensions; together
        // with the two checks below this rules out scaling and centring.
        EXPECT_EQ(shownIn(image).size(), QSize(spec.width, spec.height)) << name;
        EXPECT_FALSE(image->hasScaledContents()) << name;
        EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop) << name;
    }
}

// A whole pass through the widgets, as a pupil answers: kind 1 right, right, wrong, ...; kinds 2
// to 4 right at once, wrong then right, wrong twice, ... The evaluation follows the last answer.
TEST_P(QuizKind, FullPassScoresThroughTheButtons) {
    const int art = GetParam();
    OpenQuiz quiz(17);
    quiz.open(art);
    // Kind 1 allows one answer per task for one point, 16 x 1. The others give two points for a
    // right first answer, 16 x 2 = 32.
    const int maximum = art == 1 ? 16 : 32;
    int expected = 0;
    QStringList expectedMessages;
    for (int task = 1; task <= 16; ++task) {
        SCOPED_TRACE(task);
        // Checked before Weiter is clicked: the number already moved on when the previous task was
        // closed.
        ASSERT_EQ(quiz.stand().aufgabeNr, task);
        if (task > 1) {
            ASSERT_TRUE(quiz.enabled(Button::btnWeiter));
            quiz.click(Button::btnWeiter);
            EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: %1 / 16").arg(task));
            EXPECT_FALSE(quiz.enabled(Button::btnWeiter));
        }
        // Tasks 1, 4, ... 16 have pattern 0, tasks 2, 5, ... 14 pattern 1 and tasks 3, 6, ... 15
        // pattern 2, which makes six, five and five tasks.
        const int pattern = (task - 1) % 3;
        if (art == 1) {
            const bool right = pattern != 2;
            quiz.click(right ? quiz.rightButton() : quiz.wrongButton());
            expected += right ? 1 : 0;
            expectedMessages << (right ? kRichtig : kFalsch);
        } else if (pattern == 0) {
            quiz.click(quiz.rightButton());
            expected += 2;
            expectedMessages << kRichtig;
        } else {
            const Button first = quiz.wrongButton();
            quiz.click(first);
            expectedMessages << kFalsch;
            EXPECT_FALSE(quiz.enabled(first)) << "the wrong button is disabled";
            EXPECT_FALSE(quiz.enabled(Button::btnWeiter)) << "a second answer is due";
            // The first wrong answer costs nothing by itself; the score on screen stays where it
            // was until the second answer.
            EXPECT_EQ(quiz.text("pnlRichtig"), QStringLiteral("%1 / 32 Punkten").arg(expected));
            // The task is still open after one wrong answer, so rightButton() still finds its row
            // on screen. The second wrong choice must leave out the button that was just disabled.
            const Button second = pattern == 1 ? quiz.rightButton() : quiz.wrongButton(first);
            quiz.click(second);
            // A right second answer is worth one point, a second wrong one nothing.
            expected += pattern == 1 ? 1 : 0;
            expectedMessages << (pattern == 1 ? kRichtig : kFalsch);
        }
        EXPECT_EQ(quiz.messageTexts(), expectedMessages);
        EXPECT_EQ(quiz.punkte(), expected);
        EXPECT_EQ(quiz.text("pnlRichtig"), QStringLiteral("%1 / %2 Punkten").arg(expected).arg(maximum));
        // The label still names the task just closed, although aufgabeNr is already one further;
        // only Weiter changes it.
        EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: %1 / 16").arg(task));
        for (const Button b : kAnswerButtons) {
            // Visibility is part of the condition because the hidden C and D of kind 1 are no
            // concern of the pupil.
            EXPECT_FALSE(quiz.button(b)->isVisible() && quiz.enabled(b))
                << nameOf(b) << " after the task is closed";
        }
        // After task 16 there is nothing to go on to, so Weiter stays disabled.
        EXPECT_EQ(quiz.enabled(Button::btnWeiter), task < 16);
        EXPECT_EQ(quiz.evaluationTexts.size(), task < 16 ? 0 : 1);
    }
    // Kind 1 scores in patterns 0 and 1: 6 + 5 = 11. The other kinds get 6 x 2 for the first tries
    // and 5 x 1 for the second ones, 17. This guards the sum the loop itself built up.
    EXPECT_EQ(expected, art == 1 ? 11 : 17);
    // The evaluation came at once, over the pass maximum, while the quiz stayed open.
    EXPECT_EQ(quiz.evaluationTexts, QStringList{QStringLiteral("%1 / %2").arg(expected).arg(maximum)});
    EXPECT_TRUE(quiz.quizVisibleDuringEvaluation);
    EXPECT_TRUE(quiz.context.state.uebungsstand.auswertungGezeigt);
    // Closing the evaluation handed activation back: the finished pass is still there.
    EXPECT_EQ(quiz.stand().aufgabeNr, 17);
    EXPECT_EQ(quiz.punkte(), expected);
    EXPECT_TRUE(quiz.enabled(Button::btnNeu));
    EXPECT_FALSE(quiz.enabled(Button::btnWeiter));

    // The points are still there, but auswertungGezeigt is set, and that is what keeps the close
    // from showing the evaluation again.
    quiz.window->close();
    EXPECT_EQ(quiz.evaluationTexts.size(), 1) << "no second evaluation on closing";
    EXPECT_FALSE(quiz.window->isVisible());
}

TEST_P(QuizKind, NeuerDurchgangStartsAgainWithItsOwnTexts) {
    const int art = GetParam();
    OpenQuiz quiz(23);
    quiz.open(art);
    quiz.finishPass();
    ASSERT_TRUE(quiz.enabled(Button::btnNeu));
    // const auto makes an object of its own. A reference would follow the window into the new
    // pass, and the comparison below would hold the new order against itself.
    const auto firstPass = quiz.window->quiz().durchgaenge();

    quiz.click(Button::btnNeu);
    // Spelled out here instead of being taken from kindTexts(), so that the wording after a
    // restart is checked on its own. The index is the kind minus 1.
    static const char* const kNeu[] = {"Welcher Grund- und Aufriss passt zum Schrägriss?",
                                       "Welcher Frontalriss passt zum Grund- und Aufriss?",
                                       "Welcher Aufriss passt zum Grundriss?",
                                       "Welcher Grundriss passt zum Aufriss?"};
    EXPECT_EQ(quiz.text("pnlText"), QString::fromUtf8(kNeu[art - 1]));
    EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: 1 / 16"));
    EXPECT_FALSE(quiz.context.state.uebungsstand.auswertungGezeigt) << "the new pass is not evaluated yet";
    EXPECT_EQ(quiz.text("pnlRichtig"), punkteAtStart(art));
    EXPECT_EQ(quiz.text("pnlUnten"), regelOf(art));
    EXPECT_EQ(quiz.widget("pnlLinks")->geometry(), pnlLinksOf(art));
    EXPECT_FALSE(quiz.enabled(Button::btnNeu));
    EXPECT_EQ(quiz.button(Button::btnC)->isVisible(), kindLayout(art).buttonsCAndDVisible);
    for (const Button b : kAnswerButtons) {
        EXPECT_TRUE(quiz.enabled(b));
    }
    EXPECT_EQ(quiz.stand().aufgabeNr, 1);
    EXPECT_EQ(quiz.punkte(), 0);
    EXPECT_NE(quiz.window->quiz().durchgaenge().zeile(art, 1).data(), nullptr);
    const auto secondPass = quiz.window->quiz().durchgaenge();
    // A shuffled order may repeat a single row by chance. The test therefore fails only if the
    // first three rows are all the same as before.
    EXPECT_FALSE(std::ranges::equal(firstPass.zeile(art, 1), secondPass.zeile(art, 1)) &&
                 std::ranges::equal(firstPass.zeile(art, 2), secondPass.zeile(art, 2)) &&
                 std::ranges::equal(firstPass.zeile(art, 3), secondPass.zeile(art, 3)))
        << "a new order";

    // The first task of the new pass scores like any other; Weiter counts "of 16" again.
    quiz.click(quiz.rightButton());
    // A first try scores in full again: one point in kind 1, two in the others.
    EXPECT_EQ(quiz.punkte(), art == 1 ? 1 : 2);
    quiz.click(Button::btnWeiter);
    EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: 2 / 16"));
}

// The upper end of Range is exclusive, hence kArten + 1 to include the last kind. The generator
// names the tests Art1, Art2 and so on.
INSTANTIATE_TEST_SUITE_P(Kinds, QuizKind, ::testing::Range(1, kArten + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Art" + std::to_string(info.param);
                         });

// The closing rule, through the close box and through Datei, "Schließen" alike.
TEST(QuizWindow, ClosingShowsTheEvaluationOnlyWithPointsNotYetEvaluated) {
    struct CloseCase {
        const char* name;
        int art;
        // Plays the open quiz up to the moment of closing. Each case gets a fresh quiz, so no
        // points carry over from one to the next.
        std::function<void(OpenQuiz&)> play;
        int evaluations; // in all, including any at the end of a pass
    };
    const auto rightFirst = [](OpenQuiz& q) { q.click(q.rightButton()); };
    // Closes a task without points in kinds 2 to 4. Kind 1 has only one wrong button, so this must
    // not be used there.
    const auto wrongTwice = [](OpenQuiz& q) {
        const Button first = q.wrongButton();
        q.click(first);
        q.click(q.wrongButton(first));
    };
    const std::vector<CloseCase> cases{
        {"no answer", 2, [](OpenQuiz&) {}, 0},
        {"answers without points", 2,
         [&](OpenQuiz& q) {
             wrongTwice(q);
             // Moves on to a second task, so that the rule is seen to go by the points and not by
             // the number of answers.
             q.click(Button::btnWeiter);
             wrongTwice(q);
         },
         0},
        {"kind 1 wrong only", 1, [](OpenQuiz& q) { q.click(q.wrongButton()); }, 0},
        {"points mid-pass", 3, rightFirst, 1},
        {"one point after a repeat", 4,
         [](OpenQuiz& q) {
             // One point is enough to bring the evaluation, even if it came only with the second
             // answer.
             q.click(q.wrongButton());
             q.click(q.rightButton());
         },
         1},
        {"completed pass", 1, [](OpenQuiz& q) { q.finishPass(); }, 1},
        // A new pass abandoned with points is evaluated like the first.
        {"points after Neuer Durchgang", 2,
         [&](OpenQuiz& q) {
             // The finished pass brings the first evaluation; the right answer after the restart
             // leaves two points not yet evaluated, and closing brings the second.
             q.finishPass();
             q.click(Button::btnNeu);
             rightFirst(q);
         },
         2},
        {"no points after Neuer Durchgang", 4,
         [&](OpenQuiz& q) {
             // Only the finished pass is evaluated. The restart put the points back to zero, and
             // two wrong answers add none.
             q.finishPass();
             q.click(Button::btnNeu);
             wrongTwice(q);
         },
         1},
        {"second pass completed", 3,
         [](OpenQuiz& q) {
             // Each completed pass brings its evaluation at its end, and closing adds no third.
             q.finishPass();
             q.click(Button::btnNeu);
             q.finishPass();
         },
         2},
    };
    for (const CloseCase& c : cases) {
        for (const bool viaMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (viaMenu ? " / Schließen" : " / close box"));
            OpenQuiz quiz;
            quiz.open(c.art);
            c.play(quiz);
            // A completed pass has already set this to true, so it is cleared to speak for an
            // evaluation caused by closing alone.
            quiz.quizVisibleDuringEvaluation = false;
            // Separates evaluations during play from one on closing. In "completed pass" the count
            // is 1 before and after, so the visibility check is skipped.
            const auto before = quiz.evaluationTexts.size();
            if (viaMenu) {
                quiz.window->findChild<QAction*>(QStringLiteral("menSchliessen"))->trigger();
            } else {
                quiz.window->close();
            }
            EXPECT_FALSE(quiz.window->isVisible());
            EXPECT_EQ(quiz.evaluationTexts.size(), c.evaluations);
            if (quiz.evaluationTexts.size() > before) {
                EXPECT_TRUE(quiz.quizVisibleDuringEvaluation) << "the rule runs before the window goes";
            }
        }
    }
}

TEST(QuizWindow, EscDoesNotClose) {
    OpenQuiz quiz;
    quiz.open(2);
    // With points on the account a close would bring the evaluation, so the empty list below shows
    // that not even the closing rule was started.
    quiz.click(quiz.rightButton());
    QTest::keyClick(quiz.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(quiz.window->isVisible());
    EXPECT_TRUE(quiz.evaluationTexts.isEmpty());
}

// Each opening is a new pass; a finished pass leaves "Neuer Durchgang" enabled into the next one.
TEST(QuizWindow, ReopeningStartsANewPassAndKeepsNeuerDurchgang) {
    OpenQuiz quiz;
    quiz.open(4);
    // The points make the close bring an evaluation, which the assertion below confirms. The next
    // opening then has both a score and a set flag to clear.
    quiz.click(quiz.rightButton());
    quiz.window->close();
    ASSERT_EQ(quiz.evaluationTexts.size(), 1);

    // A kind with another maximum and without C and D, so leftovers of kind 4 would show in the
    // score text or the buttons.
    quiz.open(1);
    EXPECT_EQ(quiz.punkte(), 0);
    EXPECT_FALSE(quiz.context.state.uebungsstand.auswertungGezeigt);
    EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: 1 / 16"));
    EXPECT_EQ(quiz.text("pnlRichtig"), QStringLiteral("0 / 16 Punkten"));
    // The pass before was abandoned after one answer, and only a finished pass enables this
    // button.
    EXPECT_FALSE(quiz.enabled(Button::btnNeu));
    EXPECT_FALSE(quiz.button(Button::btnC)->isVisible());
    // Now a pass is completed, which enables btnNeu and brings its evaluation at once.
    quiz.finishPass();
    quiz.window->close();

    quiz.open(3);
    EXPECT_TRUE(quiz.enabled(Button::btnNeu)) << "activation leaves it as it was";
    EXPECT_FALSE(quiz.enabled(Button::btnWeiter));
    EXPECT_EQ(quiz.text("pnlText"), QStringLiteral("Welcher Aufriss passt zum Grundriss?"));
    // The button works although nothing has been answered in this pass, and starting the new one
    // disables it again.
    quiz.click(Button::btnNeu);
    EXPECT_EQ(quiz.text("pnlAufgabe"), QStringLiteral("Aufgabe: 1 / 16"));
    EXPECT_FALSE(quiz.enabled(Button::btnNeu));
}

// A real modal message box over the quiz hands activation back without a new pass.
TEST(QuizWindow, ClosingAMessageBoxDoesNotStartANewPass) {
    OpenQuiz quiz;
    // Set before the quiz is opened, so that the answer's message runs through a real box. The
    // handler blocks until the box is closed, as a message in the program does.
    quiz.platform.onMessage = [&](const RecordingPlatform::Message& m) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), m.text, QMessageBox::Ok,
                        quiz.window.get());
        // Must be posted before exec(), which returns only once the box is closed; the event loop
        // inside exec() then delivers the click. The box is the timer's context object, so the
        // click cannot outlive it.
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
        box.exec();
    };
    quiz.open(2);
    // An own copy of the pass, to be compared once the box has closed.
    const auto order = quiz.window->quiz().durchgaenge();
    quiz.click(quiz.rightButton());
    // A new pass would have put the points back to zero and disabled Weiter; the first table row
    // is compared below as well.
    EXPECT_EQ(quiz.punkte(), 2);
    EXPECT_EQ(quiz.text("pnlRichtig"), QStringLiteral("2 / 32 Punkten"));
    EXPECT_TRUE(quiz.enabled(Button::btnWeiter));
    EXPECT_TRUE(std::ranges::equal(order.zeile(2, 1), quiz.window->quiz().durchgaenge().zeile(2, 1)));
}

TEST(QuizWindow, NeverMaximised) {
    OpenQuiz quiz;
    quiz.open(1);
    // Taken after opening, so that it is the size the kind is really shown in.
    const QSize designed = quiz.window->size();
    quiz.window->showMaximized();
    // Lets a pending change of window state arrive before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(quiz.window->isMaximized());
    EXPECT_EQ(quiz.window->size(), designed);
    // Equal minimum and maximum sizes leave the window no room to grow or shrink.
    EXPECT_EQ(quiz.window->minimumSize(), quiz.window->maximumSize());
    EXPECT_EQ(quiz.stand().aufgabeNr, 1);
}

// In the product the drawings come from the picture store, created after the window and looked
// up when a task is shown. Without its drawings the quiz still runs.
TEST(QuizWindow, DrawingsComeFromTheStoreWhenATaskIsShown) {
    RecordingPlatform platform;
    ProgramContext context(ProgramId::Kavento2, SeedSource(3u), platform.platform());
    context.seedRandom();
    // At this point the context knows no picture store. The source is handed only the context and
    // has to find the store through it later.
    QuizWindow window(context, nullptr, storePictures(context));
    PictureStore store(ProgramId::Kavento2, PictureStore::embeddedPictures(ProgramId::Kavento2));
    // Must happen before show(), because showing the window displays task 1 and looks up its
    // drawings.
    context.windows.emplace_back(WindowId::Bilder, &store);
    context.state.aufgabenart = 3;
    window.show();
    auto* image = window.findChild<QLabel*>(QStringLiteral("imgRU1"));
    // Without drawings for set A the store has nothing to give, and the image control must then be
    // empty rather than fail.
    if (store.filed(Satz::A) == 0) {
        EXPECT_TRUE(shownIn(image).isNull()) << "no drawings yet: the image stays empty";
    } else {
        // Index 2 is column 3, the candidate of kind 3 that stands beside button A in imgRU1.
        const int number = window.quiz().durchgaenge().zeile(3, 1)[2];
        // Images in different formats do not compare equal, so both sides are brought to one
        // format and only the pixels decide.
        EXPECT_EQ(shownIn(image).convertToFormat(QImage::Format_RGB32),
                  store.Bild(Satz::A, number).image().convertToFormat(QImage::Format_RGB32));
    }
    // Checked in both cases: the answer brings its message whether or not the drawings are there.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnA")), Qt::LeftButton);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// Kavento2 as the pupil starts it: each "&Risse" entry opens this window modally with its kind.
TEST(QuizWindow, KaventoTwoOpensItFromEveryRisseEntry) {
    RecordingPlatform platform;
    Program program(description(ProgramId::Kavento2), SeedSource(9u), platform.platform());
    program.show();
    // The window belongs to the program and is the same object for all four entries, so each round
    // also reopens a used window.
    auto* window = program.context().window<QuizWindow>(WindowId::Risse);
    ASSERT_NE(window, nullptr);
    const std::array<const char*, 4> entries{"menRisse1", "menRisse2", "menRisse3", "menRisse4"};
    for (std::size_t e = 0; e < entries.size(); ++e) {
        auto* entry = program.launcher().findChild<QAction*>(QString::fromLatin1(entries[e]));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        QString question;
        // Has to be set up before trigger(), which does not return while the quiz is open; the
        // lambda runs inside that modal loop. It may use question by reference because the
        // variable lives until trigger() is back.
        QTimer::singleShot(0, window, [&] {
            question = window->findChild<QLabel*>(QStringLiteral("pnlText"))->text();
            // A wrong answer scores nothing, so closing shows no evaluation.
            if (window->quiz().art() == 1) {
                // A value of 1 in loesung means that A is right, so the other button is clicked to
                // leave the score at zero.
                const bool aIsRight = window->quiz().stand().loesung == 1;
                QTest::mouseClick(window->findChild<QPushButton*>(aIsRight ? QStringLiteral("btnB")
                                                                           : QStringLiteral("btnA")),
                                  Qt::LeftButton);
            }
            window->findChild<QAction*>(QStringLiteral("menSchliessen"))->trigger();
        });
        entry->trigger(); // returns when the quiz has been closed
        // Entry 0 is kind 1, so the kind is e + 1.
        EXPECT_EQ(question, frageOf(static_cast<int>(e) + 1));
        EXPECT_EQ(program.context().state.aufgabenart, static_cast<int>(e) + 1);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(program.context().state.uebungsstand.anzahlRichtig, 0);
}

} // namespace
} // namespace kavento::quiz

namespace kavento::quiz {
namespace {

// Every control a pupil meets has a name a screen reader can speak.
TEST(QuizWindow, EveryControlHasANameAScreenReaderSpeaks) {
    OpenQuiz quiz;
    quiz.open(3);
    for (QWidget* widget : quiz.window->findChildren<QWidget*>()) {
        // Only visible labels and buttons have to speak; plain containers and shapes, and controls
        // hidden in this kind, are passed over.
        if (!widget->isVisible() ||
            (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget))) {
            continue;
        }
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
    }
    // Shows that the name tells more than a drawing can: the kind of drawing and the letter that
    // chooses it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(quiz.label("imgRU1"))->text(QAccessible::Name),
              QStringLiteral("Aufriss, Antwort A"));
}

} // namespace
} // namespace kavento::quiz

namespace kavento::quiz {
namespace {

// The quiz by keyboard: the window active, keys to its focus widget.
class KeyboardQuiz : public OpenQuiz {
public:
    void openActive(int art) {
        open(art);
        window->activateWindow();
        // Without an active window there is no focus widget, and focused() and press() would not
        // act as they do for a pupil. The fatal assertion leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void press(Qt::Key key) {
        // Keys go where the application's focus is, so a wrong focus shows up as a wrong effect.
        // With no focus widget the window itself receives the key.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key);
    }
    // A shortcut presses its button with a short animation; waits for the answer's message.
    [[nodiscard]] bool answered(std::size_t messages) const {
        // The count is the total since the quiz was built: pass 1 after the first answer, 2 after
        // the second. It gives up with false after 5000 ms.
        return QTest::qWaitFor([this, messages] { return platform.messages.size() >= messages; }, 5000);
    }
    [[nodiscard]] QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
};

// The letters A to D answer like their buttons, and only where the button can be pressed:
// kind 1 shows no C and D. The same answer by mouse in a twin window of the same pass must
// leave everything alike.
TEST(QuizKeys, LettersAnswerLikeTheirButtons) {
    struct Case {
        int art;
        Qt::Key key;
        Button button;
        bool answers;
    };
    for (const Case& c : {Case{1, Qt::Key_A, Button::btnA, true}, Case{1, Qt::Key_B, Button::btnB, true},
                          Case{1, Qt::Key_C, Button::btnC, false}, Case{1, Qt::Key_D, Button::btnD, false},
                          Case{2, Qt::Key_C, Button::btnC, true}, Case{4, Qt::Key_D, Button::btnD, true}}) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.art) + " key " + nameOf(c.button));
        // Both quizzes use the default seed and so show the same tasks; the same button is right
        // or wrong in both.
        KeyboardQuiz keys;
        OpenQuiz mouse;
        keys.openActive(c.art);
        mouse.open(c.art);
        keys.press(c.key);
        Button pressed = c.button;
        if (!c.answers) {
            EXPECT_FALSE(keys.button(c.button)->isDown());
            // Had the letter pressed its hidden button, that answer would come first.
            keys.press(Qt::Key_A);
            pressed = Button::btnA;
        }
        ASSERT_TRUE(keys.answered(1));
        // The mouse click comes after the key's answer is complete, so both windows are compared
        // in the same state.
        mouse.click(pressed);
        EXPECT_EQ(keys.messageTexts(), mouse.messageTexts());
        EXPECT_EQ(keys.punkte(), mouse.punkte());
        EXPECT_EQ(keys.stand().aufgabeNr, mouse.stand().aufgabeNr);
        for (const Button b : {Button::btnA, Button::btnB, Button::btnC, Button::btnD, Button::btnWeiter}) {
            EXPECT_EQ(keys.enabled(b), mouse.enabled(b)) << nameOf(b);
        }
        // A disabled button's letter does nothing either.
        if (!keys.enabled(pressed)) {
            keys.press(c.answers ? c.key : Qt::Key_A);
            EXPECT_FALSE(keys.button(pressed)->isDown());
        }
    }
}

// Kinds 1 and 2, a right answer by its letter: Enter then means Weiter, and the next task
// can be answered by letter again; Tab reaches every answer button.
TEST(QuizKeys, EnterMeansWeiterAndTabReachesTheAnswers) {
    for (const int art : {1, 2}) {
        SCOPED_TRACE(art);
        KeyboardQuiz quiz;
        quiz.openActive(art);
        // The starting focus is the first entry, so the comparison below also requires that the
        // focus begins on btnA.
        QStringList cycle{quiz.focused()};
        // Tabs until the focus is back at the start. The size check lets the first Tab through,
        // when focus and start are still the same; the limit of 8 ends the loop if the focus never
        // returns.
        for (int i = 0; i < 8 && (cycle.size() == 1 || quiz.focused() != cycle.front()); ++i) {
            quiz.press(Qt::Key_Tab);
            cycle << quiz.focused();
        }
        // The last entry is the start again: for kind 1 the list btnA, btnB, btnA becomes btnA,
        // btnB.
        cycle.removeLast();
        const QStringList answers =
            art == 1 ? QStringList{"btnA", "btnB"} : QStringList{"btnA", "btnB", "btnC", "btnD"};
        EXPECT_EQ(cycle, answers);

        // Position 3 of "btnC" is the letter C.
        const char letter = nameOf(quiz.rightButton())[3];
        // Qt's letter keys are consecutive, so C gives Key_A + 2, which is Key_C.
        quiz.press(static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')));
        ASSERT_TRUE(quiz.answered(1));
        ASSERT_TRUE(quiz.enabled(Button::btnWeiter));
        // The focus has to move by itself, since the answer button that had it may be disabled
        // now; otherwise Enter would not reach Weiter.
        EXPECT_EQ(quiz.focused(), "btnWeiter");
        quiz.press(Qt::Key_Return);
        EXPECT_EQ(quiz.text("pnlAufgabe"), "Aufgabe: 2 / 16");
        const char next = nameOf(quiz.rightButton())[3];
        quiz.press(static_cast<Qt::Key>(Qt::Key_A + (next - 'A')));
        ASSERT_TRUE(quiz.answered(2));
        // Two right first answers: 2 x 1 points in kind 1, 2 x 2 in kind 2.
        EXPECT_EQ(quiz.punkte(), art == 1 ? 2 : 4);
    }
}

} // namespace
} // namespace kavento::quiz

namespace kavento::quiz {
namespace {

// Kinds 2 to 4, a wrong first answer by Enter on its button: the focus goes to the next answer
// still enabled in reading order (C, D above A, B), never to a button that would answer for the
// pupil unasked; one Enter there is one answer.
TEST(QuizKeys, AWrongFirstAnswerHandsTheFocusToTheNextAnswerInReadingOrder) {
    const std::array readingOrder{Button::btnC, Button::btnD, Button::btnA, Button::btnB};
    for (const int art : {2, 3, 4}) {
        for (std::size_t w = 0; w < readingOrder.size(); ++w) {
            KeyboardQuiz quiz;
            quiz.openActive(art);
            const Button wrong = readingOrder[w];
            // A right answer closes the task and leaves no second one to hand the focus to. The
            // seed is the same for each window, so the same button is left out for all starting
            // points of a kind.
            if (wrong == quiz.rightButton()) {
                continue;
            }
            SCOPED_TRACE(std::to_string(art) + " " + nameOf(wrong));
            // Puts the focus on the wrong button directly, so the test does not depend on the Tab
            // order.
            quiz.button(wrong)->setFocus(Qt::OtherFocusReason);
            quiz.press(Qt::Key_Return);
            ASSERT_TRUE(quiz.answered(1));
            EXPECT_FALSE(quiz.enabled(wrong));
            // The next entry in reading order, wrapping at the end: after B at index 3 comes (3 +
            // 1) % 4 = 0, which is C.
            EXPECT_EQ(quiz.focused(),
                      QString::fromLatin1(nameOf(readingOrder[(w + 1) % readingOrder.size()])));
            quiz.press(Qt::Key_Return);
            ASSERT_TRUE(quiz.answered(2));
            // Exactly two, so neither Enter was taken twice, for instance once by the button and
            // once by the window.
            EXPECT_EQ(quiz.messageTexts().size(), 2);
        }
    }
}

} // namespace
} // namespace kavento::quiz

namespace kavento::quiz {
namespace {

// After a wrong answer a finger reaches "Warum falsch?": a tap on "&Hilfe", then on the entry,
// and the marks and the sentence appear.
TEST(QuizWarumFalsch, AFingerReachesItThroughTheHilfeMenu) {
    OpenQuiz quiz;
    quiz.open(2);
    // The taps need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quiz.window.get()));
    auto* warum = quiz.window->findChild<QAction*>(QStringLiteral("menWarumFalsch"));
    ASSERT_NE(warum, nullptr);
    EXPECT_FALSE(warum->isEnabled()) << "offered before an answer";
    // Chooses a wrong answer with both buttons at hand: B if A is right, otherwise A.
    quiz.click(quiz.rightButton() == Button::btnA ? Button::btnB : Button::btnA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quiz.platform.messages.empty(); }));
    ASSERT_TRUE(warum->isEnabled());
    // The entry is reached by taps on the menu and not by trigger(), so a menu that does not open
    // under a finger fails here.
    ASSERT_TRUE(testing::tapThroughHilfe(*quiz.window, *warum));
    // The marks are created as children of the window only when asked for, so their presence is
    // waited for by object name.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !quiz.window->findChildren<QWidget*>(QStringLiteral("warumMarken")).empty();
    })) << "the tap on the entry shows no marks";
    // The tap has to close the menu as well, or it would cover part of the quiz.
    EXPECT_FALSE(quiz.window->findChild<QMenu*>(QStringLiteral("menHilfe"))->isVisible());
    EXPECT_TRUE(quiz.window->findChild<QLabel*>(QStringLiteral("lblWarumFalsch"))->isVisible());
}

} // namespace
} // namespace kavento::quiz
