// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kavento::drawing {

int Bitmap::blackCount() const {
    return static_cast<int>(std::count(black_.begin(), black_.end(), 1));
}

void Bitmap::border() {
    horizontal(0, 0, width_ - 1);
    horizontal(height_ - 1, 0, width_ - 1);
    vertical(0, 0, height_ - 1);
    vertical(width_ - 1, 0, height_ - 1);
}

void Bitmap::horizontal(int row, int fromColumn, int toColumn) {
    for (int x = fromColumn; x <= toColumn; ++x) {
        setBlack(x, row);
    }
}

void Bitmap::vertical(int column, int fromRow, int toRow) {
    for (int y = fromRow; y <= toRow; ++y) {
        setBlack(column, y);
    }
}

void Bitmap::overlay(const Bitmap& other, int x, int y) {
    for (int oy = 0; oy < other.height(); ++oy) {
        for (int ox = 0; ox < other.width(); ++ox) {
            if (other.black(ox, oy)) {
                setBlack(x + ox, y + oy);
            }
        }
    }
}

int pixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5));
}

namespace {

// Bresenham from a to b; `dashed` leaves gaps counted in steps from a.
void line(Bitmap& target, int x0, int y0, int x1, int y1, bool dashed, int& step) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (!dashed || step % (kDashOn + kDashOff) < kDashOn) {
            if (!target.contains(x0, y0)) {
                throw std::out_of_range("Linie ragt über den Bildrand");
            }
            target.setBlack(x0, y0);
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        ++step;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

} // namespace

void rasterise(const LineDrawing& drawing, Bitmap& target) {
    for (const Piece& p : drawing.pieces) {
        int step = 0;
        line(target, pixel(p.a.x), pixel(p.a.y), pixel(p.b.x), pixel(p.b.y), p.kind == LineKind::Hidden,
             step);
    }
    for (const Polyline& c : drawing.curves) {
        int step = 0;
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            const int x0 = pixel(c.points[i - 1].x);
            const int y0 = pixel(c.points[i - 1].y);
            const int x1 = pixel(c.points[i].x);
            const int y1 = pixel(c.points[i].y);
            if (x0 == x1 && y0 == y1) {
                continue;
            }
            // The shared end pixel keeps its count, so the pattern runs on evenly.
            line(target, x0, y0, x1, y1, c.kind == LineKind::Hidden, step);
        }
    }
}

} // namespace kavento::drawing
