// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing of one bit per pixel reaches the screen as exactly the pixels Qt's own conversion
// gives, whatever its width (the last byte of a row only partly used) and colour table.
#include "Drawing.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kavento {
namespace {

struct Case {
    int width;
    QRgb zero;
    QRgb one;
};

class DrawingPixels : public ::testing::TestWithParam<Case> {};

TEST_P(DrawingPixels, PaintsWhatQtsConversionGives) {
    const Case c = GetParam();
    QImage mono(c.width, 5, QImage::Format_Mono);
    mono.setColorTable({c.zero, c.one});
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = 0; x < mono.width(); ++x) {
            mono.setPixel(x, y, (x * 7 + y * 3) % 5 < 2 ? 1 : 0); // no whole byte alike
        }
    }
    QImage painted(mono.size() + QSize(2, 2), QImage::Format_RGB32);
    painted.fill(Qt::red);
    {
        QPainter painter(&painted);
        Drawing(mono).paint(painter, QPoint(1, 1));
    }
    const QImage expected = mono.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const bool inside = x >= 1 && y >= 1 && x <= mono.width() && y <= mono.height();
            const QRgb want = inside ? expected.pixel(x - 1, y - 1) : QColor(Qt::red).rgb();
            ASSERT_EQ(painted.pixel(x, y), want) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DrawingPixels,
                         ::testing::Values(Case{1, 0xffffffff, 0xff000000}, Case{7, 0xffffffff, 0xff000000},
                                           Case{8, 0xffffffff, 0xff000000}, Case{13, 0xffffffff, 0xff000000},
                                           Case{64, 0xffffffff, 0xff000000}, Case{21, 0xff000000, 0xffffffff},
                                           Case{19, 0xff102030, 0xfff0e0d0}));

} // namespace
} // namespace kavento
