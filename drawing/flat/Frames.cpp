// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Frames.h"

#include "flat/ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kavento::drawing {

namespace {

void line(LineDrawing& lines, double x0, double y0, double x1, double y1) {
    lines.pieces.push_back({{x0, y0}, {x1, y1}, LineKind::Visible});
}

// The frame's lines over its empty picture, at the scale.
Bitmap drawn(int width, int height, const LineDrawing& lines, double scale) {
    Bitmap b(scaledLength(width, scale), scaledLength(height, scale));
    rasterise(lines, b, scale);
    return b;
}

LineDrawing border(int width, int height) {
    LineDrawing lines;
    line(lines, 0, 0, width - 1, 0);
    line(lines, 0, height - 1, width - 1, height - 1);
    line(lines, 0, 0, 0, height - 1);
    line(lines, width - 1, 0, width - 1, height - 1);
    return lines;
}

using Colour = std::array<std::uint8_t, 3>;

void put(RgbaImage& image, int x, int y, const Colour& c) {
    auto* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
    p[3] = 255;
}

// The arrowhead of the designed glyph as a shape in designed pixels (x, y continuous, pixel
// edges on whole numbers), sampled at the centres of the device pixels: tip at column 4 between
// rows 7 and 9, base at the right edge of column 11 from row 3 to row 13.
RgbaImage scaledArrowGlyph(ArrowDirection direction, bool greyed, double scale) {
    const int size = scaledLength(16, scale);
    RgbaImage image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
    const auto insideLeft = [](double x, double y) {
        const double fromCentre = std::max(0.0, std::abs(y - 8) - 0.5);
        return y >= 3 && y < 13 && x < 12 && x >= 4 + 7 * fromCentre / 4;
    };
    const auto inside = [&](int dx, int dy, double shift) {
        double x = (dx + 0.5) / scale - shift;
        const double y = (dy + 0.5) / scale - shift;
        if (direction == ArrowDirection::Right) {
            x = 16 - x;
        }
        return insideLeft(x, y);
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (inside(x, y, 0)) {
                put(image, x, y, greyed ? Colour{128, 128, 128} : Colour{0, 0, 255});
            } else if (greyed && inside(x, y, 1)) {
                // the white emboss below right, one designed pixel away
                put(image, x, y, Colour{255, 255, 255});
            }
        }
    }
    return image;
}

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

} // namespace

RgbaImage checkGlyph(double scale) {
    const int size = scaledLength(16, scale);
    RgbaImage image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
    // The strokes' middle lines in designed pixels (edges on whole numbers): down from the left,
    // then up to the upper right.
    constexpr double kLeftX = 2.0, kLeftY = 8.5, kFootX = 6.0, kFootY = 12.5, kTipX = 14.0, kTipY = 3.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / scale;
            const double dy = (y + 0.5) / scale;
            if (std::min(distanceToSegment(dx, dy, kLeftX, kLeftY, kFootX, kFootY),
                         distanceToSegment(dx, dy, kFootX, kFootY, kTipX, kTipY)) <= 1.3) {
                put(image, x, y, Colour{0, 128, 0});
            }
        }
    }
    return image;
}

Bitmap borderFrame(int width, int height, bool withBorder, double scale) {
    return drawn(width, height, withBorder ? border(width, height) : LineDrawing{}, scale);
}

Bitmap plainFrame(double scale) {
    return borderFrame(230, 230, true, scale);
}

Bitmap twoViewFrame(double scale) {
    constexpr int kSize = kCompositeFrameSize;
    LineDrawing lines = border(kSize, kSize);
    line(lines, 10, kTwoViewAxisRow, kSize - 11, kTwoViewAxisRow);
    return drawn(kSize, kSize, lines, scale);
}

Bitmap threeViewFrame(double scale) {
    constexpr int kSize = kCompositeFrameSize;
    LineDrawing lines = border(kSize, kSize);
    line(lines, 6, kThreeViewAxisRow, kSize - 7, kThreeViewAxisRow);
    line(lines, kThreeViewAxisColumn, 6, kThreeViewAxisColumn, kSize - 7);
    return drawn(kSize, kSize, lines, scale);
}

Bitmap pictureFrame(FrameKind frame, int width, int height, double scale) {
    if (frame == FrameKind::TwoView || frame == FrameKind::ThreeView) {
        if (width != kCompositeFrameSize || height != kCompositeFrameSize) {
            const std::string size = std::to_string(kCompositeFrameSize);
            throw std::invalid_argument("die Rahmen mit Achsen gibt es nur in " + size + " x " + size);
        }
        return frame == FrameKind::TwoView ? twoViewFrame(scale) : threeViewFrame(scale);
    }
    return borderFrame(width, height, frame == FrameKind::Plain, scale);
}

RgbaImage arrowGlyph(ArrowDirection direction, bool greyed, double scale) {
    if (scale != 1.0) {
        return scaledArrowGlyph(direction, greyed, scale);
    }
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
