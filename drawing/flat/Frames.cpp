// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Frames.h"

namespace kavento::drawing {

Bitmap plainFrame() {
    Bitmap b(230, 230);
    b.border();
    return b;
}

Bitmap twoViewFrame() {
    Bitmap b(290, 290);
    b.border();
    b.horizontal(143, 10, 279);
    return b;
}

Bitmap threeViewFrame() {
    Bitmap b(290, 290);
    b.border();
    b.horizontal(174, 6, 283);
    b.vertical(145, 6, 283);
    return b;
}

RgbaImage arrowGlyph(ArrowDirection direction, bool greyed) {
    constexpr int kSize = 16;
    using Colour = std::array<std::uint8_t, 3>;
    RgbaImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 0)};
    auto put = [&](int x, int y, const Colour& c) {
        auto* p = &image.pixels[(std::size_t(y) * kSize + x) * 4];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 255;
    };
    // The arrowhead pointing left: its tip spans rows 7 and 8 at column 4, its base is
    // column 11 from row 3 to row 12, each slanted side 7 columns over 4 rows.
    auto insideLeft = [](int x, int y) {
        const int fromCentre = y <= 7 ? 7 - y : y - 8; // 0 to 4
        return y >= 3 && y <= 12 && x <= 11 && x >= 4 + 7 * fromCentre / 4;
    };
    auto inside = [&](int x, int y) {
        return insideLeft(direction == ArrowDirection::Right ? kSize - 1 - x : x, y);
    };
    // Disabled buttons show the shape in grey with a white emboss below right, as usual.
    if (greyed) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (inside(x - 1, y - 1) && !inside(x, y)) {
                    put(x, y, Colour{255, 255, 255});
                }
            }
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (inside(x, y)) {
                put(x, y, greyed ? Colour{128, 128, 128} : Colour{0, 0, 255});
            }
        }
    }
    return image;
}

} // namespace kavento::drawing
