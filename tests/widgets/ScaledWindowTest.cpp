// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings on a scaled screen: one exercise window per program on the real display, at the
// scale QT_SCALE_FACTOR gives it (ctest runs this at 1, 1.5 and 2 on an Xvfb screen large enough
// for the scaled window). What the screen
// shows of each drawing is its rendition for that scale, one picture pixel on one device pixel:
// pure black and white, lines one device pixel wide at 1 and 1.5 and two at 2.
#include "Descriptions.h"
#include "Drawing.h"
#include "Launcher.h"
#include "RecordingPlatform.h"
#include "SettledGrab.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace kavento {
namespace {

struct WindowCase {
    ProgramId program;
    QString entry; // the launcher entry that opens the window
};

// The visible drawings of a window in paint order (later ones lie above earlier ones).
std::vector<DrawingLabel*> visibleDrawings(QWidget* window) {
    std::vector<DrawingLabel*> drawings;
    for (DrawingLabel* label : window->findChildren<DrawingLabel*>()) {
        if (label->isVisibleTo(window) && !label->drawing().isNull()) {
            drawings.push_back(label);
        }
    }
    // findChildren lists depth first in creation order, which is the paint order of siblings.
    return drawings;
}

// The picture's rectangle on the device, as the paint path places it.
QRect deviceRect(QWidget* window, DrawingLabel* label, qreal ratio) {
    const QPoint at = label->mapTo(window, QPoint(0, 0));
    const QImage picture = label->drawing().imageFor(ratio);
    return {QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), picture.size()};
}

// The label's area on the device less a pixel at its edges, where rounding decides the clip.
QRect clipInside(QWidget* window, DrawingLabel* label, qreal ratio) {
    const QPoint at = label->mapTo(window, QPoint(0, 0));
    return QRect(QPoint(static_cast<int>(std::ceil(at.x() * ratio)) + 1,
                        static_cast<int>(std::ceil(at.y() * ratio)) + 1),
                 QPoint(static_cast<int>(std::floor((at.x() + label->width()) * ratio)) - 2,
                        static_cast<int>(std::floor((at.y() + label->height()) * ratio)) - 2));
}

class ScaledWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScaledWindow, ShowsEachDrawingsRenditionPixelForPixel) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs the real display (scripts/with-display)";
    }
    testing::RecordingPlatform platform;
    const ProgramDescription& description = kavento::description(GetParam().program);
    Program program(description, SeedSource(1u), platform.platform());
    QDialog* dialog = nullptr;
    for (const LauncherMenu& menu : description.launcher.menus) {
        for (const LauncherEntry& entry : menu.entries) {
            if (entry.name == GetParam().entry) {
                if (entry.setMode) {
                    entry.setMode(program.context().state);
                }
                dialog = program.context().window<QDialog>(entry.window);
            }
        }
    }
    ASSERT_NE(dialog, nullptr);
    program.context().state.vollbild = false;
    // The exercise window is placed over the launcher, so the launcher is on screen first, as in
    // the program; else the window may be placed partly off the screen, which no grab can read.
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.launcher()));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const qreal ratio = dialog->devicePixelRatioF();
    const QImage screen = testing::settledGrab(dialog);
    ASSERT_EQ(screen.width(), qRound(dialog->width() * ratio));
    const int lineWidth = ratio >= 2 ? 2 : 1;

    const std::vector<DrawingLabel*> drawings = visibleDrawings(dialog);
    ASSERT_FALSE(drawings.empty());
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        DrawingLabel* label = drawings[i];
        const std::string name = label->objectName().toStdString();
        const QImage picture = label->drawing().imageFor(ratio).convertToFormat(QImage::Format_RGB32);
        const QRect placed = deviceRect(dialog, label, ratio);
        const QRect checked = placed.intersected(clipInside(dialog, label, ratio));
        int compared = 0;
        int wrong = 0;
        int grey = 0;
        std::map<int, int> thickness; // across horizontal and vertical strokes: how often each
        for (int y = checked.top(); y <= checked.bottom(); ++y) {
            for (int x = checked.left(); x <= checked.right(); ++x) {
                const QPoint p(x, y);
                const bool covered = std::any_of(
                    drawings.begin() + static_cast<long>(i) + 1, drawings.end(), [&](DrawingLabel* above) {
                        return deviceRect(dialog, above, ratio).adjusted(-1, -1, 1, 1).contains(p);
                    });
                if (covered) {
                    continue;
                }
                const QRgb shown = screen.pixel(p) & 0xffffff;
                ++compared;
                grey += shown != 0 && shown != 0xffffff;
                wrong += shown != (picture.pixel(p - placed.topLeft()) & 0xffffff);
                if (shown != 0) {
                    continue;
                }
                // A black pixel within a horizontal run of at least 4 device pixels belongs to a
                // horizontal stroke: its thickness is the black run down through it; likewise across.
                const auto black = [&](int px, int py) {
                    return screen.rect().contains(px, py) && (screen.pixel(px, py) & 0xffffff) == 0;
                };
                const auto run = [&](int dx, int dy) {
                    int n = 1;
                    for (int s = 1; black(x - s * dx, y - s * dy); ++s) {
                        ++n;
                    }
                    for (int s = 1; black(x + s * dx, y + s * dy); ++s) {
                        ++n;
                    }
                    return n;
                };
                const int along = run(1, 0);
                const int down = run(0, 1);
                if (along >= 4 && down < along) {
                    ++thickness[down];
                } else if (down >= 4 && along < down) {
                    ++thickness[along];
                }
            }
        }
        EXPECT_GT(compared, 0) << name;
        EXPECT_EQ(grey, 0) << name << ": pixels neither black nor white";
        EXPECT_EQ(wrong, 0) << name << ": pixels other than the rendition's at " << ratio;
        if (!thickness.empty()) {
            const auto most =
                std::max_element(thickness.begin(), thickness.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            EXPECT_EQ(most->first, lineWidth)
                << name << ": strokes mostly " << most->first << " device pixels wide";
        }
    }
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(OnePerProgram, ScaledWindow,
                         ::testing::Values(WindowCase{ProgramId::Kavento1, QStringLiteral("Normalriss1")},
                                           WindowCase{ProgramId::Kavento2, QStringLiteral("menRisse1")},
                                           WindowCase{ProgramId::Kavento3, QStringLiteral("Normalriss1")},
                                           WindowCase{ProgramId::Kavento4, QStringLiteral("Normalriss2")}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return "Kavento" + std::to_string(static_cast<int>(info.param.program));
                         });

} // namespace
} // namespace kavento
