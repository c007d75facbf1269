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

int scaledLength(int length, double scale) {
    return static_cast<int>(std::ceil(length * scale - 1e-9));
}

int pixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5));
}

namespace {

// How a line is drawn: solid or dashed, the dash pattern in steps, and whether a pixel off the
// picture ends the line at the edge instead of being an error.
struct Pen {
    bool dashed = false;
    double period = kDashOn + kDashOff;
    double on = kDashOn;
    bool endAtEdge = false;
};

// Bresenham from a to b; a dashed pen leaves gaps counted in steps from a.
void line(Bitmap& target, int x0, int y0, int x1, int y1, const Pen& pen, double& step) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (!pen.dashed || std::fmod(step, pen.period) < pen.on) {
            if (pen.endAtEdge) {
                target.setBlack(std::clamp(x0, 0, target.width() - 1),
                                std::clamp(y0, 0, target.height() - 1));
            } else if (!target.contains(x0, y0)) {
                throw std::out_of_range("Linie ragt über den Bildrand");
            } else {
                target.setBlack(x0, y0);
            }
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        step += 1;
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

// Draws the designed line a-b (designed pixel coordinates, centres on whole numbers) into a
// picture `scale` times the size. The ends move out by half the growth of a pixel, so that a
// line covers every device pixel its designed pixels cover; a line two pixels wide is two
// Bresenham lines half a pixel either side of the middle, across the line's main direction.
// `step` counts device pixels along the line for the dash pattern, which is `scale` times as long.
void scaledLine(Bitmap& target, Point2 a, Point2 b, double scale, bool dashed, double& step) {
    const auto device = [scale](Point2 p) {
        return Point2{(p.x + 0.5) * scale - 0.5, (p.y + 0.5) * scale - 0.5};
    };
    a = device(a);
    b = device(b);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const double main = std::max(std::abs(dx), std::abs(dy));
    const double grow = (scale - 1) / 2;
    // A point grows along x (a line of no length is drawn as one across x).
    const Point2 out = main > 0 ? Point2{dx / main * grow, dy / main * grow} : Point2{grow, 0};
    a = {a.x - out.x, a.y - out.y};
    b = {b.x + out.x, b.y + out.y};
    const int width = scale >= 2 ? 2 : 1;
    // A line that fits the designed picture may reach half a device pixel past the edge of a
    // scaled one (an end on the designed pixel's outer half): it ends at the edge. Lines leaving
    // the designed picture are refused there.
    const Pen pen{dashed, (kDashOn + kDashOff) * scale, kDashOn * scale, true};
    double lastStep = step;
    for (int k = 0; k < width; ++k) {
        const double across = k - (width - 1) / 2.0;
        const Point2 shift = alongX ? Point2{0, across} : Point2{across, 0};
        double s = step;
        line(target, pixel(a.x + shift.x), pixel(a.y + shift.y), pixel(b.x + shift.x), pixel(b.y + shift.y),
             pen, s);
        lastStep = s;
    }
    step = lastStep;
}

} // namespace

void rasterise(const LineDrawing& drawing, Bitmap& target, double scale) {
    if (scale == 1.0) {
        rasterise(drawing, target);
        return;
    }
    for (const Piece& p : drawing.pieces) {
        double step = 0;
        scaledLine(target, p.a, p.b, scale, p.kind == LineKind::Hidden, step);
    }
    for (const Polyline& c : drawing.curves) {
        double step = 0;
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            scaledLine(target, c.points[i - 1], c.points[i], scale, c.kind == LineKind::Hidden, step);
        }
    }
}

void rasterise(const LineDrawing& drawing, Bitmap& target) {
    for (const Piece& p : drawing.pieces) {
        double step = 0;
        line(target, pixel(p.a.x), pixel(p.a.y), pixel(p.b.x), pixel(p.b.y), Pen{p.kind == LineKind::Hidden},
             step);
    }
    for (const Polyline& c : drawing.curves) {
        double step = 0;
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            const int x0 = pixel(c.points[i - 1].x);
            const int y0 = pixel(c.points[i - 1].y);
            const int x1 = pixel(c.points[i].x);
            const int y1 = pixel(c.points[i].y);
            if (x0 == x1 && y0 == y1) {
                continue;
            }
            // The shared end pixel keeps its count, so the pattern runs on evenly.
            line(target, x0, y0, x1, y1, Pen{c.kind == LineKind::Hidden}, step);
        }
    }
}

} // namespace kavento::drawing
