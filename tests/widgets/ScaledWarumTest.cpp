// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" on a scaled screen: the marks lie on the device pixels the picture's rendition
// for that scale draws. ctest runs this at 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR) on an Xvfb screen
// large enough for the scaled window. Every black device pixel of a marked line shows the mark's
// colour and has it on both sides across the line: the mark neither misses the drawn line nor
// runs beside it.
#include "Descriptions.h"
#include "Drawing.h"
#include "Launcher.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"
#include "SettledGrab.h"
#include "WarumFalsch.h"
#include "core/Auswahlhinweis.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kavento::selection {
namespace {

// The mark's colour is translucent red over the 1-bit picture: neither black nor white nor grey.
bool coloured(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 40 && qGreen(pixel) == qBlue(pixel);
}

struct Case {
    ProgramId program;
    WindowId window;
};

class ScaledWarumMarks : public ::testing::TestWithParam<Case> {};

TEST_P(ScaledWarumMarks, LieOnTheRenditionsDrawnPixels) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs the real display (scripts/with-display)";
    }
    testing::RecordingPlatform platform;
    const ProgramDescription& description = kavento::description(GetParam().program);
    Program program(description, SeedSource(5u), platform.platform());
    for (const LauncherMenu& menu : description.launcher.menus) {
        for (const LauncherEntry& entry : menu.entries) {
            if (entry.window == GetParam().window && entry.setMode) {
                entry.setMode(program.context().state);
            }
        }
    }
    program.context().state.vollbild = false;
    auto* window = program.context().window<SelectionWindow>(GetParam().window);
    ASSERT_NE(window, nullptr);
    // The launcher first, as in the program: the window is placed over it, on the screen.
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.launcher()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    const auto widerlegung = widerlegungNachPruefung(window->lauf(), program.context().state.leicht,
                                                     warumDaten(GetParam().program));
    ASSERT_TRUE(widerlegung.has_value()) << "the seed's first check has no explanation";
    const hinweise::Erklaerung erklaerung = hinweise::erklaere(*widerlegung);
    window->findChild<QAction*>(QStringLiteral("menWarumFalsch"))->trigger();
    const qreal ratio = window->devicePixelRatioF();
    const QImage screen = testing::settledGrab(window);
    screen.save(QDir::temp().filePath(QStringLiteral("kavento-warum-marken-%1-%2x.png")
                                          .arg(static_cast<int>(GetParam().program))
                                          .arg(ratio)));

    int checkedLines = 0;
    for (const QWidget* layer : window->findChildren<QWidget*>(QStringLiteral("warumMarken"))) {
        const auto* label = qobject_cast<const DrawingLabel*>(markiertesBild(*layer));
        ASSERT_NE(label, nullptr);
        const QImage picture = label->drawing().imageFor(ratio).convertToFormat(QImage::Format_RGB32);
        const QPoint at = label->mapTo(window, QPoint(0, 0));
        const QPoint placed(qRound(at.x() * ratio), qRound(at.y() * ratio));
        // The rendition's own scale: a designed pixel covers that many of its pixels.
        const double s = static_cast<double>(picture.width()) / label->drawing().image().width();
        for (const hinweise::Markierung& m : erklaerung.markierungen) {
            if (QString::fromStdString(m.bild) != label->objectName()) {
                continue;
            }
            // The line's centre in the rendition: designed pixel centres, scaled.
            const double x0 = (m.von.x + 0.5) * s;
            const double y0 = (m.von.y + 0.5) * s;
            const double dx = (m.bis.x - m.von.x) * s;
            const double dy = (m.bis.y - m.von.y) * s;
            const double length = std::hypot(dx, dy);
            ASSERT_GT(length, 0) << m.bild;
            const double ux = dx / length;
            const double uy = dy / length;
            // Across the line, to the nearest whole step of the eight neighbours.
            const QPoint across(static_cast<int>(std::lround(-uy)), static_cast<int>(std::lround(ux)));
            const double end = std::min(s, length / 3);
            int drawn = 0;
            int missed = 0;
            int beside = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const double px = x + 0.5 - x0;
                    const double py = y + 0.5 - y0;
                    const double along = px * ux + py * uy;
                    const double off = std::abs(-px * uy + py * ux);
                    // The pixels a line of one designed pixel covers, less its ends (round caps).
                    if (along < end || along > length - end || off > s / 2 + 0.5 ||
                        (picture.pixel(x, y) & 0xffffff) != 0) {
                        continue;
                    }
                    const QPoint p = placed + QPoint(x, y);
                    ++drawn;
                    missed += !coloured(screen.pixel(p));
                    beside += !coloured(screen.pixel(p + across)) || !coloured(screen.pixel(p - across));
                }
            }
            EXPECT_GT(drawn, 0) << m.bild << ": no drawn pixel under the mark's line at " << ratio;
            EXPECT_EQ(missed, 0) << m.bild << ": drawn pixels the mark misses at " << ratio;
            EXPECT_EQ(beside, 0) << m.bild << ": drawn pixels at the mark's edge at " << ratio;
            ++checkedLines;
        }
    }
    EXPECT_EQ(checkedLines, static_cast<int>(erklaerung.markierungen.size()))
        << "a mark over no picture shown";
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(OwnAndStoredPictures, ScaledWarumMarks,
                         ::testing::Values(Case{ProgramId::Kavento3, AuswahlFenster::KV2FS},
                                           Case{ProgramId::Kavento4, AuswahlFenster::KV3GS}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Kavento" + std::to_string(static_cast<int>(info.param.program));
                         });

} // namespace
} // namespace kavento::selection
