// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionWindow.h"
#include "RecordingPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kavento::selection {
namespace {

using testing::RecordingPlatform;

// Drives the selection windows the way a pupil would, by clicks and keys, and compares what the
// controls show with the run the window keeps in lauf(). An OpenWindow holds the recording
// platform, the program context and the window together. Its fixed seed makes a run repeatable, so
// two windows with the same seed can be compared step by step. Message boxes are recorded by the
// platform, and a callback can read the window while one is being reported. KeyboardWindow adds
// real key events, which need the window to be activated first because they go to the
// application's focus widget. Expected candidates and bodies come mostly from the run and the
// layout tables, while some tests name a known body and its right pictures.
struct WindowCase {
    AuswahlFenster fenster;
    [[nodiscard]] const SelectionWindowLayout& layout() const { return windowLayout(fenster); }
};

// The order matters: tests take KV2FL as front(), KV3GL as index 6 and KV3GS as back(). The vector
// is static, so references and pointers to its elements stay valid after the call.
const std::vector<WindowCase>& ownPictureWindows() {
    static const std::vector<WindowCase> cases{
        {AuswahlFenster::KV2FL}, {AuswahlFenster::KV2FS}, {AuswahlFenster::KV3FL}, {AuswahlFenster::KV3FS},
        {AuswahlFenster::KV2GL}, {AuswahlFenster::KV2GS}, {AuswahlFenster::KV3GL}, {AuswahlFenster::KV3GS},
    };
    return cases;
}

// A window of a program with recording platform services, opened as the launcher would.
class OpenWindow {
public:
    // Tests that open two windows side by side rely on the default seed to get the same bodies and
    // candidates in both.
    explicit OpenWindow(const WindowCase& c, std::uint32_t seed = 11)
        : context(ProgramId::Kavento3, SeedSource(seed), platform.platform()) {
        // Seeding comes before the window is built and shown, because opening starts a run and its
        // draws must follow from the seed.
        context.seedRandom();
        window = std::make_unique<SelectionWindow>(c.fenster, context, nullptr);
        window->show();
    }

    // findChild gives null when no child of type T has this name, and helpers such as text() and
    // stepTo() dereference the result at once. The name must therefore exist in the window with a
    // matching type.
    template <typename T> T* find(const std::string& name) const {
        return window->findChild<T*>(QString::fromStdString(name));
    }
    QString text(const char* label) const { return find<QLabel>(label)->text(); }
    // Gives the position of the visible picture counted from 1, the same numbering the run uses
    // for bodies and candidates, or 0 if none is visible. isVisible() also depends on the parents,
    // so a hidden window gives 0 as well.
    int visibleEntry(const PictureListSpec& list) const {
        int visible = 0;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            if (find<QLabel>(list.entries[i].name)->isVisible()) {
                // The result is still 0 until the first visible entry is met. With entries 3 and 5
                // both visible, the check fails at 5, where the result is 3, and the function then
                // returns 5.
                EXPECT_EQ(visible, 0) << "two entries visible in " << list.entries[i].name;
                visible = static_cast<int>(i) + 1;
            }
        }
        return visible;
    }
    // The layout's candidates and arrows are parallel lists: the arrow pair at index i steps the
    // picture list at index i. Reordering one without the other would make tests click the wrong
    // selector.
    const ArrowPairSpec& arrowsOf(Riss view) const {
        const auto& layout = window->layoutData();
        for (std::size_t i = 0; i < layout.candidates.size(); ++i) {
            if (layout.candidates[i].view == view) {
                return layout.arrows[i];
            }
        }
        throw std::logic_error("no such selector");
    }
    // Steps a selector with its forward button until it shows `candidate`.
    void stepTo(const PictureListSpec& list, int candidate) {
        auto* forward = find<QToolButton>(arrowsOf(list.view).rightName);
        // The click count is capped at the list's length, which is enough for one full round. A
        // selector that is locked or skips the candidate thus ends in the failure below instead of
        // an endless loop.
        for (std::size_t i = 0; i < list.entries.size() && visibleEntry(list) != candidate; ++i) {
            forward->click();
        }
        // A failed ASSERT leaves just this helper. The calling test records the failure and goes
        // on with its next statement.
        ASSERT_EQ(visibleEntry(list), candidate);
    }
    void pressOk() { find<QPushButton>("btnOk")->click(); }

    // The declaration order is needed: the context is built from the platform and the window from
    // the context. Destruction runs backwards, so the window goes first, while the objects it was
    // given still exist.
    RecordingPlatform platform;
    ProgramContext context;
    std::unique_ptr<SelectionWindow> window;
};

TEST(SelectionWindow, SetUpShowsOneBodyAndOneCandidatePerSelector) {
    for (const WindowCase& c : ownPictureWindows()) {
        OpenWindow open(c);
        const SelectionWindowLayout& layout = c.layout();
        SCOPED_TRACE(layout.className);
        EXPECT_EQ(open.window->windowTitle().toStdString(), layout.initialTitle);
        // The given picture's position in its list is the body's number, so the visible entry can
        // be compared with aktKoerper directly.
        EXPECT_EQ(open.visibleEntry(layout.given), open.window->lauf().stand().aktKoerper);
        for (const PictureListSpec& list : layout.candidates) {
            EXPECT_EQ(open.visibleEntry(list), open.window->lauf().kandidat(list.view));
        }
        EXPECT_EQ(open.text("lblAnzahlKoerper"), "1");
        EXPECT_EQ(open.text("lblAnzahlVersuche"), "0");
        EXPECT_EQ(open.text("lblGesamtanzahl"), "0");
        EXPECT_TRUE(open.find<QPushButton>("btnOk")->isEnabled());
        EXPECT_FALSE(open.find<QPushButton>("btnWeiter")->isEnabled());
        EXPECT_TRUE(open.find<QPushButton>("btnOk")->isDefault());
        for (const ArrowPairSpec& pair : layout.arrows) {
            EXPECT_TRUE(open.find<QToolButton>(pair.leftName)->isEnabled());
            // The arrow buttons take no focus, so Tab stops at the selector as a whole and a click
            // on an arrow does not move the focus away from it.
            EXPECT_EQ(open.find<QToolButton>(pair.rightName)->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST(SelectionWindow, WrongThenRightWithMessagesBeforeTheCounters) {
    for (const WindowCase& c : ownPictureWindows()) {
        OpenWindow open(c);
        const SelectionWindowLayout& layout = c.layout();
        SCOPED_TRACE(layout.className);
        QStringList countsWhileMessageShown;
        // The callback runs inside pressOk(), before the window handles the answer to the box. It
        // therefore reads the total as it stood before that check: "0" at the first message and
        // "1" at the second.
        open.platform.onMessage = [&](const RecordingPlatform::Message&) {
            countsWhileMessageShown << open.text("lblGesamtanzahl");
        };
        const Auswahllauf& lauf = open.window->lauf();
        // Copied as a number, because the run moves to another body at "Weiter" and the old one is
        // needed for the comparison there.
        const int body = lauf.stand().aktKoerper;
        // Every selector on a wrong candidate: the check is wrong.
        for (const PictureListSpec& list : layout.candidates) {
            // Picks the candidate after the right one, going round at the end: with 15 entries,
            // right 3 gives 4 and right 15 gives 15 % 15 + 1 = 1. This differs from the right one
            // as long as the list has at least two entries.
            const int right = lauf.daten().selektor(list.view).richtigFuer(body);
            open.stepTo(list, right % static_cast<int>(list.entries.size()) + 1);
        }
        open.pressOk();
        ASSERT_EQ(open.platform.messages.size(), 1u);
        EXPECT_EQ(open.platform.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(open.platform.messages[0].text, QStringLiteral("Deine Auswahl ist leider falsch !"));
        EXPECT_EQ(open.text("lblGesamtanzahl"), "1");
        EXPECT_EQ(open.text("lblAnzahlVersuche"), "1");
        // The same wrong choice cannot be checked twice: OK stays off until a selector has moved.
        EXPECT_FALSE(open.find<QPushButton>("btnOk")->isEnabled());

        // Since the first check had every selector wrong, no view has been found yet and all of
        // them can still be stepped to their right candidates.
        for (const PictureListSpec& list : layout.candidates) {
            open.stepTo(list, lauf.daten().selektor(list.view).richtigFuer(body));
        }
        EXPECT_TRUE(open.find<QPushButton>("btnOk")->isEnabled()) << "a step enables OK again";
        open.pressOk();
        ASSERT_EQ(open.platform.messages.size(), 2u);
        EXPECT_EQ(open.platform.messages[1].kind, MessageKind::Information);
        EXPECT_EQ(open.platform.messages[1].text, QStringLiteral("Du hast richtig gewählt !"));
        EXPECT_EQ(countsWhileMessageShown, (QStringList{"0", "1"})) << "counters change after the box";
        EXPECT_EQ(open.text("lblGesamtanzahl"), "2");
        EXPECT_TRUE(open.find<QPushButton>("btnWeiter")->isEnabled());
        EXPECT_FALSE(open.find<QPushButton>("btnOk")->isEnabled());
        for (const ArrowPairSpec& pair : layout.arrows) {
            EXPECT_FALSE(open.find<QToolButton>(pair.leftName)->isEnabled());
            EXPECT_FALSE(open.find<QToolButton>(pair.rightName)->isEnabled());
        }
        // The result is also kept in the context's state, outside the window, where it must agree
        // with the labels.
        EXPECT_EQ(open.context.state.uebungsstand.anzahlRichtig, 1);

        open.find<QPushButton>("btnWeiter")->click();
        EXPECT_NE(lauf.stand().aktKoerper, body);
        EXPECT_EQ(open.visibleEntry(layout.given), lauf.stand().aktKoerper);
        EXPECT_EQ(open.text("lblAnzahlKoerper"), "2");
        // The attempts label counts for the current body and goes back to 0, while the total keeps
        // the 2 checks made so far.
        EXPECT_EQ(open.text("lblAnzahlVersuche"), "0");
        EXPECT_EQ(open.text("lblGesamtanzahl"), "2");
    }
}

TEST(SelectionWindow, EachOpeningStartsAFreshRunAndEscDoesNotClose) {
    OpenWindow open(ownPictureWindows().front());
    // The outcome of this check does not matter here: right or wrong, it raises the total to 1,
    // which the reopening must then clear.
    open.pressOk();
    EXPECT_EQ(open.text("lblGesamtanzahl"), "1");
    QTest::keyClick(open.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(open.window->isVisible());
    // Hiding and showing the same object counts as a new opening, so the run is reset on show and
    // not just on construction.
    open.window->hide();
    open.window->show();
    EXPECT_EQ(open.text("lblGesamtanzahl"), "0");
    EXPECT_EQ(open.context.state.uebungsstand.gesamtanzahl, 0);
}

// Kavento4: a view found by a check is locked on screen. In TfrmKV3GL, body 8, the Grundriss once
// found can no longer be stepped to the triangle 9, and "richtig" comes only with both right
// pictures on screen.
TEST(SelectionWindow, FoundViewIsLockedOnItsRightPicture) {
    // Index 6 is KV3GL in the table above. The ASSERT on the class name stops the test if the
    // table's order changes, since the numbers used below hold for this window alone.
    OpenWindow open(ownPictureWindows()[6]);
    const SelectionWindowLayout& layout = open.window->layoutData();
    ASSERT_EQ(layout.className, "TfrmKV3GL");
    // Each reopening draws a new run, and this repeats until body 8 comes up. The seed is fixed,
    // so the number of reopenings is the same each time; the cap turns a body that does not appear
    // into a failure rather than a hang.
    for (int opening = 0; opening < 1000 && open.window->lauf().stand().aktKoerper != 8; ++opening) {
        open.window->hide();
        open.window->show();
    }
    ASSERT_EQ(open.window->lauf().stand().aktKoerper, 8);
    // The search result is dereferenced without a check, so the view must be one of this window's
    // selectors. Grundriss and Aufriss both are.
    const auto listOf = [&layout](Riss view) -> const PictureListSpec& {
        return *std::find_if(layout.candidates.begin(), layout.candidates.end(),
                             [view](const PictureListSpec& list) { return list.view == view; });
    };
    const PictureListSpec& grundriss = listOf(Riss::Grundriss);
    const PictureListSpec& aufriss = listOf(Riss::Aufriss);
    // Reads the left button as the selector's state and expects the right one to agree, so a
    // half-locked pair fails too.
    const auto arrowsEnabled = [&open](const PictureListSpec& list) {
        const ArrowPairSpec& pair = open.arrowsOf(list.view);
        const bool left = open.find<QToolButton>(pair.leftName)->isEnabled();
        EXPECT_EQ(open.find<QToolButton>(pair.rightName)->isEnabled(), left);
        return left;
    };
    std::vector<std::pair<int, int>> shownWithMessage; // Grundriss, Aufriss while each box is open
    // Records both visible pictures at the moment a box is reported. The expected pairs {8, 7} and
    // {8, 5} show that the pupil still sees the checked choice while reading the message.
    open.platform.onMessage = [&](const RecordingPlatform::Message&) {
        shownWithMessage.emplace_back(open.visibleEntry(grundriss), open.visibleEntry(aufriss));
    };

    // For body 8 the right pictures are Grundriss 8 and Aufriss 5. Taking Aufriss 7 makes the
    // check wrong as a whole while the Grundriss in it is found.
    open.stepTo(grundriss, 8);
    open.stepTo(aufriss, 7);
    open.pressOk();
    ASSERT_EQ(open.platform.messages.size(), 1u);
    EXPECT_EQ(open.platform.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(arrowsEnabled(grundriss)) << "the found Grundriss is locked";
    EXPECT_TRUE(arrowsEnabled(aufriss));

    // click() on a disabled button does nothing, so the picture stays and, as the OK check below
    // shows, no step is counted that would enable OK again.
    open.find<QToolButton>(open.arrowsOf(grundriss.view).rightName)->click();
    EXPECT_EQ(open.visibleEntry(grundriss), 8) << "no step to the triangle 9";
    EXPECT_FALSE(open.find<QPushButton>("btnOk")->isEnabled());
    // This step is needed for more than the right picture: it enables OK again, without which the
    // next pressOk() would have no effect.
    open.stepTo(aufriss, 5);
    open.pressOk();
    ASSERT_EQ(open.platform.messages.size(), 2u);
    EXPECT_EQ(open.platform.messages[1].text, QStringLiteral("Du hast richtig gewählt !"));
    EXPECT_EQ(shownWithMessage, (std::vector<std::pair<int, int>>{{8, 7}, {8, 5}}));

    open.find<QPushButton>("btnWeiter")->click();
    EXPECT_TRUE(arrowsEnabled(grundriss)) << "the next body starts with every view unfound";
    EXPECT_TRUE(arrowsEnabled(aufriss));
}

TEST(SelectionWindow, TaskSentences) {
    struct Task {
        AuswahlFenster window;
        [[nodiscard]] const SelectionWindowLayout& layout() const { return windowLayout(window); }
        const char* text;
    };
    for (const Task& t :
         {Task{AuswahlFenster::KV3FL,
               "Suche mit den Pfeiltasten den richtigen Frontalriss zum gegebenen Grund- und Aufriss."},
          Task{AuswahlFenster::KV3FS,
               "Suche mit den Pfeiltasten den richtigen Frontalriss zu den vorgegebenen Grund-, "
               "Auf- und Kreuzrissen."},
          Task{AuswahlFenster::KV3GL,
               "Suche mit den Pfeiltasten den richtigen Grund- und Aufriss zum gegebenen Frontalriss."},
          Task{AuswahlFenster::KV2GS,
               "Suche mit den Pfeiltasten den richtigen Grund-, Auf- und Kreuzriss zum "
               "gegebenen Frontalriss."}}) {
        // The sentence is compared only when its window is found in this list, so a window added
        // to the tasks must also be in ownPictureWindows() or its text goes unchecked.
        for (const WindowCase& c : ownPictureWindows()) {
            if (c.fenster == t.window) {
                OpenWindow open(c);
                EXPECT_EQ(open.text("pnlText"), QString::fromUtf8(t.text)) << c.layout().className;
            }
        }
    }
}

TEST(SelectionWindow, PlacesAsDesigned) {
    struct Place {
        AuswahlFenster window;
        [[nodiscard]] const SelectionWindowLayout& layout() const { return windowLayout(window); }
        const char* control;
        QRect rect;
    };
    // Spot checks straight from the design tables.
    for (const Place& p : {Place{AuswahlFenster::KV2FS, "BR8", {530, 100, 230, 230}},
                           Place{AuswahlFenster::KV2FS, "BL1", {30, 100, 290, 290}},
                           Place{AuswahlFenster::KV2FL, "Panel3", {340, 170, 171, 60}},
                           Place{AuswahlFenster::KV3FS, "Label2", {170, 65, 155, 21}},
                           Place{AuswahlFenster::KV2GS, "BR7A", {507, 110, 96, 154}},
                           Place{AuswahlFenster::KV2GS, "BR5K", {626, 110, 58, 154}},
                           Place{AuswahlFenster::KV2GL, "BR09K", {627, 110, 96, 154}},
                           Place{AuswahlFenster::KV2GL, "BR05G", {507, 285, 97, 59}},
                           Place{AuswahlFenster::KV2GL, "Panel4", {280, 250, 171, 60}},
                           Place{AuswahlFenster::KV3GS, "BR08A", {507, 147, 97, 116}},
                           Place{AuswahlFenster::KV3GS, "lblFrontalriss", {16, 65, 249, 16}},
                           Place{AuswahlFenster::KV3GL, "btnRechts2", {505, 60, 35, 25}},
                           Place{AuswahlFenster::KV3GS, "btnRechts3", {655, 60, 35, 25}},
                           Place{AuswahlFenster::KV3GL, "pnlUnten", {0, 529, 792, 25}},
                           Place{AuswahlFenster::KV3GL, "btnOk", {670, 480, 100, 30}}}) {
        // Points into the static list, so it stays valid after the loop. Each window named in the
        // table must occur in that list, as the pointer is dereferenced below.
        const WindowCase* match = nullptr;
        for (const WindowCase& c : ownPictureWindows()) {
            if (c.fenster == p.window) {
                match = &c;
            }
        }
        OpenWindow open(*match);
        // Searched as a plain QWidget because the table mixes pictures, labels, panels and
        // buttons.
        auto* widget = open.window->findChild<QWidget*>(QString::fromLatin1(p.control));
        ASSERT_NE(widget, nullptr) << p.control;
        // geometry() is relative to the control's parent and not to the screen or the window
        // frame, so the result does not depend on where the window was placed.
        EXPECT_EQ(widget->geometry(), p.rect) << p.layout().className << " " << p.control;
        // The bottom panel in the table fits this size exactly: it is 792 wide and starts at 529
        // with height 25, which ends at 554.
        EXPECT_EQ(open.window->client()->size(), QSize(792, 554));
    }
}

} // namespace
} // namespace kavento::selection

namespace kavento::selection {
namespace {

// Stands in for the evaluation dialog: counts its openings and closes at once.
class EvaluationProbe final : public QDialog {
public:
    int openings = 0;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        ++openings;
        // Closing is put off until the event loop runs again. If the dialog is opened with exec(),
        // accepting inside the show event would come before its loop has started, and the loop
        // would then have nothing left to end it.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

TEST(SelectionWindow, SchliessenShowsTheEvaluationOnlyAfterAnswers) {
    for (const bool answered : {false, true}) {
        OpenWindow open(ownPictureWindows().back());
        EvaluationProbe evaluation;
        // Registered before "Schließen" is triggered, so the context hands out this probe when the
        // window asks for the evaluation.
        open.context.windows.emplace_back(WindowId::Auswertung, &evaluation);
        ASSERT_NE(open.window->findChild<QMenuBar*>(), nullptr);
        if (answered) {
            // One check is enough to count as answered, whatever its result.
            open.pressOk();
        }
        auto* schliessen = open.window->findChild<QAction*>(QStringLiteral("menSchliessen"));
        ASSERT_NE(schliessen, nullptr);
        EXPECT_EQ(schliessen->text(), QStringLiteral("&Schließen"));
        schliessen->trigger();
        // Read as soon as trigger() returns, with no waiting in between, so the evaluation must
        // have been shown during the action itself.
        EXPECT_EQ(evaluation.openings, answered ? 1 : 0);
        EXPECT_FALSE(open.window->isVisible());
    }
}

} // namespace
} // namespace kavento::selection

namespace kavento::selection {
namespace {

// A widget without an accessible interface gives an empty name, so the tests report it like a
// control that has none.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(SelectionWindow, EveryControlHasANameAScreenReaderSpeaks) {
    for (const WindowCase& c : ownPictureWindows()) {
        OpenWindow open(c);
        SCOPED_TRACE(c.layout().className);
        for (QWidget* widget : open.window->client()->findChildren<QWidget*>()) {
            // The choice is by type: labels, including the pictures, and buttons must have a name,
            // and other widgets are passed over. The names of the selectors are checked with the
            // keyboard tests below.
            const bool decorative = !qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget);
            if (decorative || widget->objectName() == QLatin1String("Leer")) {
                continue; // bevels and the empty frame carry nothing to read
            }
            EXPECT_FALSE(spokenName(widget).isEmpty()) << widget->objectName().toStdString();
        }
    }
    OpenWindow open(ownPictureWindows().front()); // TfrmKV2FL: 15 bodies
    EXPECT_EQ(spokenName(open.find<QLabel>("BR03")), QStringLiteral("Frontalriss, Kandidat 3 von 15"));
    EXPECT_EQ(spokenName(open.find<QToolButton>("btnRechts")),
              QStringLiteral("Frontalriss: nächster Kandidat"));
    EXPECT_EQ(spokenName(open.find<QPushButton>("btnWeiter")), QStringLiteral("Weiter"));
}

} // namespace
} // namespace kavento::selection

namespace kavento::selection {
namespace {

// The keyboard: the pupil's keys go to the window's focus widget, as on screen.
class KeyboardWindow : public OpenWindow {
public:
    using OpenWindow::OpenWindow;

    // Activation arrives asynchronously from the window system. Until then the application may
    // have no focus widget, and press() would fail.
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Looks up the focus widget anew for each key, because Tab and the window itself move it. The
    // second ASSERT matters when two windows are open: a key must not reach the other one
    // unnoticed.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), window.get());
        QTest::keyClick(focus, key, modifiers);
    }
    [[nodiscard]] QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Reads the candidate from the run, not from the visible picture as visibleEntry() does.
    [[nodiscard]] int kandidat(Riss view) const { return window->lauf().kandidat(view); }
};

struct TabCase {
    AuswahlFenster fenster;
    std::vector<const char*> chain; // Tab order from the opening, Weiter disabled
};

// Covers six of the eight windows; KV2FS and KV3FL have no entry. The chain lists one round
// without repeating its start.
const std::vector<TabCase>& tabCases() {
    static const std::vector<TabCase> cases{
        {AuswahlFenster::KV2FL, {"selFrontalriss", "btnOk"}},
        {AuswahlFenster::KV3FS, {"selFrontalriss", "btnOk"}},
        {AuswahlFenster::KV2GL, {"selAufriss", "selKreuzriss", "selGrundriss", "btnOk"}},
        {AuswahlFenster::KV2GS, {"selAufriss", "selKreuzriss", "selGrundriss", "btnOk"}},
        {AuswahlFenster::KV3GL, {"selAufriss", "selGrundriss", "btnOk"}},
        {AuswahlFenster::KV3GS, {"selAufriss", "selKreuzriss", "selGrundriss", "btnOk"}},
    };
    return cases;
}

// The window must be in the list, since the search result is dereferenced directly. The reference
// points into static storage and can be kept.
const WindowCase& windowCase(AuswahlFenster fenster) {
    const auto& cases = ownPictureWindows();
    return *std::find_if(cases.begin(), cases.end(),
                         [fenster](const WindowCase& c) { return c.fenster == fenster; });
}

// A selector is named "sel" and its view's title.
Riss viewOfSelector(const QString& name) {
    EXPECT_TRUE(name.startsWith(QStringLiteral("sel"))) << name.toStdString();
    // Cuts off the three letters "sel": "selAufriss" becomes "Aufriss", which is then looked up as
    // a title.
    return rissMitTitel(name.mid(3).toStdString()).value();
}

TEST(SelectionWindowKeys, FocusStartsOnTheFirstSelectorAndTabFollowsReadingOrder) {
    for (const TabCase& t : tabCases()) {
        KeyboardWindow open(windowCase(t.fenster));
        SCOPED_TRACE(open.window->layoutData().className);
        open.activate();
        // Starts with the focus found at opening, before any key. One Tab per chain entry then
        // gives one name more than the chain: for KV2FL selFrontalriss, btnOk, selFrontalriss.
        QStringList forward{open.focused()};
        for (std::size_t i = 0; i < t.chain.size(); ++i) {
            open.press(Qt::Key_Tab);
            forward << open.focused();
        }
        QStringList expected;
        for (const char* name : t.chain) {
            expected << QString::fromLatin1(name);
        }
        EXPECT_EQ(forward, expected + QStringList{expected.front()}) << "Tab goes round in reading order";
        // The forward round has ended on the first selector again, so the way back starts from
        // there.
        QStringList backward{open.focused()};
        for (std::size_t i = 0; i < t.chain.size(); ++i) {
            open.press(Qt::Key_Tab, Qt::ShiftModifier);
            backward << open.focused();
        }
        // After reversing, the first selector is at the back. For KV3GL the expected way is
        // selAufriss, then btnOk, selGrundriss, selAufriss.
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(backward, QStringList{expected.back()} + expected) << "Shift+Tab goes back";
    }
}

// The keys and the arrow buttons, side by side in two windows of the same run: every key leaves
// the window exactly as the matching button does, Enter as OK.
TEST(SelectionWindowKeys, KeysDoWhatTheArrowButtonsDo) {
    for (const WindowCase& c : ownPictureWindows()) {
        KeyboardWindow keys(c);
        OpenWindow mouse(c);
        SCOPED_TRACE(c.layout().className);
        // Only this window needs the focus: the other one is driven by click(), which works
        // without it.
        keys.activate();
        // Compares both what the run would display and the candidate chosen in each selector, so a
        // difference shows up at the step that caused it.
        const auto same = [&keys, &mouse](const char* after) {
            EXPECT_TRUE(keys.window->lauf().anzeige() == mouse.window->lauf().anzeige()) << after;
            EXPECT_EQ(keys.window->lauf().stand().kandidat, mouse.window->lauf().stand().kandidat) << after;
        };
        same("opening");
        for (std::size_t s = 0; s < c.layout().candidates.size(); ++s) {
            // The loop counts the selectors but takes the view from the focus, so the arrow pair
            // clicked in the other window matches the selector the keys reach.
            const Riss view = viewOfSelector(keys.focused());
            const ArrowPairSpec& arrows = mouse.arrowsOf(view);
            const int before = keys.kandidat(view);
            // Three steps forward and one back leave the selector two candidates further on, so
            // both directions are tried and the end still differs from the start in a list of more
            // than two.
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
                keys.press(key);
                mouse.find<QToolButton>(key == Qt::Key_Left ? arrows.leftName : arrows.rightName)->click();
                same("a step");
            }
            EXPECT_NE(keys.kandidat(view), before) << keys.focused().toStdString() << " moved";
            // Moves on to the next selector; after the last one the focus lies on OK, where Enter
            // is pressed below.
            keys.press(Qt::Key_Tab);
        }
        keys.press(Qt::Key_Return);
        mouse.pressOk();
        same("the check");
        ASSERT_EQ(keys.platform.messages.size(), 1u);
        EXPECT_EQ(keys.platform.messages[0].text, mouse.platform.messages[0].text);
    }
}

// TfrmKV3GL, body 8, by keys alone: the Grundriss found by a wrong check is locked; after the
// right check the keys go on with "Weiter", and the next body starts on the first selector.
TEST(SelectionWindowKeys, FoundViewStaysLockedAndWeiterFollowsTheRightAnswer) {
    KeyboardWindow open(windowCase(AuswahlFenster::KV3GL));
    for (int opening = 0; opening < 1000 && open.window->lauf().stand().aktKoerper != 8; ++opening) {
        open.window->hide();
        open.window->show();
    }
    ASSERT_EQ(open.window->lauf().stand().aktKoerper, 8);
    // Activated after the search for body 8, because hiding the window in that loop would take the
    // focus away again.
    open.activate();
    const auto stepTo = [&open](Riss view, int candidate) {
        // The limit of 30 presses ends the loop when a selector is locked or does not reach the
        // candidate, and the ASSERT then reports it.
        for (int i = 0; i < 30 && open.kandidat(view) != candidate; ++i) {
            open.press(Qt::Key_Right);
        }
        ASSERT_EQ(open.kandidat(view), candidate);
    };
    ASSERT_EQ(open.focused(), "selAufriss");
    stepTo(Riss::Aufriss, 7);
    open.press(Qt::Key_Tab);
    ASSERT_EQ(open.focused(), "selGrundriss");
    stepTo(Riss::Grundriss, 8);
    // Enter is pressed with the focus on a selector and still runs the check, as OK would.
    open.press(Qt::Key_Return);
    ASSERT_EQ(open.platform.messages.size(), 1u);
    EXPECT_EQ(open.platform.messages[0].kind, MessageKind::Error);

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        open.press(key);
        EXPECT_EQ(open.kandidat(Riss::Grundriss), 8) << "the found Grundriss does not move";
    }
    EXPECT_FALSE(open.find<QPushButton>("btnOk")->isEnabled());
    // Goes back by Shift+Tab because the Aufriss comes before the Grundriss in the tab order.
    open.press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(open.focused(), "selAufriss");
    // Two steps back lead from 7 over 6 to 5, the right Aufriss for body 8, and they enable OK
    // again so that Enter can check.
    open.press(Qt::Key_Left);
    open.press(Qt::Key_Left);
    EXPECT_EQ(open.kandidat(Riss::Aufriss), 5);
    open.press(Qt::Key_Return);
    ASSERT_EQ(open.platform.messages.size(), 2u);
    EXPECT_EQ(open.platform.messages[1].text, QStringLiteral("Du hast richtig gewählt !"));

    EXPECT_EQ(open.focused(), "btnWeiter");
    open.press(Qt::Key_Return);
    EXPECT_EQ(open.text("lblAnzahlKoerper"), "2");
    EXPECT_EQ(open.focused(), "selAufriss");
    const int before = open.kandidat(Riss::Aufriss);
    open.press(Qt::Key_Right);
    EXPECT_NE(open.kandidat(Riss::Aufriss), before);
}

// The focus frame: drawn around the arrow buttons of the focused selector only, and clear of every
// picture control, so it never covers a drawing.
TEST(SelectionWindowKeys, FocusFrameMarksOnlyTheFocusedSelectorAndCoversNoPicture) {
    for (const WindowCase& c : ownPictureWindows()) {
        KeyboardWindow open(c);
        SCOPED_TRACE(c.layout().className);
        open.activate();
        // Direct children only: their geometry is then in the client area's coordinates, the same
        // as that of the pictures lying directly in it.
        const QList<QWidget*> selectors = open.window->client()->findChildren<QWidget*>(
            QRegularExpression(QStringLiteral("^sel")), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(selectors.size(), static_cast<qsizetype>(c.layout().candidates.size()));
        for (const QWidget* selector : selectors) {
            // Takes in hidden candidates too, so no picture can come to lie under a frame when it
            // is stepped to.
            for (const DrawingLabel* picture : open.window->client()->findChildren<DrawingLabel*>()) {
                EXPECT_FALSE(selector->geometry().intersects(picture->geometry()))
                    << selector->objectName().toStdString() << " over "
                    << picture->objectName().toStdString();
            }
        }
        // One turn per selector, with Tab at the end of each, so the focus visits each of them
        // once.
        for (std::size_t turn = 0; turn < static_cast<std::size_t>(selectors.size()); ++turn) {
            const QImage shot = open.window->grab().toImage();
            const QColor frame = open.window->palette().color(QPalette::Highlight);
            for (const QWidget* selector : selectors) {
                const QPoint corner = selector->mapTo(open.window.get(), QPoint(0, 0));
                // One row below the upper edge, so the frame must reach the second row there as
                // well as the corner pixel. The points index the grabbed image directly, which
                // fits a device pixel ratio of 1.
                const QPoint middleOfTop = corner + QPoint(selector->width() / 2, 1);
                const bool framed = shot.pixelColor(corner) == frame && shot.pixelColor(middleOfTop) == frame;
                // Compared in both directions: the focused selector must have the frame and the
                // others must not.
                EXPECT_EQ(framed, selector->hasFocus()) << selector->objectName().toStdString();
            }
            open.press(Qt::Key_Tab);
        }
    }
}

// Gives NoRole when the widget has no accessible interface, which fails the comparison with
// Graphic.
QAccessible::Role roleOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

TEST(SelectionWindowKeys, ScreenReadersMeetPicturesSelectorsAndCountersByName) {
    KeyboardWindow open(windowCase(AuswahlFenster::KV2FL)); // 15 bodies
    open.activate();
    for (DrawingLabel* picture : open.window->findChildren<DrawingLabel*>()) {
        EXPECT_EQ(roleOf(picture), QAccessible::Graphic) << picture->objectName().toStdString();
    }
    const auto spoken = [&open](const char* name) { return spokenName(open.find<QWidget>(name)); };
    const int shown = open.kandidat(Riss::Frontalriss);
    EXPECT_EQ(spoken("selFrontalriss"), QStringLiteral("Auswahl Frontalriss, Kandidat %1 von 15").arg(shown));
    open.press(Qt::Key_Right);
    // The spoken number follows the step and goes round at the end: 7 becomes 8, and 15 becomes 15
    // % 15 + 1 = 1.
    EXPECT_EQ(spoken("selFrontalriss"),
              QStringLiteral("Auswahl Frontalriss, Kandidat %1 von 15").arg(shown % 15 + 1));
    EXPECT_EQ(spoken("lblAnzahlKoerper"), QStringLiteral("Verwendete Körper: 1"));
    // The check may turn out right or wrong; both counters read 1 after it.
    open.press(Qt::Key_Return);
    EXPECT_EQ(spoken("lblAnzahlVersuche"), QStringLiteral("Versuche / Körper: 1"));
    EXPECT_EQ(spoken("lblGesamtanzahl"), QStringLiteral("Versuche insgesamt: 1"));
}

} // namespace
} // namespace kavento::selection

namespace kavento::selection {
namespace {

// OK is the default button; with the focus, set by the program and not by Tab, it looks
// otherwise, so the pupil sees where Enter and Space go.
TEST(SelectionWindow, OkShowsItsFocusWhateverGaveIt) {
    OpenWindow open(ownPictureWindows().front());
    // A widget has the focus only in an active window, so without this the hasFocus() checks below
    // would say nothing about the button.
    open.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(open.window.get()));
    auto* ok = open.find<QPushButton>("btnOk");
    ASSERT_TRUE(ok->isDefault());
    ASSERT_FALSE(ok->hasFocus());
    // Taken after activation, so the two pictures of the button differ by its focus and not by the
    // window having become active.
    const QImage unfocused = ok->grab().toImage();
    // Some styles draw their focus mark only after a keyboard focus change. This reason is not
    // one, so the button has to show the focus by itself.
    ok->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ok->hasFocus());
    EXPECT_NE(ok->grab().toImage(), unfocused);
}

} // namespace
} // namespace kavento::selection
