// SPDX-License-Identifier: GPL-3.0-or-later
// Kavento1's two exercise windows take their drawings from the picture store at every set-up.
#include "Descriptions.h"
#include "PictureStore.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kavento {
namespace {

using selection::SelectionWindow;

// Builds the whole program on a recording platform, shows one exercise window and compares the
// images its labels hold with those the picture store returns. The tests reach labels and buttons
// by object name, so those names, with numbers padded to two digits, are part of what is checked.
// The first test expects picture k in label k and then clicks once round the candidates; the
// second expects numbers that shift where bodies share a view.
class KaventoOne : public ::testing::Test {
protected:
    KaventoOne() : program(kavento1Description(), SeedSource(21u), platform.platform()) {}

    SelectionWindow& open(WindowId id, bool leicht) {
        auto* window = program.context().window<SelectionWindow>(id);
        EXPECT_NE(window, nullptr);
        // Set before show(), so that the set-up on showing already finds the chosen difficulty.
        program.context().state.leicht = leicht;
        window->show();
        return *window;
    }
    const PictureStore& store() { return *program.context().window<PictureStore>(WindowId::Bilder); }

    // Pixels as shown, in one format.
    static QImage shown(SelectionWindow& window, const QString& name) {
        // QImage equality also compares the format, so both this and bild() convert to RGB32
        // before a test compares them.
        return window.findChild<DrawingLabel*>(name)->drawing().image().convertToFormat(QImage::Format_RGB32);
    }
    QImage bild(Satz satz, int nummer) {
        return store().Bild(satz, nummer).image().convertToFormat(QImage::Format_RGB32);
    }
    // Joins the names of all visible labels from 01 to count, each of which must exist in the
    // window. With a five-letter prefix a name has 7 characters, so a length of 7 means exactly
    // one is visible; none gives 0 and two give 14.
    static QString visibleOf(SelectionWindow& window, const QString& prefix, int count) {
        QString visible;
        for (int k = 1; k <= count; ++k) {
            const QString name = prefix + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (window.findChild<QLabel*>(name)->isVisible()) {
                visible += name;
            }
        }
        return visible;
    }

    // Declared before program, whose constructor uses it: members are built in this order and
    // destroyed in reverse.
    testing::RecordingPlatform platform;
    Program program;
};

TEST_F(KaventoOne, FrontalrissEasyRunTakesTheEasySetAndNeverShowsSpareEntries) {
    SelectionWindow& window = open(AuswahlFenster::KV1Fr, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblAnzahlKoerper"))->text(),
              QStringLiteral("1 / 23"));
    for (int k = 1; k <= 23; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(shown(window, "imgFr" + nn), bild(Satz::FrL, k)) << k;
        EXPECT_EQ(shown(window, "imgAr" + nn), bild(Satz::ArL, k)) << k;
        EXPECT_EQ(shown(window, "imgGr" + nn), bild(Satz::GrL, k)) << k;
    }
    // An easy Frontalriss is 140 high in its 152-high control: the frame shows below it.
    EXPECT_EQ(shown(window, "imgFr01").size(), QSize(167, 140));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("imgFr01"))->size(), QSize(167, 152));

    auto* forward = window.findChild<QToolButton*>(QStringLiteral("btnRechts"));
    // Read before the first click, as the candidate the round must end on.
    const QString start = visibleOf(window, "imgFr", 28);
    QStringList seen;
    for (int step = 0; step < 23; ++step) {
        forward->click();
        const QString visible = visibleOf(window, "imgFr", 28);
        ASSERT_EQ(visible.size(), 7) << "exactly one candidate visible";
        seen << visible;
        for (int spare = 24; spare <= 28; ++spare) {
            EXPECT_NE(visible, QStringLiteral("imgFr%1").arg(spare));
        }
    }
    EXPECT_EQ(seen.last(), start) << "23 steps go round once";
    EXPECT_TRUE(seen.contains(QStringLiteral("imgFr23")) && seen.contains(QStringLiteral("imgFr01")));
    window.hide();
}

TEST_F(KaventoOne, NormalrisseCopiesEachCandidateFromTheFirstBodyThatHasIt) {
    SelectionWindow& window = open(AuswahlFenster::KV1Gr, true);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 1"));
    // Easy set: Aufriss candidates 13 to 21 from bodies 14 to 22; Grundriss 6 from body 7, 14 from 18.
    EXPECT_EQ(shown(window, "imgAr12"), bild(Satz::ArL, 12));
    // Body 13 brings no new Aufriss, so from here candidates trail the bodies by one; the
    // Grundriss trails by one at 6 and by four at 14.
    EXPECT_EQ(shown(window, "imgAr13"), bild(Satz::ArL, 14));
    EXPECT_EQ(shown(window, "imgAr21"), bild(Satz::ArL, 22));
    EXPECT_EQ(shown(window, "imgGr06"), bild(Satz::GrL, 7));
    EXPECT_EQ(shown(window, "imgGr14"), bild(Satz::GrL, 18));
    EXPECT_EQ(shown(window, "imgFr23"), bild(Satz::FrL, 23));
    EXPECT_EQ(visibleOf(window, "imgAr", 24).size(), 7);
    EXPECT_EQ(visibleOf(window, "imgGr", 25).size(), 7);
    window.hide();
}

} // namespace
} // namespace kavento
