#include "title/TitlePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace kavento::drawing {
namespace {

struct Rgb {
    double r, g, b;
};

struct Point {
    double x, y;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    Canvas() : image_{kTitleWidth, kTitleHeight, std::vector<std::uint8_t>(kTitleWidth * kTitleHeight * 3)} {}

    void set(int x, int y, const Rgb& c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) {
            return;
        }
        auto* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 3];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 255.0));
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 255.0));
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 255.0));
    }

    // Scan-line fill of a convex polygon, sampled at pixel centres.
    void fillConvex(const std::vector<Point>& polygon, const Rgb& colour) {
        double top = 1e9, bottom = -1e9;
        for (const Point& p : polygon) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
            const double sy = y + 0.5;
            double left = 1e9, right = -1e9;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const Point& a = polygon[i];
                const Point& b = polygon[(i + 1) % polygon.size()];
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            for (int x = static_cast<int>(std::ceil(left - 0.5)); x + 0.5 <= right; ++x) {
                set(x, y, colour);
            }
        }
    }

    void line(Point a, Point b, const Rgb& colour) {
        const int steps = static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            set(static_cast<int>(std::floor(a.x + (b.x - a.x) * t)),
                static_cast<int>(std::floor(a.y + (b.y - a.y) * t)), colour);
        }
    }

    void outline(const std::vector<Point>& polygon, const Rgb& colour) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            line(polygon[i], polygon[(i + 1) % polygon.size()], colour);
        }
    }

    jpeg::RgbImage take() { return std::move(image_); }

private:
    jpeg::RgbImage image_;
};

// Oblique frontal view: x right, z up, depth y drawn up and to the right at 45 degrees, halved.
Point oblique(double x, double y, double z, Point origin) {
    const double k = 0.5 * std::sqrt(0.5);
    return {origin.x + x + k * y, origin.y - z - k * y};
}

struct Block {
    double x, width, depth, height;
};

void drawBlock(Canvas& canvas, const Block& block, Point ground, const Rgb& base) {
    const auto P = [&](double x, double y, double z) { return oblique(block.x + x, y, z, ground); };
    const double w = block.width, d = block.depth, h = block.height;
    const std::vector<Point> front{P(0, 0, 0), P(w, 0, 0), P(w, 0, h), P(0, 0, h)};
    const std::vector<Point> top{P(0, 0, h), P(w, 0, h), P(w, d, h), P(0, d, h)};
    const std::vector<Point> side{P(w, 0, 0), P(w, d, 0), P(w, d, h), P(w, 0, h)};
    const Rgb edge{30, 30, 40};
    canvas.fillConvex(side, mix(base, {0, 0, 0}, 0.35));
    canvas.fillConvex(top, mix(base, {255, 255, 255}, 0.45));
    canvas.fillConvex(front, base);
    canvas.outline(side, edge);
    canvas.outline(top, edge);
    canvas.outline(front, edge);
}

struct Theme {
    Rgb light, deep;
    std::array<Rgb, 3> bodies;
};

Theme themeOf(int program) {
    switch (program) {
    case 1:
        return {{236, 244, 252}, {120, 165, 215}, {{{70, 120, 200}, {230, 160, 60}, {90, 170, 120}}}};
    case 2:
        return {{238, 248, 236}, {130, 190, 120}, {{{60, 140, 90}, {200, 90, 80}, {220, 190, 70}}}};
    case 3:
        return {{252, 244, 232}, {225, 170, 100}, {{{200, 110, 50}, {80, 120, 190}, {150, 90, 160}}}};
    case 4:
        return {{244, 238, 250}, {165, 135, 205}, {{{120, 80, 170}, {60, 150, 160}, {220, 120, 90}}}};
    default:
        throw std::invalid_argument("program must be 1 to 4");
    }
}

} // namespace

jpeg::RgbImage titlePicture(int program) {
    const Theme theme = themeOf(program);
    Canvas canvas;
    // Light behind the title (rows 32 to 97) and the bottom lines (from row 497), deeper between.
    for (int y = 0; y < kTitleHeight; ++y) {
        const double t = std::clamp(std::min((y - 110.0) / 120.0, (480.0 - y) / 120.0), 0.0, 1.0);
        for (int x = 0; x < kTitleWidth; ++x) {
            const double sweep = 0.15 * std::sin((x + 37.0 * program) / 140.0);
            canvas.set(x, y, mix(theme.light, theme.deep, std::clamp(t * (0.75 + sweep), 0.0, 1.0)));
        }
    }
    // Each program stands its own row of blocks on a common ground line.
    const Point ground{110.0 + 12 * program, 440.0};
    const std::array<std::array<Block, 4>, 4> layouts{{
        {{{0, 120, 90, 150}, {150, 90, 120, 90}, {270, 150, 70, 200}, {450, 100, 100, 120}}},
        {{{0, 100, 100, 100}, {130, 140, 60, 180}, {300, 90, 140, 110}, {430, 120, 80, 160}}},
        {{{0, 80, 140, 200}, {110, 160, 80, 100}, {300, 110, 110, 170}, {440, 90, 60, 90}}},
        {{{0, 150, 70, 120}, {180, 90, 130, 190}, {300, 130, 90, 90}, {460, 80, 110, 170}}},
    }};
    int colour = 0;
    for (const Block& block : layouts[program - 1]) {
        drawBlock(canvas, block, ground, theme.bodies[colour++ % theme.bodies.size()]);
    }
    return canvas.take();
}

} // namespace kavento::drawing
