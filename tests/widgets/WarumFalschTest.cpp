// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" in the view-selection windows that hold their own pictures: not offered before a
// check, offered after a wrong one, its marks over the visible pictures and its sentence over the
// bottom panel, no designed control moved or changed; gone at the next step; absent without hints.
#include "Descriptions.h"
#include "Program.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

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
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->parentWidget()->isVisible()) << "marks over a hidden picture";
        EXPECT_EQ(m->geometry(), m->parentWidget()->rect());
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
// both difficulties. (No choice about the easy set's bored plate, body 21, has a witness: the
// proof covers polyhedra only. The seed draws another body.)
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
            auto* ok = w->findChild<QPushButton*>(QStringLiteral("btnOk"));
            auto* forward =
                w->findChild<QToolButton*>(QString::fromStdString(w->layoutData().arrows.front().rightName));
            for (int tries = 0; tries < 5 && !warum->isEnabled(); ++tries) {
                if (!ok->isEnabled()) {
                    forward->click();
                }
                ok->click();
            }
            ASSERT_TRUE(warum->isEnabled()) << "no explanation in five wrong checks";
            warum->trigger();
            const auto marks = w->findChildren<QWidget*>(QStringLiteral("warumMarken"));
            ASSERT_FALSE(marks.empty());
            for (const QWidget* m : marks) {
                const auto* picture = qobject_cast<const DrawingLabel*>(m->parentWidget());
                ASSERT_NE(picture, nullptr);
                EXPECT_TRUE(picture->isVisible());
                EXPECT_FALSE(picture->drawing().image().isNull()) << "marks over an empty picture";
            }
            w->hide();
        }
    }
}

} // namespace kavento::selection
