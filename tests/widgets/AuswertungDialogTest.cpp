// SPDX-License-Identifier: GPL-3.0-or-later
#include "AuswertungDialog.h"
#include "RecordingPlatform.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace kavento {
namespace {

using namespace std::chrono_literals;
using testing::RecordingPlatform;

// The dialog of one program over a stand-in for the launcher.
struct Auswertungsfenster {
    // The context is built from the platform member, so platform has to stay declared above it.
    // The tests fill in context.state through the helpers below before they show the dialog.
    explicit Auswertungsfenster(ProgramId program) : context(program, SeedSource(1), platform.platform()) {
        launcher.resize(800, 600);
        dialog = new AuswertungDialog(context, &launcher);
        // A zero delay lets tests that care only for the end result get there quickly. Tests about
        // the animation set their own delay before show().
        dialog->setStepDelay(0ms);
    }

    // `versuche`: checks on the body on display.
    void setTally(int koerper, int gesamt, int richtig, int versuche = 1) {
        // This writes the state and does not touch the dialog, which works out its figures when it
        // is shown, so call it before show(). The wrong answers are not passed in: they come out
        // as gesamt minus richtig, so 8 and 1 give "7 / 8".
        context.state.uebungsstand.anzahlKoerper = koerper;
        context.state.uebungsstand.anzahlVersuche = versuche;
        context.state.uebungsstand.gesamtanzahl = gesamt;
        context.state.uebungsstand.anzahlRichtig = richtig;
    }

    // Kavento2: the points of a pass of the kind `art`.
    void setQuizPoints(int art, int punkte) {
        context.state.aufgabenart = art;
        // The total stays 0 because a quiz takes it from the kind of task instead: ten points of
        // kind 1 read "10 / 16", while kind 3 counts out of 32.
        setTally(0, 0, punkte);
    }

    // Opens the dialog (not modally, so the test goes on) and waits for the end of its display.
    void openAndFinish() {
        // The spy must exist before show(), and the list is looked at before waiting: wait()
        // reports only a new signal, so a display that had already ended would otherwise run into
        // the 20 second timeout. A failed ASSERT leaves this helper alone, and the calling test
        // goes on.
        QSignalSpy finished(dialog, &AuswertungDialog::displayFinished);
        dialog->show();
        if (finished.isEmpty()) {
            ASSERT_TRUE(finished.wait(20000));
        }
        ASSERT_FALSE(dialog->isAnimating());
    }

    void clickSchliessen() { QTest::mouseClick(button(), Qt::LeftButton); }

    // Looks a control up by object name and gives nullptr if there is none of that name and type.
    // The layout test relies on this to show that Kavento2 has no lblAnzahl.
    template <typename T = QWidget> T* child(const char* name) const {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    BarGauge* gauge(const char* name) const { return child<BarGauge>(name); }
    QPushButton* button() const { return child<QPushButton>("btnSchliessen"); }

    // Members go in reverse order, so the launcher takes its child, the dialog, down while the
    // context and the platform it was built on still exist. Keep launcher below both.
    RecordingPlatform platform;
    ProgramContext context;
    QWidget launcher;
    AuswertungDialog* dialog; // owned by the launcher stand-in
};

// The colour the label draws its text in: that of its foreground role, which on the dialog's
// button-coloured background is ButtonText, not WindowText.
QColor textColour(const QWidget* w) {
    return w->palette().color(w->foregroundRole());
}

class AuswertungLayout : public ::testing::TestWithParam<ProgramId> {};

// Checks the dialog as constructed, before any show(), so nothing here depends on a tally.
// Positions are relative to the dialog's client area.
TEST_P(AuswertungLayout, MatchesTheTable) {
    Auswertungsfenster f(GetParam());
    AuswertungDialog& d = *f.dialog;
    EXPECT_EQ(d.objectName(), "TfrmAuswertung");
    EXPECT_EQ(d.windowTitle(), "Auswertung");
    const Qt::WindowFlags flags = d.windowFlags();
    // With neither close button nor system menu, the title bar offers no way round the lock that
    // holds while the gauges move.
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);

    // A null text means the label is filled in from the tally at display time and is not compared
    // here.
    struct Control {
        const char* name;
        QRect box;
        const char* text;
        QColor colour;
    };
    const QColor navy(0, 0, 0x80), maroon(0x80, 0, 0);
    for (const Control& c : {
             Control{"lblRichtig", {100, 32, 81, 25}, "Richtig", navy},
             Control{"lblFalsch", {200, 32, 81, 25}, "Falsch", maroon},
             Control{"lblPRichtig", {100, 180, 80, 19}, nullptr, Qt::black},
             Control{"lblPFalsch", {200, 180, 80, 19}, nullptr, Qt::black},
             Control{"pnlRichtig", {100, 328, 80, 31}, nullptr, navy},
             Control{"pnlFalsch", {200, 328, 80, 31}, nullptr, maroon},
         }) {
        QLabel* l = f.label(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->geometry(), c.box) << c.name;
        EXPECT_EQ(l->font().family(), "Arial") << c.name;
        EXPECT_EQ(l->font().pixelSize(), 16) << c.name;
        EXPECT_TRUE(l->font().bold()) << c.name;
        EXPECT_EQ(l->alignment(), Qt::AlignCenter) << c.name;
        EXPECT_EQ(textColour(l), c.colour) << c.name;
        if (c.text) {
            EXPECT_EQ(l->text(), QString::fromUtf8(c.text));
        }
    }
    for (const char* name : {"pnlRichtig", "pnlFalsch"}) {
        EXPECT_EQ(f.label(name)->frameShape(), QFrame::Panel);
        EXPECT_EQ(f.label(name)->frameShadow(), QFrame::Raised);
    }
    // The label covers rows 180 to 198 of a gauge that spans rows 64 to 313, so a filled
    // background would blot out a strip of the bar.
    EXPECT_FALSE(f.label("lblPRichtig")->autoFillBackground()) << "drawn over the gauge";

    ASSERT_NE(f.gauge("gauRichtig"), nullptr);
    EXPECT_EQ(f.gauge("gauRichtig")->geometry(), QRect(100, 64, 80, 250));
    EXPECT_EQ(f.gauge("gauFalsch")->geometry(), QRect(200, 64, 80, 250));
    EXPECT_EQ(f.gauge("gauRichtig")->fillColour(), QColor(0xB9, 0xE9, 0xF9));
    EXPECT_EQ(f.gauge("gauFalsch")->fillColour(), QColor(0xFF, 0x91, 0x91));
    EXPECT_EQ(f.gauge("gauRichtig")->value(), 0);
    // The percentage labels lie above the gauges.
    const QObjectList& kinder = d.children();
    // Qt paints sibling widgets in the order of the child list, so a higher index means drawn
    // later and on top.
    EXPECT_GT(kinder.indexOf(f.label("lblPRichtig")), kinder.indexOf(f.gauge("gauRichtig")));

    QPushButton* schliessen = f.button();
    ASSERT_NE(schliessen, nullptr);
    EXPECT_EQ(schliessen->geometry(), QRect(100, 368, 185, 36));
    EXPECT_EQ(schliessen->text(), "Schließen");
    EXPECT_EQ(schliessen->font().pixelSize(), 16);
    EXPECT_TRUE(schliessen->font().bold());
    // isVisible() would be false for every child of a dialog not yet shown and so prove nothing
    // about the button; isHidden() asks about the button itself.
    EXPECT_TRUE(schliessen->isHidden()) << "hidden until the first display has ended";

    QLabel* anzahl = f.label("lblAnzahl");
    // The quiz counts points and not bodies, so it has no body line. Kavento1 sets the line five
    // pixels higher than Kavento3 and Kavento4.
    switch (GetParam()) {
    case ProgramId::Kavento2:
        EXPECT_EQ(anzahl, nullptr);
        break;
    case ProgramId::Kavento1:
        ASSERT_NE(anzahl, nullptr);
        EXPECT_EQ(anzahl->geometry(), QRect(10, 5, 361, 20));
        break;
    default:
        ASSERT_NE(anzahl, nullptr);
        EXPECT_EQ(anzahl->geometry(), QRect(10, 10, 361, 20));
    }
    if (anzahl) {
        EXPECT_EQ(textColour(anzahl), QColor(0, 0x80, 0));
        EXPECT_EQ(anzahl->font().pixelSize(), 16);
    }
}

TEST_P(AuswertungLayout, BorderAndSize) {
    Auswertungsfenster f(GetParam());
    // One setup serves all four programs: three of them read 0 of 5 from the tally, and Kavento2
    // takes its total from aufgabenart.
    f.setTally(1, 5, 0);
    f.context.state.aufgabenart = 1;
    f.openAndFinish();
    QCoreApplication::processEvents();
    AuswertungDialog& d = *f.dialog;
    // The sizeable window is measured with its frame, the fixed ones by their client area, where
    // equal minimum and maximum sizes are what rule out resizing.
    if (GetParam() == ProgramId::Kavento4) {
        EXPECT_NE(d.minimumSize(), d.maximumSize()) << "sizeable border";
        EXPECT_EQ(d.frameGeometry().size(), QSize(390, 445));
    } else {
        EXPECT_EQ(d.minimumSize(), QSize(382, 418));
        EXPECT_EQ(d.maximumSize(), QSize(382, 418));
        EXPECT_EQ(d.size(), QSize(382, 418));
    }
}

INSTANTIATE_TEST_SUITE_P(AllePrograms, AuswertungLayout,
                         ::testing::Values(ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3,
                                           ProgramId::Kavento4),
                         [](const auto& info) { return "Kavento" + std::to_string(int(info.param)); });

// One worked example: the numbers up to aufgabenart go into the state, and the rest is what the
// dialog must show at rest.
struct Ergebnis {
    const char* name;
    ProgramId program;
    int koerper, versuche, gesamt, richtig, aufgabenart;
    const char* anzahl; // nullptr: no body line
    const char* pnlRichtig;
    const char* pnlFalsch;
    // The whole percentage the gauge stops at, while the texts keep three decimals. A half lands
    // on the even number in these rows: 12.5 gives 12 and 62.5 gives 62.
    int prozent;
    const char* pRichtig;
    const char* pFalsch;
};

class AuswertungErgebnis : public ::testing::TestWithParam<Ergebnis> {};

// Runs one display to its end, compares each figure, then leaves through the button.
TEST_P(AuswertungErgebnis, FinalDisplay) {
    const Ergebnis& e = GetParam();
    Auswertungsfenster f(e.program);
    f.setTally(e.koerper, e.gesamt, e.richtig, e.versuche);
    f.context.state.aufgabenart = e.aufgabenart;
    f.openAndFinish();
    if (e.anzahl) {
        EXPECT_EQ(f.label("lblAnzahl")->text(), QString::fromUtf8(e.anzahl));
    }
    EXPECT_EQ(f.label("pnlRichtig")->text(), e.pnlRichtig);
    EXPECT_EQ(f.label("pnlFalsch")->text(), e.pnlFalsch);
    EXPECT_EQ(f.gauge("gauRichtig")->value(), e.prozent);
    // The second gauge takes what the rounded first one leaves and is not rounded by itself: for 1
    // of 8 the gauges stand at 12 and 88, though the label reads 87,500 %.
    EXPECT_EQ(f.gauge("gauFalsch")->value(), 100 - e.prozent);
    EXPECT_EQ(f.label("lblPRichtig")->text(), e.pRichtig);
    EXPECT_EQ(f.label("lblPFalsch")->text(), e.pFalsch);
    // The dialog also writes the rounded percentage back into the shared state.
    EXPECT_EQ(f.context.state.uebungsstand.prozentRichtig, e.prozent);
    EXPECT_TRUE(f.button()->isVisible());
    EXPECT_FALSE(f.button()->icon().isNull());
    // Of the four programs, only the quiz has its evaluation marked as shown.
    EXPECT_EQ(f.context.state.uebungsstand.auswertungGezeigt, e.program == ProgramId::Kavento2);
    f.clickSchliessen();
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
}

// The rows cover both ends of the scale and the rounding: 2 of 3 is 66,667 % and moves the gauge
// to 67, while 1 of 201 is 0,498 % and leaves it at 0 though one answer was right.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, AuswertungErgebnis,
    ::testing::Values(
        Ergebnis{"OneOfEight", ProgramId::Kavento1, 3, 1, 8, 1, 0,
                 "Es wurde(n) insgesamt 3 Körper bearbeitet.", "1 / 8", "7 / 8", 12, "12,500 %", "87,500 %"},
        Ergebnis{"TwoOfThree", ProgramId::Kavento3, 2, 1, 3, 2, 0,
                 "Es wurde(n) insgesamt 2 Körper bearbeitet.", "2 / 3", "1 / 3", 67, "66,667 %", "33,333 %"},
        Ergebnis{"NoneOfFive", ProgramId::Kavento4, 1, 1, 5, 0, 0,
                 "Es wurde(n) insgesamt 1 Körper bearbeitet.", "0 / 5", "5 / 5", 0, "0,000 %", "100,000 %"},
        Ergebnis{"OneOf201", ProgramId::Kavento1, 2, 1, 201, 1, 0,
                 "Es wurde(n) insgesamt 2 Körper bearbeitet.", "1 / 201", "200 / 201", 0, "0,498 %",
                 "99,502 %"},
        Ergebnis{"AllOfFour", ProgramId::Kavento4, 4, 1, 4, 4, 0,
                 "Es wurde(n) insgesamt 4 Körper bearbeitet.", "4 / 4", "0 / 4", 100, "100,000 %", "0,000 %"},
        // Checks on two bodies, then "Weiter": the body on display has had none and does not count.
        Ergebnis{"UntouchedBodyAfterWeiter", ProgramId::Kavento3, 3, 0, 5, 2, 0,
                 "Es wurde(n) insgesamt 2 Körper bearbeitet.", "2 / 5", "3 / 5", 40, "40,000 %", "60,000 %"},
        Ergebnis{"QuizTenOfSixteen", ProgramId::Kavento2, 0, 1, 0, 10, 1, nullptr, "10 / 16", "6 / 16", 62,
                 "62,500 %", "37,500 %"},
        Ergebnis{"QuizFullPass", ProgramId::Kavento2, 0, 1, 0, 32, 3, nullptr, "32 / 32", "0 / 32", 100,
                 "100,000 %", "0,000 %"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the values a gauge shows whenever it is painted.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(BarGauge* gauge) : gauge_(gauge) { gauge->installEventFilter(this); }
    // The filter sees the paint event before the gauge does, so it notes the value about to be
    // drawn. Returning false passes the event on; true would stop the gauge from painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == gauge_ && event->type() == QEvent::Paint) {
            values.push_back(gauge_->value());
        }
        return false;
    }
    // Repaints without a change add the same value again, so the list may hold repeats.
    std::vector<int> values;

private:
    BarGauge* gauge_;
};

// A screen reader can speak every control of the dialog, the gauges included.
TEST(AuswertungZugang, EveryControlHasASpokenName) {
    Auswertungsfenster fenster(ProgramId::Kavento1);
    fenster.setTally(3, 5, 3);
    // The display has to end first, because until then the button is hidden and the loop would
    // skip it.
    fenster.openAndFinish();
    for (QWidget* widget : fenster.dialog->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << widget->objectName().toStdString();
    }
}

TEST(AuswertungAnimation, RunsOnATimerAndLocksTheDialogUntilItEnds) {
    Auswertungsfenster f(ProgramId::Kavento1);
    f.setTally(2, 8, 1);
    f.dialog->setStepDelay(15ms);
    // Installed before show() so that the first paint is caught as well.
    PaintRecorder paints(f.gauge("gauRichtig"));
    QSignalSpy finished(f.dialog, &AuswertungDialog::displayFinished);
    f.dialog->show();

    // Right after opening: the first step, the panels still empty, no way out.
    EXPECT_TRUE(f.dialog->isAnimating());
    // No event loop has run since show(), so these values prove that the first step is applied
    // while the dialog opens and not on the first timer tick.
    EXPECT_EQ(f.gauge("gauRichtig")->value(), 0);
    EXPECT_EQ(f.gauge("gauFalsch")->value(), 100);
    EXPECT_EQ(f.label("lblPRichtig")->text(), "0,000 %");
    EXPECT_EQ(f.label("lblPFalsch")->text(), "100,000 %");
    EXPECT_EQ(f.label("pnlRichtig")->text(), "");
    EXPECT_FALSE(f.button()->isVisible());
    // Esc and a close request take different ways into a dialog, so both are tried against the
    // lock.
    QTest::keyClick(f.dialog, Qt::Key_Escape);
    f.dialog->close();
    EXPECT_TRUE(f.dialog->isVisible());

    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(f.button()->isVisible());
    // The window repainted while the gauges moved, in rising steps up to 12.
    ASSERT_GE(paints.values.size(), 3u);
    // is_sorted accepts equal neighbours, which repeated paints produce, but fails if the gauge
    // ever steps back.
    EXPECT_TRUE(std::is_sorted(paints.values.begin(), paints.values.end()));
    EXPECT_EQ(paints.values.back(), 12);

    // At rest: the window manager's close request still leaves it open (Esc closes it, see
    // AuswertungKeys).
    f.dialog->close();
    EXPECT_TRUE(f.dialog->isVisible());
    f.clickSchliessen();
    EXPECT_FALSE(f.dialog->isVisible());
}

// A screen reader hears the values at rest with "Schließen" as it takes the focus, never those
// of the animation; a second opening says the new ones.
TEST(AuswertungAnimation, TheButtonSpeaksTheValuesAtRest) {
    Auswertungsfenster f(ProgramId::Kavento1);
    f.setTally(2, 8, 1);
    f.dialog->setStepDelay(5ms);
    QSignalSpy finished(f.dialog, &AuswertungDialog::displayFinished);
    f.dialog->show();
    ASSERT_TRUE(f.dialog->isAnimating());
    // The description stays empty while the gauges move, so no passing value can be read out.
    EXPECT_EQ(f.button()->accessibleDescription(), QString());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(f.button()->accessibleDescription(),
              QStringLiteral("Es wurde(n) insgesamt 2 Körper bearbeitet. Richtig: 1 / 8, 12,500 %. "
                             "Falsch: 7 / 8, 87,500 %."));
    f.clickSchliessen();
    f.setTally(3, 10, 5);
    f.dialog->show();
    // The same spy serves again: wait() needs a further signal, so the one from the first display
    // does not satisfy it.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(f.button()->accessibleDescription(),
              QStringLiteral("Es wurde(n) insgesamt 3 Körper bearbeitet. Richtig: 5 / 10, 50,000 %. "
                             "Falsch: 5 / 10, 50,000 %."));
}

TEST(AuswertungAnimation, ReopeningRecomputesAndRestartsTheGauges) {
    Auswertungsfenster f(ProgramId::Kavento3);
    f.setTally(2, 8, 1);
    f.openAndFinish();
    f.clickSchliessen();
    ASSERT_EQ(f.gauge("gauRichtig")->value(), 12);

    // The new tally is written while the dialog is closed; the checks after show() prove that it
    // is read afresh at each opening.
    f.setTally(5, 3, 3);
    f.dialog->setStepDelay(10ms);
    QSignalSpy finished(f.dialog, &AuswertungDialog::displayFinished);
    f.dialog->show();
    EXPECT_EQ(f.gauge("gauRichtig")->value(), 0) << "the gauges restart at 0";
    EXPECT_EQ(f.label("lblAnzahl")->text(), "Es wurde(n) insgesamt 5 Körper bearbeitet.");
    // The percentage is already final in the state while the gauge still stands at 0: it is
    // computed at the start and the animation only plays it out.
    EXPECT_EQ(f.context.state.uebungsstand.prozentRichtig, 100);
    // The button stays visible from the first display on, greyed while the gauges move.
    EXPECT_TRUE(f.button()->isVisible());
    EXPECT_FALSE(f.button()->isEnabled());
    // Both the mouse and the space bar are tried on the greyed button, and neither may close the
    // dialog.
    f.clickSchliessen();
    QTest::keyClick(f.button(), Qt::Key_Space);
    EXPECT_TRUE(f.dialog->isVisible());
    EXPECT_EQ(f.label("pnlRichtig")->text(), "");

    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(f.button()->isEnabled());
    EXPECT_EQ(f.gauge("gauRichtig")->value(), 100);
    EXPECT_EQ(f.label("pnlRichtig")->text(), "3 / 3");
    EXPECT_EQ(f.label("lblPRichtig")->text(), "100,000 %");
    f.clickSchliessen();
    EXPECT_FALSE(f.dialog->isVisible());
}

// Unlike the other programs, whose panels stay empty until the gauges rest, the quiz fills them at
// once. The flag auswertungGezeigt still waits for the end of the display.
TEST(AuswertungAnimation, QuizShowsPanelsFirstAndMarksTheEvaluationShownAtTheEnd) {
    Auswertungsfenster f(ProgramId::Kavento2);
    f.setQuizPoints(1, 10);
    f.dialog->setStepDelay(5ms);
    QSignalSpy finished(f.dialog, &AuswertungDialog::displayFinished);
    f.dialog->show();
    EXPECT_EQ(f.label("pnlRichtig")->text(), "10 / 16");
    EXPECT_EQ(f.label("pnlFalsch")->text(), "6 / 16");
    EXPECT_FALSE(f.context.state.uebungsstand.auswertungGezeigt);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(f.context.state.uebungsstand.auswertungGezeigt);
}

TEST(AuswertungAnimation, StaysWhereTheProgramPlacedIt) {
    // Offscreen the caption-drag lock moves a window back when anyone else moved it.
    Auswertungsfenster f(ProgramId::Kavento1);
    f.setTally(1, 5, 0);
    f.openAndFinish();
    const QPoint platz = f.dialog->pos();
    f.dialog->move(platz + QPoint(40, 30));
    // The move back does not happen inside move(), so the loop keeps events running, for 100 turns
    // of 20 ms or about two seconds at most, and stops as soon as the dialog is back.
    for (int i = 0; i < 100 && f.dialog->pos() != platz; ++i) {
        QTest::qWait(20);
    }
    EXPECT_EQ(f.dialog->pos(), platz);
}

TEST(AuswertungAnimation, ExecReturnsThroughSchliessen) {
    Auswertungsfenster f(ProgramId::Kavento1);
    f.setTally(1, 2, 1);
    // exec() blocks, so the click has to come from within its event loop. The zero timer puts it
    // off until the code that sent displayFinished has returned, so the dialog is not closed in
    // the middle of its own signal.
    QObject::connect(f.dialog, &AuswertungDialog::displayFinished, f.dialog,
                     [&f] { QTimer::singleShot(0, f.dialog, [&f] { f.clickSchliessen(); }); });
    QTimer guard;
    guard.setSingleShot(true);
    // If the click fails to close the dialog, the guard ends exec() with -1, and the test fails on
    // the result instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, f.dialog, [&f] { f.dialog->done(-1); });
    guard.start(20000);
    EXPECT_EQ(f.dialog->exec(), QDialog::Accepted);
}

TEST(AuswertungAnimation, GaugesFillFromTheBottom) {
    Auswertungsfenster f(ProgramId::Kavento1);
    // One of eight gives gauges at 12 and 88, the values the pixel rows below are worked out from.
    f.setTally(3, 8, 1);
    f.openAndFinish();
    const QImage bild = f.dialog->grab().toImage();
    // With KAVENTO_GRAB_DIR set, the picture is also saved there for looking at; the checks are
    // the same either way.
    if (const QByteArray dir = qgetenv("KAVENTO_GRAB_DIR"); !dir.isEmpty()) {
        bild.save(QString::fromLocal8Bit(dir) + QStringLiteral("/Auswertung.png"));
    }
    const QColor blau(0xB9, 0xE9, 0xF9), rot(0xFF, 0x91, 0x91);
    // Gauge interiors span rows 65 to 312; 12 % of 248 rows is 29, 88 % is 218.
    EXPECT_EQ(bild.pixelColor(110, 310), blau);
    // The lowest 29 rows are 284 to 312, so row 284 is the last filled one and row 282 must be
    // white. Row 283 is left unchecked as the boundary.
    EXPECT_EQ(bild.pixelColor(110, 312 - 28), blau);
    EXPECT_EQ(bild.pixelColor(110, 312 - 30), Qt::white);
    EXPECT_EQ(bild.pixelColor(110, 70), Qt::white);
    EXPECT_EQ(bild.pixelColor(210, 310), rot);
    // 218 filled rows begin at row 95, so row 96 lies just inside the bar.
    EXPECT_EQ(bild.pixelColor(210, 312 - 216), rot);
    EXPECT_EQ(bild.pixelColor(210, 70), Qt::white);
    // Column 100 is the gauge's left edge, and row 200 lies just below the percentage label, so
    // the border is seen without any text over it.
    EXPECT_EQ(bild.pixelColor(100, 200), Qt::black) << "single border";
}

} // namespace
} // namespace kavento

namespace kavento {
namespace {

// For looking at the dialog on a real screen: run with --gtest_also_run_disabled_tests under
// scripts/with-display and QT_QPA_PLATFORM=xcb; the dialog runs at its real speed until
// "Schließen" is clicked or 60 seconds have passed. KAVENTO_LOOK_PROGRAM picks the program (1 to 4).
TEST(AuswertungAnsehen, DISABLED_RealTiming) {
    // An unset or unreadable variable gives 0, which falls outside 1 to 4 and so selects Kavento1.
    const int n = qEnvironmentVariableIntValue("KAVENTO_LOOK_PROGRAM");
    Auswertungsfenster f(static_cast<ProgramId>(n >= 1 && n <= 4 ? n : 1));
    f.setTally(3, 3, 2);
    f.context.state.aufgabenart = 1;
    // Puts back the real delay in place of the zero set by the fixture.
    f.dialog->setStepDelay(AuswertungDialog::kStepDelay);
    f.launcher.setWindowTitle(QStringLiteral("Launcher"));
    f.launcher.show();
    QTimer guard;
    guard.setSingleShot(true);
    // Running out of time ends with -1, so the check on exec() fails unless the dialog was closed
    // in the normal way.
    QObject::connect(&guard, &QTimer::timeout, f.dialog, [&f] { f.dialog->done(-1); });
    guard.start(60000);
    EXPECT_EQ(f.dialog->exec(), QDialog::Accepted);
    std::printf("frame %dx%d client %dx%d\n", f.dialog->frameGeometry().width(),
                f.dialog->frameGeometry().height(), f.dialog->width(), f.dialog->height());
}

// Enter and Esc close the dialog once the gauges rest, and leave it open while they move.
TEST(AuswertungKeys, EnterAndEscCloseOnlyAtRest) {
    // Return and the keypad's Enter are separate keys in Qt, so each is tried, with a fresh dialog
    // for every key.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Auswertungsfenster f(ProgramId::Kavento2);
        f.setQuizPoints(1, 10);
        f.dialog->setStepDelay(15ms);
        QSignalSpy finished(f.dialog, &AuswertungDialog::displayFinished);
        f.dialog->show();
        ASSERT_TRUE(f.dialog->isAnimating());
        QTest::keyClick(f.dialog, key);
        EXPECT_TRUE(f.dialog->isVisible()) << "no key while the gauges move";

        ASSERT_TRUE(finished.wait(10000));
        // focusWidget() names the child that holds the focus within the dialog, even if the window
        // itself is not the active one.
        ASSERT_EQ(f.dialog->focusWidget(), f.button()) << "Schließen takes the focus";
        QTest::keyClick(f.button(), key);
        EXPECT_FALSE(f.dialog->isVisible());
        // Esc must end as Accepted too, although a plain QDialog answers it with Rejected.
        EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
    }
}

} // namespace
} // namespace kavento
