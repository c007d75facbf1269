// SPDX-License-Identifier: GPL-3.0-or-later
#include "flat/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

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
    // A dashed line leaves this many steps before its end blank (a gap before a solid line), and
    // draws no dash that would run into them.
    double quietEnd = 0;
};

// Bresenham from a to b; a dashed pen leaves gaps counted in steps from a.
void line(Bitmap& target, int x0, int y0, int x1, int y1, const Pen& pen, double& step) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    const int steps = std::max(dx, -dy);
    for (int i = 0;; ++i) {
        // Before a blank end only whole dashes: a dash that would run into it is left out.
        const double phase = std::fmod(step, pen.period);
        const bool quiet = pen.dashed && pen.quietEnd > 0 && i - phase + pen.on - 1 > steps - pen.quietEnd;
        if (!quiet && (!pen.dashed || phase < pen.on)) {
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

// Where a solid line runs on as a dashed one, the dashes begin with a gap: at the shared end the
// solid line's last pixel is followed by a gap of kDashOff pixels, so the solid part does not
// look longer by a dash. Only where the hidden piece still shows a whole dash.
struct DashPlan {
    Point2 a; // the piece, from the end where a solid line runs on, if any
    Point2 b;
    bool gapFirst = false;
    bool gapLast = false;
};

bool runsOnFrom(const Point2& end, const Point2& other, const LineDrawing& drawing) {
    const double hx = other.x - end.x;
    const double hy = other.y - end.y;
    const double hl = std::hypot(hx, hy);
    for (const Piece& v : drawing.pieces) {
        if (v.kind != LineKind::Visible) {
            continue;
        }
        for (const auto& [near, far] : {std::pair{v.a, v.b}, std::pair{v.b, v.a}}) {
            const double vx = far.x - near.x;
            const double vy = far.y - near.y;
            const double vl = std::hypot(vx, vy);
            if (std::hypot(near.x - end.x, near.y - end.y) > 0.5 || vl < 1e-9 || hl < 1e-9) {
                continue;
            }
            // The solid piece leaves the shared end the other way along the same line.
            if (std::abs(hx * vy - hy * vx) / (hl * vl) < 0.01 && hx * vx + hy * vy < 0) {
                return true;
            }
        }
    }
    return false;
}

DashPlan dashPlan(const Piece& p, const LineDrawing& drawing) {
    DashPlan plan{p.a, p.b, false, false};
    if (p.kind != LineKind::Hidden) {
        return plan;
    }
    bool atA = runsOnFrom(p.a, p.b, drawing);
    bool atB = runsOnFrom(p.b, p.a, drawing);
    const int steps = std::max(std::abs(pixel(p.b.x) - pixel(p.a.x)), std::abs(pixel(p.b.y) - pixel(p.a.y)));
    const int gap = kDashOff + 1; // the shared pixel and the gap after it
    if (atA && atB && steps < 2 * gap + kDashOn) {
        atB = false;
    }
    if ((atA || atB) && steps < gap + kDashOn) {
        return plan;
    }
    if (!atA && atB) {
        std::swap(plan.a, plan.b);
        std::swap(atA, atB);
    }
    plan.gapFirst = atA;
    plan.gapLast = atB;
    return plan;
}

// Draws the designed line a-b (designed pixel coordinates, centres on whole numbers) into a
// picture `scale` times the size. The ends move out by half the growth of a pixel, so that a
// line covers every device pixel its designed pixels cover; a line two pixels wide is two
// Bresenham lines half a pixel either side of the middle, across the line's main direction.
// `step` counts device pixels along the line for the dash pattern, which is `scale` times as long.
void scaledLine(Bitmap& target, Point2 a, Point2 b, double scale, bool dashed, double& step,
                bool gapLast = false) {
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
    const Pen pen{dashed, (kDashOn + kDashOff) * scale, kDashOn * scale, true,
                  gapLast ? (kDashOff + 1) * scale : 0};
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
        const DashPlan plan = dashPlan(p, drawing);
        // The designed pixel at the shared end ends a dash, the next kDashOff are a gap.
        double step = plan.gapFirst ? kDashOn * scale - scale : 0;
        scaledLine(target, plan.a, plan.b, scale, p.kind == LineKind::Hidden, step, plan.gapLast);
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
        const DashPlan plan = dashPlan(p, drawing);
        double step = plan.gapFirst ? kDashOn - 1 : 0;
        Pen pen{p.kind == LineKind::Hidden};
        pen.quietEnd = plan.gapLast ? kDashOff + 1 : 0;
        line(target, pixel(plan.a.x), pixel(plan.a.y), pixel(plan.b.x), pixel(plan.b.y), pen, step);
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
