// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/TitlePicture.h"

#include "solid/Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kavento::drawing {
namespace {

// Paints a title picture in memory: a shaded background, then a row of solid bodies in oblique
// view with their visible edges drawn on top. The layout is worked out in designed pixels and
// converted to the picture's pixels only when something is drawn, so one set of numbers serves
// every scale. Facets go through the canvas's depth buffer, which sorts out what covers what.
// Background and lines bypass that buffer, so the order must stay background, facets, lines. The
// finished image is moved out at the end.
struct Rgb {
    double r, g, b;
};

// Does not limit t: outside 0 to 1 the result runs past the two colours, so callers clamp it
// first.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Body colours lie far in hue from the band behind them, so that each body stands out.
struct Theme {
    Rgb light, deep;
    std::array<Rgb, 3> bodies;
};

Theme themeOf(int program) {
    switch (program) {
    case 1:
        return {{236, 244, 252}, {120, 165, 215}, {{{230, 145, 50}, {200, 70, 80}, {90, 170, 110}}}};
    case 2:
        return {{238, 248, 236}, {130, 190, 120}, {{{200, 80, 80}, {70, 110, 190}, {225, 170, 50}}}};
    case 3:
        return {{252, 244, 232}, {225, 170, 100}, {{{70, 110, 190}, {50, 145, 130}, {150, 80, 165}}}};
    case 4:
        return {{244, 238, 250}, {165, 135, 205}, {{{230, 165, 40}, {50, 150, 150}, {215, 95, 70}}}};
    default:
        throw std::invalid_argument("program must be 1 to 4");
    }
}

// Colour picture with a depth buffer; depth grows away from the viewer.
class Canvas {
public:
    // Depth starts at infinity, so the first facet to reach a pixel always wins over the
    // background, which leaves no depth behind.
    Canvas(int width, int height, int lineWidth)
        : image_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)},
          depth_(std::size_t(width) * height, std::numeric_limits<double>::infinity()),
          lineWidth_(lineWidth) {}

    void set(int x, int y, const Rgb& c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) {
            return;
        }
        // Widened to size_t before multiplying, so that the offset of a large picture does not
        // overflow int.
        auto* p = &image_.pixels[(std::size_t(y) * image_.width + x) * 3];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 255.0));
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 255.0));
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 255.0));
    }

    // Fills a triangle (screen x, y, depth per corner), sampled at pixel centres.
    void triangle(const std::array<std::array<double, 3>, 3>& c, const Rgb& colour) {
        // Twice the signed area. Its sign follows the winding, and dividing the weights by it
        // makes them positive inside for either winding. A facet seen edge-on has almost no area
        // and is dropped before that division.
        const double area =
            (c[1][0] - c[0][0]) * (c[2][1] - c[0][1]) - (c[2][0] - c[0][0]) * (c[1][1] - c[0][1]);
        if (std::abs(area) < 1e-9) {
            return;
        }
        const int x0 = std::max(0, int(std::floor(std::min({c[0][0], c[1][0], c[2][0]}))));
        const int x1 = std::min(image_.width - 1, int(std::ceil(std::max({c[0][0], c[1][0], c[2][0]}))));
        const int y0 = std::max(0, int(std::floor(std::min({c[0][1], c[1][1], c[2][1]}))));
        const int y1 = std::min(image_.height - 1, int(std::ceil(std::max({c[0][1], c[1][1], c[2][1]}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = x, py = y;
                // Weights of the corners at this pixel, summing to 1. For corners (0,0), (4,0),
                // (0,4) the area is 16, and pixel (1,1) gets 0.5, 0.25 and 0.25.
                const double w0 = ((c[1][0] - px) * (c[2][1] - py) - (c[2][0] - px) * (c[1][1] - py)) / area;
                const double w1 = ((c[2][0] - px) * (c[0][1] - py) - (c[0][0] - px) * (c[2][1] - py)) / area;
                const double w2 = 1 - w0 - w1;
                // The small tolerance lets both triangles claim a pixel on their shared edge, so
                // rounding leaves no gap between them.
                if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) {
                    continue;
                }
                const double d = w0 * c[0][2] + w1 * c[1][2] + w2 * c[2][2];
                double& stored = depth_[std::size_t(y) * image_.width + x];
                // At equal depth the facet drawn first keeps the pixel.
                if (d < stored) {
                    stored = d;
                    set(x, y, colour);
                }
            }
        }
    }

    void line(double ax, double ay, double bx, double by, const Rgb& colour) {
        // Adding 1 keeps steps above zero, so a line of no length still divides safely and paints
        // its point.
        const int steps = int(std::max(std::abs(bx - ax), std::abs(by - ay))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const int x = int(std::floor(ax + (bx - ax) * t + 0.5));
            const int y = int(std::floor(ay + (by - ay) * t + 0.5));
            for (int w = 0; w < lineWidth_; ++w) {
                set(x + w, y, colour); // two designed pixels wide
            }
        }
    }

    // Call last: the pixels leave the canvas, and drawing afterwards would write into an emptied
    // buffer.
    jpeg::RgbImage take() { return std::move(image_); }

private:
    jpeg::RgbImage image_;
    std::vector<double> depth_;
    int lineWidth_;
};

} // namespace

jpeg::RgbImage titlePicture(int program, const Catalogue& catalogue, const std::vector<int>& bodies,
                            double scale) {
    const Theme theme = themeOf(program);
    // The small subtraction keeps a product that rounding pushed just above a whole number from
    // gaining an extra pixel.
    const int width = static_cast<int>(std::ceil(kTitleWidth * scale - 1e-9));
    const int height = static_cast<int>(std::ceil(kTitleHeight * scale - 1e-9));
    Canvas canvas(width, height, static_cast<int>(std::lround(2 * scale)));
    // Light behind the title (rows 32 to 97) and the bottom lines (from row 497), deeper between.
    for (int y = 0; y < height; ++y) {
        // designed coordinates of the pixel; at the designed size the pixel itself
        const double dy = scale == 1.0 ? y : (y + 0.5) / scale - 0.5;
        // Rises from 0 at row 110 to 1 at row 230, stays there to row 360 and falls back to 0 at
        // row 480.
        const double t = std::clamp(std::min((dy - 110.0) / 120.0, (480.0 - dy) / 120.0), 0.0, 1.0);
        for (int x = 0; x < width; ++x) {
            const double dx = scale == 1.0 ? x : (x + 0.5) / scale - 0.5;
            // Varies the strength between 0.60 and 0.90 across the picture, shifted by program, so
            // the full deep colour is never reached.
            const double sweep = 0.15 * std::sin((dx + 37.0 * program) / 140.0);
            canvas.set(x, y, mix(theme.light, theme.deep, std::clamp(t * (0.75 + sweep), 0.0, 1.0)));
        }
    }
    // Must come before the layout, where a count of zero would give a negative width and scale.
    if (bodies.empty()) {
        return canvas.take();
    }
    // The bodies stand side by side on one ground row, between the title and the bottom lines.
    const double k = kDepthStep;
    // Every body gets a slot for the catalogue's whole space, its depth shortened by k, so all
    // share one scale.
    const double unitWidth = catalogue.width + k * catalogue.depth;
    const double unitHeight = catalogue.height + k * catalogue.depth;
    const double gap = 0.25;
    const double count = double(bodies.size());
    // designed pixels per model unit
    const double unit = std::min((kTitleWidth - 80.0) / (count * unitWidth + (count - 1) * gap * unitWidth),
                                 330.0 / unitHeight);
    const double left = (kTitleWidth - unit * (count * unitWidth + (count - 1) * gap * unitWidth)) / 2;
    const double ground = 455.0;
    // Light from the upper left front.
    const std::array<double, 3> light{-0.45, -0.55, 0.70};
    const double lightLength = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    const Rgb edge{25, 25, 35};

    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Model model(catalogue, catalogue.body(bodies[i]));
        // x of the body's anchor (x = y = z = 0); the depth axis leans left, so leave room for it.
        const double originX =
            left + unit * (double(i) * (1 + gap) * unitWidth + (kObliqueLean < 0 ? k * catalogue.depth : 0));
        // designed pixels to the picture's pixels
        const auto device = [scale](double v) { return scale == 1.0 ? v : (v + 0.5) * scale - 0.5; };
        // The Frontalriss at the title's own scale, anchored on the ground row.
        const ViewProjection oblique{Riss::Frontalriss, unit, originX, ground, catalogue.depth};
        // Reversed because the canvas expects depth to grow away from the viewer.
        const Vec3 away = [&] {
            const Vec3 t = oblique.towardsViewer();
            return Vec3{-t.x, -t.y, -t.z};
        }();
        auto screen = [&](const std::array<double, 3>& p) {
            const Vec3 model{p[0], p[1], p[2]};
            const Point2 pixel = oblique.toPixels(model);
            return std::array<double, 3>{device(pixel.x), device(pixel.y),
                                         dot(away, model)}; // further is deeper
        };
        const Rgb base = theme.bodies[i % theme.bodies.size()];
        for (const Facet& f : model.facets()) {
            // Facets turned from the light are held at 0, the darkest shade. A channel of 200 thus
            // ranges from 110 in shadow to about 219 in full light.
            const double lit =
                std::max(0.0, (f.normal[0] * light[0] + f.normal[1] * light[1] + f.normal[2] * light[2]) /
                                  lightLength);
            const Rgb colour = mix(mix(base, {0, 0, 0}, 0.45), mix(base, {255, 255, 255}, 0.35), lit);
            canvas.triangle({screen(f.corners[0]), screen(f.corners[1]), screen(f.corners[2])}, colour);
        }
        // Drawn after the body's facets, since lines ignore depth and facets would paint over
        // them. The oblique lines have y up, hence the subtraction from the ground row.
        for (const Piece& p : model.obliqueLines().pieces) {
            if (p.kind == LineKind::Visible) {
                canvas.line(device(originX + unit * p.a.x), device(ground - unit * p.a.y),
                            device(originX + unit * p.b.x), device(ground - unit * p.b.y), edge);
            }
        }
        for (const Polyline& c : model.obliqueLines().curves) {
            // Starting at 1 joins each point to the one before, so a curve of fewer than two
            // points draws nothing.
            for (std::size_t j = 1; c.kind == LineKind::Visible && j < c.points.size(); ++j) {
                canvas.line(device(originX + unit * c.points[j - 1].x),
                            device(ground - unit * c.points[j - 1].y), device(originX + unit * c.points[j].x),
                            device(ground - unit * c.points[j].y), edge);
            }
        }
    }
    return canvas.take();
}

} // namespace kavento::drawing
