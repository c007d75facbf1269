// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" in the view-selection windows that hold their own pictures: not offered before a
// check, offered after a wrong one, its marks over the visible pictures and its sentence over the
// bottom panel, no designed control moved or changed; gone at the next step; absent without hints.
#include "WarumFalsch.h"
#include "Descriptions.h"
#include "HilfeTap.h"
#include "Program.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace kavento::selection {
namespace {

struct Case {
    AuswahlFenster fenster;
    [[nodiscard]] const SelectionWindowLayout& layout() const { return windowLayout(fenster); }
    ProgramId program;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.layout().className;
}

class WarumFalschWindow : public ::testing::TestWithParam<Case> {
protected:
    std::unique_ptr<SelectionWindow> open(bool hinweise) {
        const Case& c = GetParam();
        context_ = std::make_unique<ProgramContext>(c.program, SeedSource(5u), platform_.platform());
        context_->hinweise = hinweise;
        context_->seedRandom();
        auto window = std::make_unique<SelectionWindow>(c.fenster, *context_, nullptr);
        window->show();
        return window;
    }
    testing::RecordingPlatform platform_;
    std::unique_ptr<ProgramContext> context_;
};

// Every designed control of the client area: where it is, whether it shows, what it says.
std::map<QString, std::tuple<QRect, bool, QString>> designed(const QWidget& client) {
    std::map<QString, std::tuple<QRect, bool, QString>> out;
    for (const QWidget* w : client.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName() == QStringLiteral("lblWarumFalsch") ||
            w->objectName() == QStringLiteral("warumMarken")) {
            continue;
        }
        const auto* label = qobject_cast<const QLabel*>(w);
        out[w->objectName()] = {w->geometry(), w->isVisible(), label ? label->text() : QString()};
    }
    return out;
}

QAction* entry(const SelectionWindow& w) {
    return w.findChild<QAction*>(QStringLiteral("menWarumFalsch"));
}

// Checks, stepping on after a right answer, until "Warum falsch?" is offered: whether it was
// within that many checks.
bool checkUntilExplained(SelectionWindow& w, int checks) {
    QAction* warum = entry(w);
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("btnOk"));
    auto* forward =
        w.findChild<QToolButton*>(QString::fromStdString(w.layoutData().arrows.front().rightName));
    for (int tries = 0; tries < checks && !warum->isEnabled(); ++tries) {
        if (!ok->isEnabled()) {
            forward->click();
        }
        ok->click();
    }
    return warum->isEnabled();
}

} // namespace

TEST_P(WarumFalschWindow, OfferedAfterAWrongCheckMarksThePicturesAndGoesAtTheNextStep) {
    const auto w = open(true);
    QAction* warum = entry(*w);
    ASSERT_NE(warum, nullptr);
    EXPECT_EQ(warum->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_FALSE(warum->isEnabled()) << "offered before any check";
    // The start candidates are never all right: the check is wrong.
    w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    ASSERT_EQ(platform_.messages.size(), 1U);
    ASSERT_EQ(platform_.messages.back().text.toStdString(), "Deine Auswahl ist leider falsch !");
    ASSERT_TRUE(warum->isEnabled()) << "not offered after a wrong check";
    const auto before = designed(*w->client());
    warum->trigger();
    const auto marks = w->findChildren<QWidget*>(QStringLiteral("warumMarken"));
    ASSERT_FALSE(marks.empty());
    for (const QWidget* m : marks) {
        const QWidget* picture = markiertesBild(*m);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(picture->isVisible()) << "marks over a hidden picture";
        // Over the picture and past its edges, so that a mark on an edge line is not cut.
        EXPECT_EQ(m->parentWidget(), picture->parentWidget());
        EXPECT_TRUE(m->geometry().contains(picture->geometry().adjusted(-1, -1, 1, 1)));
        const QObjectList& stack = picture->parentWidget()->children();
        EXPECT_GT(stack.indexOf(m), stack.indexOf(picture)) << "marks beneath their picture";
    }
    const auto* satz = w->findChild<QLabel*>(QStringLiteral("lblWarumFalsch"));
    ASSERT_NE(satz, nullptr);
    EXPECT_TRUE(satz->isVisible());
    EXPECT_FALSE(satz->text().isEmpty());
    EXPECT_TRUE(satz->accessibleDescription().startsWith(QStringLiteral("Markiert: die ")));
    EXPECT_EQ(designed(*w->client()), before) << "a designed control moved or changed";
    EXPECT_EQ(platform_.messages.size(), 1U) << "a message box of its own";
    // The next step: gone.
    w->findChild<QToolButton*>(QString::fromStdString(w->layoutData().arrows.front().rightName))->click();
    EXPECT_TRUE(w->findChildren<QWidget*>(QStringLiteral("warumMarken")).empty());
    EXPECT_FALSE(satz->isVisible());
    EXPECT_FALSE(warum->isEnabled());
}

TEST_P(WarumFalschWindow, WithoutHintsThereIsNoEntry) {
    const auto w = open(false);
    EXPECT_EQ(entry(*w), nullptr);
    w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(entry(*w), nullptr);
    EXPECT_TRUE(w->findChildren<QWidget*>(QStringLiteral("warumMarken")).empty());
}

// On a tablet: a finger taps "Hilfe" in the menu bar, then "Warum falsch?" in the menu, and the
// marks appear as by the key.
TEST_P(WarumFalschWindow, AFingerReachesItThroughTheHilfeMenu) {
    const auto w = open(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QAction* warum = entry(*w);
    ASSERT_TRUE(warum->isEnabled());
    ASSERT_TRUE(testing::tapThroughHilfe(*w, *warum));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !w->findChildren<QWidget*>(QStringLiteral("warumMarken")).empty();
    })) << "the tap on the entry shows no marks";
    EXPECT_FALSE(w->findChild<QMenu*>(QStringLiteral("menHilfe"))->isVisible());
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lblWarumFalsch"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(OwnPictures, WarumFalschWindow,
                         ::testing::Values(Case{AuswahlFenster::KV2FL, ProgramId::Kavento3},
                                           Case{AuswahlFenster::KV2FS, ProgramId::Kavento3},
                                           Case{AuswahlFenster::KV2GL, ProgramId::Kavento3},
                                           Case{AuswahlFenster::KV2GS, ProgramId::Kavento3},
                                           Case{AuswahlFenster::KV3FL, ProgramId::Kavento4},
                                           Case{AuswahlFenster::KV3FS, ProgramId::Kavento4},
                                           Case{AuswahlFenster::KV3GL, ProgramId::Kavento4},
                                           Case{AuswahlFenster::KV3GS, ProgramId::Kavento4}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.layout().className;
                         });

// Kavento1's windows copy their pictures from the store: the marks go over the copies shown, in
// both difficulties. (The seed draws another body than the easy set's bored plate, body 21, which
// the next test takes.)
TEST(WarumFalschKaventoOne, MarksTheStoresCopiesInBothDifficulties) {
    for (const WindowId id : {AuswahlFenster::KV1Fr, AuswahlFenster::KV1Gr}) {
        for (const bool leicht : {true, false}) {
            testing::RecordingPlatform platform;
            Program program(kavento1Description(), SeedSource(5u), platform.platform());
            auto* w = program.context().window<SelectionWindow>(id);
            ASSERT_NE(w, nullptr);
            program.context().state.leicht = leicht;
            w->show();
            ASSERT_FALSE(leicht && w->lauf().anzeige().vorgabebild == 21) << "the seed draws the bored plate";
            QAction* warum = entry(*w);
            ASSERT_TRUE(checkUntilExplained(*w, 5)) << "no explanation in five wrong checks";
            warum->trigger();
            const auto marks = w->findChildren<QWidget*>(QStringLiteral("warumMarken"));
            ASSERT_FALSE(marks.empty());
            for (const QWidget* m : marks) {
                const auto* picture = qobject_cast<const DrawingLabel*>(markiertesBild(*m));
                ASSERT_NE(picture, nullptr);
                EXPECT_TRUE(picture->isVisible());
                EXPECT_FALSE(picture->drawing().image().isNull()) << "marks over an empty picture";
            }
            w->hide();
        }
    }
}

// The easy set's bored plate draws curves, so the polyhedral proof says nothing about it; its wrong
// Frontalrisse are explained by the extents every solid's views share, marked in the pupil's
// Frontalriss.
TEST(WarumFalschKaventoOne, ExplainsTheBoredPlatesWrongFrontalrisse) {
    testing::RecordingPlatform platform;
    std::unique_ptr<Program> program;
    SelectionWindow* w = nullptr;
    for (unsigned seed = 1; seed < 400 && w == nullptr; ++seed) {
        program = std::make_unique<Program>(kavento1Description(), SeedSource(seed), platform.platform());
        program->context().state.leicht = true;
        auto* window = program->context().window<SelectionWindow>(AuswahlFenster::KV1Fr);
        window->show();
        if (window->lauf().anzeige().vorgabebild == 21) {
            w = window;
        } else {
            window->hide();
        }
    }
    ASSERT_NE(w, nullptr) << "no seed draws the bored plate";
    QAction* warum = entry(*w);
    // Of its 22 wrong Frontalrisse one (the frustum's, alike in every extent) has no witness.
    ASSERT_TRUE(checkUntilExplained(*w, 4)) << "no explanation in four wrong checks";
    warum->trigger();
    const auto marks = w->findChildren<QWidget*>(QStringLiteral("warumMarken"));
    ASSERT_EQ(marks.size(), 1U) << "both lines in the pupil's Frontalriss";
    EXPECT_TRUE(marks.front()->parentWidget()->isVisible());
    const auto* satz = w->findChild<QLabel*>(QStringLiteral("lblWarumFalsch"));
    ASSERT_NE(satz, nullptr);
    const QString text = satz->text();
    EXPECT_TRUE(text == QStringLiteral("Diese Breite passt nicht zum Grundriss.") ||
                text == QStringLiteral("Dieser schräge Abstand passt nicht zum Aufriss."))
        << text.toStdString();
    if (const char* grab = std::getenv("KAVENTO_GRAB")) {
        w->grab().save(QString::fromLocal8Bit(grab));
    }
}

} // namespace kavento::selection
