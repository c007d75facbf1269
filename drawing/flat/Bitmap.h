// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flat/LineDrawing.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kavento::drawing {

// A black-on-white picture of one bit per pixel, held one byte per pixel for simplicity.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : width_(width), height_(height), black_(std::size_t(width) * height, 0) {
        if (width <= 0 || height <= 0) {
            throw std::invalid_argument("Bildgröße muss positiv sein");
        }
    }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] bool black(int x, int y) const { return black_.at(index(x, y)) != 0; }
    void setBlack(int x, int y) { black_.at(index(x, y)) = 1; }
    [[nodiscard]] int blackCount() const;

    // A black frame one pixel wide along the picture's edge.
    void border();
    void horizontal(int row, int fromColumn, int toColumn);
    void vertical(int column, int fromRow, int toRow);
    // Copies `other` with its top-left corner at (x, y); black pixels only.
    void overlay(const Bitmap& other, int x, int y);

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    [[nodiscard]] std::size_t index(int x, int y) const {
        if (!contains(x, y)) {
            throw std::out_of_range("Pixel außerhalb des Bildes");
        }
        return std::size_t(y) * width_ + x;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> black_;
};

// Dash pattern of hidden lines, in pixels along the line's main direction.
constexpr int kDashOn = 4;
constexpr int kDashOff = 3;

// The screen scales every picture is also drawn for (125, 150 and 200 %), beside its designed
// size. Lines are one device pixel wide below 2 and two at 2; dashes grow with the drawing.
constexpr std::array<double, 3> kScales{1.25, 1.5, 2.0};

// A picture's length in device pixels at `scale`: enough to cover its logical length.
[[nodiscard]] int scaledLength(int length, double scale);

// A picture at its designed size and at every scale of kScales.
struct Renditions {
    Bitmap designed;
    std::array<Bitmap, kScales.size()> scaled;
    friend bool operator==(const Renditions&, const Renditions&) = default;
};

// The pixel a point falls on (halves go towards +infinity, the same everywhere).
[[nodiscard]] int pixel(double coordinate);

// Draws a canonical drawing 1 pixel wide: visible lines solid, hidden lines dashed, every dash
// pattern counted from its piece's canonical start. A pixel outside the picture is an error,
// never clipped silently.
void rasterise(const LineDrawing& drawing, Bitmap& target);
// The same drawing, given in designed pixels, drawn into a picture `scale` times the size: each
// designed pixel covers `scale` device pixels, lines keep their ends and are as wide as the
// scale allows in whole pixels (1 below 2, 2 at 2), dashes are `scale` times as long. At scale 1
// it is exactly the designed picture. Only the designed picture refuses a line leaving it; a
// scaled one ends such a line at its edge (it may reach half a device pixel past it).
void rasterise(const LineDrawing& drawing, Bitmap& target, double scale);

} // namespace kavento::drawing
