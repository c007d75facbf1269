// SPDX-License-Identifier: GPL-3.0-or-later
#include "Icons.h"

#include <QRect>

#include <algorithm>
#include <stdexcept>

namespace kavento::assets {

QImage programIcon(const jpeg::RgbImage& withBody, const jpeg::RgbImage& background, int size) {
    if (withBody.width != background.width || withBody.height != background.height) {
        throw std::invalid_argument("icon: picture and background differ in size");
    }
    const int width = withBody.width;
    const int height = withBody.height;
    QImage cut(width, height, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    // Whatever the body changed of the background is the body; the rest stays transparent.
    QRect box;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * width + x) * 3;
            const auto* p = &withBody.pixels[at];
            if (!std::equal(p, p + 3, &background.pixels[at])) {
                line[x] = qRgb(p[0], p[1], p[2]);
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.isEmpty()) {
        throw std::runtime_error("icon: the title picture shows no body");
    }
    // A square around the body with a margin of a sixteenth on each side, a pixel at the smallest
    // size, so that the body never touches the edge.
    const int side = std::max(box.width(), box.height()) * 9 / 8;
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QPoint offset((side - box.width()) / 2 - box.left(), (side - box.height()) / 2 - box.top());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(cut.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(square.scanLine(y + offset.y()));
        std::copy(from + box.left(), from + box.right() + 1, to + box.left() + offset.x());
    }
    // Area averaging keeps the shaded faces apart even at 16 pixels.
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace kavento::assets
