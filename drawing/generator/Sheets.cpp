// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sheets.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace kavento::assets {

QImage toQImage(const drawing::Bitmap& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_Mono);
    // A new QImage holds whatever memory held, and fill() sets only the bytes with pixels in them,
    // but the BMP writer copies whole scan lines: the padding is cleared so the files are the
    // same from run to run.
    std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.black(x, y)) {
                image.setPixel(x, y, 0);
            }
        }
    }
    return image;
}

QImage toQImage(const drawing::RgbaImage& source) {
    // BMP keeps no transparency: transparent pixels take the button face colour, which is also
    // the colour of the bottom-left pixel, the usual transparent key of button glyphs.
    QImage image(source.width, source.height, QImage::Format_RGB32);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const auto p = source.at(x, y);
            image.setPixel(x, y, p[3] == 0 ? kGlyphBackground : qRgb(p[0], p[1], p[2]));
        }
    }
    return image;
}

QImage withAlpha(const drawing::RgbaImage& source) {
    QImage image(source.width, source.height, QImage::Format_ARGB32);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const auto p = source.at(x, y);
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    }
    return image;
}

namespace {

// Glyph-sized pictures are enlarged four times (pixels stay square) so they can be judged.
QImage shown(const QImage& image) {
    if (image.width() >= 40) {
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(image.size() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

QImage contactSheet(const QString& title, const std::vector<SheetGroup>& source, int groupsPerRow) {
    std::vector<SheetGroup> groups = source;
    for (SheetGroup& g : groups) {
        for (SheetPicture& p : g.pictures) {
            if (p.image.width() < 40) {
                p.label += QStringLiteral(" (4x)");
            }
            p.image = shown(p.image);
        }
    }
    constexpr int kMargin = 12;
    constexpr int kLabel = 16;
    constexpr int kTitle = 28;
    // Cell size: the widest group and the tallest picture.
    int cellWidth = 0;
    int cellHeight = 0;
    for (const SheetGroup& g : groups) {
        int width = 0;
        for (const SheetPicture& p : g.pictures) {
            width += std::max(p.image.width(), 110) + kMargin;
            cellHeight = std::max(cellHeight, p.image.height());
        }
        cellWidth = std::max(cellWidth, width);
    }
    cellWidth += kMargin;
    cellHeight += 2 * kLabel + kMargin + 4;
    const int rows = (static_cast<int>(groups.size()) + groupsPerRow - 1) / groupsPerRow;
    const int columns = std::min(groupsPerRow, std::max(1, static_cast<int>(groups.size())));
    QImage sheet(kMargin + columns * cellWidth, kTitle + kMargin + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(qRgb(214, 220, 228));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(kMargin, 4, sheet.width(), kTitle), Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int left = kMargin + static_cast<int>(i) % groupsPerRow * cellWidth;
        const int top = kTitle + kMargin + static_cast<int>(i) / groupsPerRow * cellHeight;
        painter.setPen(Qt::black);
        painter.drawText(QRect(left, top, cellWidth, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                         groups[i].title);
        int x = left;
        for (const SheetPicture& p : groups[i].pictures) {
            painter.setPen(QColor(40, 40, 40));
            painter.drawText(QRect(x, top + kLabel, std::max(p.image.width(), 110), kLabel),
                             Qt::AlignLeft | Qt::AlignVCenter, p.label);
            const int y = top + 2 * kLabel + 2;
            // A coloured rim shows the picture's extent without touching its pixels.
            painter.setPen(QColor(220, 60, 60));
            painter.drawRect(x - 1, y - 1, p.image.width() + 1, p.image.height() + 1);
            painter.drawImage(x, y, p.image);
            x += std::max(p.image.width(), 110) + kMargin;
        }
    }
    return sheet;
}

} // namespace kavento::assets
