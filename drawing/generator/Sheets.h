// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flat/Bitmap.h"
#include "flat/Frames.h"

#include <QImage>
#include <QString>

#include <vector>

namespace kavento::assets {

// A 1-bit picture with the palette black (0), white (1).
[[nodiscard]] QImage toQImage(const drawing::Bitmap& bitmap);
// A glyph on the button face colour (BMP holds no transparency).
[[nodiscard]] QImage toQImage(const drawing::RgbaImage& image);
// The same with its transparency kept (for PNG).
[[nodiscard]] QImage withAlpha(const drawing::RgbaImage& image);
constexpr QRgb kGlyphBackground = 0xffefefef;

struct SheetPicture {
    QString label;
    QImage image;
};

// Pictures side by side, a group per row entry, each labelled with its name, for review.
// Needs a QGuiApplication for the text.
struct SheetGroup {
    QString title;
    std::vector<SheetPicture> pictures;
};
[[nodiscard]] QImage contactSheet(const QString& title, const std::vector<SheetGroup>& groups,
                                  int groupsPerRow);

} // namespace kavento::assets
