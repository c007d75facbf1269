// SPDX-License-Identifier: GPL-3.0-or-later
// The family searched, and why the search stays fast.
//
// Family. The block is the bounding box the task's pictures show (every view shows the extents
// it sees; the body stands on the ground against the back). On it up to two cuts, all on the
// task's grid (whole units where a unit is at least 5 pixels, else the coordinates the
// catalogue's bodies use):
//   - notch: a box touching the block's surface along at least two axes (a step along an edge,
//     a corner notch, a notch in the middle of an edge, a groove running over a whole face);
//   - ramp: a plane through two grid points of the cross-section's outline, extruded along one
//     axis over the whole block or a part of it that starts at one end (ramps, chamfers, roof
//     faces, a ramp over the left four units); either side of the plane is removed;
//   - corner cut: a plane through three grid points on the three edges of one corner.
// The family is the block, every single cut and every pair of cuts.
//
// Pruning before rendering. Each target picture is read as regions: its white pixels apart from
// its lines (dashes closed by a 5 x 5 dilation), the region touching the picture's edge being
// outside. Inside one region a view of a solid crosses the same faces in the same order at
// every point, for any line of the solid, visible or hidden, bounds a region. The family's
// solids are convex regions cut from a box, so the faces a ray through a point crosses follow
// from intervals on the ray, exactly and without Open CASCADE. A member whose crossings differ
// inside one region cannot draw the picture. Two more facts keep the pairs few: a cut only
// removes material, so a cut that empties a ray where the picture has material rules out every
// pair with it; and where one cut alone crosses differently in one region, the other cut must
// reach one of the points that differ. Only members that pass are built with Open CASCADE and
// rendered; their pictures are compared byte for byte.
#include "search/SecondSolutions.h"

#include "flat/Frames.h"
#include "solid/Model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace kavento::drawing::search {
namespace {

using Vec = std::array<double, 3>;
constexpr double kEps = 1e-7;
constexpr double kInf = std::numeric_limits<double>::infinity();

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec toVec(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// A half-space n . p <= c; `plane` identifies its boundary plane.
struct HalfSpace {
    Vec n;
    double c = 0;
    int plane = 0;
};

struct Ray {
    Vec o;
    Vec d;
};

// The part of a ray inside a convex region, with the planes it enters and leaves through.
struct Interval {
    double t0 = kInf;
    double t1 = -kInf;
    int in = -1;
    int out = -1;
    [[nodiscard]] bool empty() const { return !(t1 - t0 > kEps); }
};

Interval clip(const std::vector<HalfSpace>& region, const Ray& ray) {
    Interval r{-kInf, kInf, -1, -1};
    for (const HalfSpace& h : region) {
        const double nd = dot(h.n, ray.d);
        const double rhs = h.c - dot(h.n, ray.o);
        if (std::abs(nd) < 1e-12) {
            if (rhs < kEps) {
                return {};
            }
            continue;
        }
        const double t = rhs / nd;
        if (nd > 0) {
            if (t < r.t1) {
                r.t1 = t;
                r.out = h.plane;
            }
        } else if (t > r.t0) {
            r.t0 = t;
            r.in = h.plane;
        }
    }
    return r;
}

constexpr std::uint64_t kNoCrossing = 1469598103934665603ull;

void mixPlane(std::uint64_t& h, int plane) {
    h = (h ^ std::uint64_t(plane + 1)) * 1099511628211ull;
}

// The faces a ray crosses through the block minus the cuts, in order, as one number.
std::uint64_t crossings(const Interval& block, Interval* cuts, int count, int* first = nullptr) {
    std::uint64_t h = kNoCrossing;
    int seen = -1; // the first face crossed: the one seen there
    auto mix = [&](std::uint64_t& into, int plane) {
        if (seen < 0) {
            seen = plane;
        }
        mixPlane(into, plane);
    };
    struct Report {
        int* first;
        int& seen;
        ~Report() {
            if (first != nullptr) {
                *first = seen;
            }
        }
    } report{first, seen};
    if (block.empty()) {
        return h;
    }
    std::sort(cuts, cuts + count, [](const Interval& a, const Interval& b) { return a.t0 < b.t0; });
    double at = block.t0;
    int plane = block.in;
    for (int i = 0; i < count; ++i) {
        const Interval& c = cuts[i];
        if (c.empty() || c.t1 <= at + kEps) {
            continue;
        }
        if (c.t0 > at + kEps) {
            const double end = std::min(c.t0, block.t1);
            if (end > at + kEps) {
                mix(h, plane);
                mix(h, c.t0 < block.t1 ? c.in : block.out);
            }
        }
        if (c.t1 > at) {
            at = c.t1;
            plane = c.out;
        }
        if (at >= block.t1 - kEps) {
            return h;
        }
    }
    mix(h, plane);
    mix(h, block.out);
    return h;
}

// Planes by their equation, so that a cut face in a block face's plane is that face.
class Planes {
public:
    int id(Vec n, double c) {
        const double length = std::sqrt(dot(n, n));
        for (double& v : n) {
            v /= length;
        }
        c /= length;
        for (const double v : n) {
            if (std::abs(v) > 1e-9) {
                if (v < 0) {
                    for (double& w : n) {
                        w = -w;
                    }
                    c = -c;
                }
                break;
            }
        }
        const auto key = std::tuple{std::llround(n[0] * 1e6), std::llround(n[1] * 1e6),
                                    std::llround(n[2] * 1e6), std::llround(c * 1e4)};
        return ids_.emplace(key, int(ids_.size())).first->second;
    }
    HalfSpace halfSpace(const Vec& n, double c) { return {n, c, id(n, c)}; }

private:
    std::map<std::tuple<long long, long long, long long, long long>, int> ids_;
};

struct Box3 {
    Vec lo;
    Vec hi;
};

// A cut of the family: the region it removes and the catalogue step that removes it.
struct Cut {
    std::vector<HalfSpace> region;
    Box3 bounds;              // of the removed part of the block, for finding the points it reaches
    std::vector<Vec> corners; // of the removed part of the block
    Step step;
};

// Does the first cut remove all the second removes? Then the pair is the first cut alone.
bool holds(const Cut& outer, const Cut& inner) {
    // The removed part is the hull of its corners and its bounds their box, so a part inside
    // another lies inside the other's bounds. The margin is far above the plane test's tolerance
    // below: this check only spares that test for pairs it would refuse anyway.
    constexpr double kMargin = 1e-2;
    for (std::size_t a = 0; a < 3; ++a) {
        if (inner.bounds.lo[a] < outer.bounds.lo[a] - kMargin ||
            inner.bounds.hi[a] > outer.bounds.hi[a] + kMargin) {
            return false;
        }
    }
    return std::all_of(inner.corners.begin(), inner.corners.end(), [&](const Vec& p) {
        return std::all_of(outer.region.begin(), outer.region.end(),
                           [&](const HalfSpace& h) { return dot(h.n, p) <= h.c + 1e-6; });
    });
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::abs(v) < 1e-12 ? 0.0 : v);
    return text;
}

std::string stepText(const Step& step) {
    static const std::map<Primitive, const char*> names{
        {Primitive::Box, "box"},          {Primitive::PrismX, "prismx"}, {Primitive::PrismY, "prismy"},
        {Primitive::PrismZ, "prismz"},    {Primitive::Plane, "plane"},   {Primitive::Frustum, "frustum"},
        {Primitive::Cylinder, "cylinder"}};
    std::string text = step.operation == Operation::Solid ? "solid " : "cut ";
    text += names.at(step.primitive);
    for (const double v : step.numbers) {
        text += " " + number(v);
    }
    return text;
}

// --- Reading a target picture ---------------------------------------------------------------

Bitmap frameOf(FrameKind frame, int width, int height) {
    switch (frame) {
    case FrameKind::TwoView:
        return twoViewFrame();
    case FrameKind::ThreeView:
        return threeViewFrame();
    case FrameKind::Plain: {
        Bitmap b(width, height);
        b.border();
        return b;
    }
    case FrameKind::None:
        break;
    }
    return Bitmap(width, height);
}

// The line of sight through a pixel of a view, running away from the viewer.
Ray sightRay(const ViewProjection& view, double px, double py) {
    const Vec3 towards = view.towardsViewer();
    return {toVec(view.atPixel(px, py)), {-towards.x, -towards.y, -towards.z}};
}

struct Sample {
    Ray ray;
    int region = 0; // over all target pictures
    int seen = 0;   // the region of faces seen
    int layer = 0;
    int px = 0;
    int py = 0;
    Interval block;
    std::uint64_t blockCrossings = 0;
};

struct Region {
    bool outside = false;
};

struct LayerIndex {
    ViewProjection layer;
    int width = 0;
    int height = 0;
    static constexpr int kBucket = 8;
    std::vector<std::vector<int>> buckets; // samples by pixel bucket
    [[nodiscard]] int columns() const { return (width + kBucket - 1) / kBucket; }
};

// Extents of a picture's black pixels per view: the block the family stands on.
struct Extents {
    std::array<double, 3> lo{kInf, kInf, kInf};
    std::array<double, 3> hi{-kInf, -kInf, -kInf};
};

// --- The grid -------------------------------------------------------------------------------

std::vector<double> catalogueValues(const Catalogue& catalogue, int axis) {
    std::vector<double> values;
    auto add = [&](double v) { values.push_back(v); };
    auto addAll = [&](const std::vector<Body>& bodies) {
        for (const Body& body : bodies) {
            for (const Step& s : body.steps) {
                const std::vector<double>& n = s.numbers;
                switch (s.primitive) {
                case Primitive::Box:
                    add(n[std::size_t(axis)]);
                    add(n[std::size_t(axis)] + n[std::size_t(axis) + 3]);
                    break;
                case Primitive::PrismX:
                case Primitive::PrismY:
                case Primitive::PrismZ: {
                    const int along = s.primitive == Primitive::PrismX   ? 0
                                      : s.primitive == Primitive::PrismY ? 1
                                                                         : 2;
                    if (axis == along) {
                        add(n[0]);
                        add(n[1]);
                    } else {
                        const int first = along == 0 ? 1 : 0;
                        const std::size_t offset = axis == first ? 0 : 1;
                        for (std::size_t i = 2 + offset; i < n.size(); i += 2) {
                            add(n[i]);
                        }
                    }
                    break;
                }
                case Primitive::Frustum:
                    if (axis == 2) {
                        add(n[2]);
                        add(n[2] + n[5]);
                    } else {
                        add(n[std::size_t(axis)]);
                        add(n[std::size_t(axis)] + n[std::size_t(axis) + 3]);
                        add(n[std::size_t(axis) + 6]);
                        add(n[std::size_t(axis) + 6] + n[std::size_t(axis) + 8]);
                    }
                    break;
                case Primitive::Plane:
                    add(n[std::size_t(axis)]);
                    break;
                case Primitive::Cylinder:
                    break;
                }
            }
        }
    };
    addAll(catalogue.bodies);
    addAll(catalogue.decoys);
    return values;
}

// Grid values of one axis over the whole space.
std::vector<double> axisGrid(const Catalogue& catalogue, int axis) {
    const double extent = axis == 0 ? catalogue.width : axis == 1 ? catalogue.depth : catalogue.height;
    std::vector<double> grid;
    if (catalogue.scale >= 5) {
        for (int v = 0; v <= int(std::floor(extent + kEps)); ++v) {
            grid.push_back(v);
        }
    } else {
        // Fine pixel coordinates: the values the catalogue uses, merged within 5 pixels.
        std::vector<double> values = catalogueValues(catalogue, axis);
        values.push_back(0);
        values.push_back(extent);
        std::sort(values.begin(), values.end());
        const double gap = 5.0 / catalogue.scale;
        for (const double v : values) {
            if (v < -kEps || v > extent + kEps) {
                continue;
            }
            if (grid.empty() || v - grid.back() >= gap) {
                grid.push_back(v);
            }
        }
        if (extent - grid.back() > kEps) {
            grid.back() = extent;
        }
    }
    return grid;
}

double snap(const std::vector<double>& grid, double v) {
    double best = grid.front();
    for (const double g : grid) {
        if (std::abs(g - v) < std::abs(best - v)) {
            best = g;
        }
    }
    return best;
}

// --- One search over a set of target pictures -----------------------------------------------

class Search {
public:
    Search(const Task& task, std::vector<const TargetPicture*> targets, Result& result)
        : task_(task), catalogue_(*task.catalogue), targets_(std::move(targets)), result_(result) {}

    void run() {
        readTargets();
        if (!findBlock()) {
            return;
        }
        makeSamples();
        makeCuts();
        const long long f = static_cast<long long>(cuts_.size());
        result_.statistics.familySize += 1 + f + f * (f - 1) / 2;
        result_.statistics.samples += static_cast<long long>(samples_.size());
        if (std::getenv("KAVENTO_SEARCH_DEBUG")) {
            std::fprintf(stderr, "block %g %g %g - %g %g %g: %zu cuts, %zu samples, %zu regions\n",
                         block_.lo[0], block_.lo[1], block_.lo[2], block_.hi[0], block_.hi[1], block_.hi[2],
                         cuts_.size(), samples_.size(), regions_.size());
        }
        if (consistent({})) {
            verify({});
        }
        singles();
        if (std::getenv("KAVENTO_SEARCH_DEBUG")) {
            long long possible = 0, fitting = 0;
            for (std::size_t f = 0; f < cuts_.size(); ++f) {
                possible += possible_[f];
                fitting += fitting_[f];
            }
            std::fprintf(stderr, "  possible %lld, fitting alone %lld, rendered %lld\n", possible, fitting,
                         result_.statistics.rendered);
        }
        pairs();
    }

private:
    // Black pixels of a target without its frame, dilated so that dashes close.
    void readTargets() {
        for (const TargetPicture* t : targets_) {
            const PictureSpec& spec = *t->spec;
            const PictureBox box = spec.box(t->number);
            const Bitmap& b = t->bitmap;
            const Bitmap frame = frameOf(spec.frame, b.width(), b.height());
            const int w = b.width();
            const int h = b.height();
            std::vector<std::uint8_t> line(std::size_t(w) * h, 0);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (b.black(x, y) && !frame.black(x, y)) {
                        line[std::size_t(y) * w + x] = 1;
                    }
                }
            }
            std::vector<ViewProjection> layers;
            if (spec.composite()) {
                for (const Layer& l : spec.layers) {
                    layers.push_back(viewProjection(catalogue_, l.view, l.anchorX, l.anchorY));
                }
            } else {
                layers.push_back(viewProjection(catalogue_, spec.view, box.anchorX, box.anchorY));
            }
            for (const ViewProjection& layer : layers) {
                int x0 = w, x1 = -1, y0 = h, y1 = -1;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        if (line[std::size_t(y) * w + x] && inViewField(spec.frame, layer.view, x, y)) {
                            x0 = std::min(x0, x);
                            x1 = std::max(x1, x);
                            y0 = std::min(y0, y);
                            y1 = std::max(y1, y);
                        }
                    }
                }
                if (x1 < 0) {
                    continue;
                }
                observeExtents(layer, x0, x1, y0, y1);
            }
            pictures_.push_back({t, layers, dilated(line, w, h), line, w, h, spec.frame});
        }
    }

    static std::vector<std::uint8_t> dilated(const std::vector<std::uint8_t>& line, int w, int h) {
        std::vector<std::uint8_t> out(line.size(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!line[std::size_t(y) * w + x]) {
                    continue;
                }
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int xx = x + dx;
                        const int yy = y + dy;
                        if (xx >= 0 && yy >= 0 && xx < w && yy < h) {
                            out[std::size_t(yy) * w + xx] = 1;
                        }
                    }
                }
            }
        }
        return out;
    }

    // What the black extents of one view say about the block (z from 0, y up to the back): each
    // extreme column or row of the view is an edge of the block, followed along its sight ray to
    // the face it lies on.
    void observeExtents(const ViewProjection& l, int x0, int x1, int y0, int y1) {
        const double d = catalogue_.depth;
        const Vec3 ray = l.towardsViewer();
        auto set = [&](int axis, bool high, double v) {
            (high ? seen_.hi : seen_.lo)[std::size_t(axis)] = v;
        };
        switch (l.view) {
        case ViewKind::Aufriss:
            set(0, false, l.atPixel(x0, y0).x);
            set(0, true, l.atPixel(x1, y0).x);
            set(2, true, l.atPixel(x0, y0).z);
            break;
        case ViewKind::Grundriss:
            set(0, false, l.atPixel(x0, y1).x);
            set(0, true, l.atPixel(x1, y1).x);
            set(1, false, l.atPixel(x0, y1).y);
            break;
        case ViewKind::Kreuzriss:
            set(1, false, l.atPixel(x1, y0).y);
            set(2, true, l.atPixel(x1, y0).z);
            break;
        case ViewKind::Frontalriss: {
            // The front bottom edge draws lowest, the back top edge highest; the depth leans the
            // back to one side (kObliqueLean) and the front to the other.
            const double front = whereCoordinate(l.atPixel(x0, y1), ray, 2, 0).y;
            set(1, false, front);
            set(2, true, whereCoordinate(l.atPixel(x0, y0), ray, 1, d).z);
            const double leftDepth = kObliqueLean < 0 ? d : front;
            const double rightDepth = kObliqueLean < 0 ? front : d;
            set(0, false, whereCoordinate(l.atPixel(x0, y0), ray, 1, leftDepth).x);
            set(0, true, whereCoordinate(l.atPixel(x1, y0), ray, 1, rightDepth).x);
            break;
        }
        }
    }

    bool findBlock() {
        for (int axis = 0; axis < 3; ++axis) {
            grid_[std::size_t(axis)] = axisGrid(catalogue_, axis);
        }
        seen_.lo[2] = 0;
        seen_.hi[1] = catalogue_.depth;
        for (int axis = 0; axis < 3; ++axis) {
            const std::size_t a = std::size_t(axis);
            if (!std::isfinite(seen_.lo[a]) || !std::isfinite(seen_.hi[a])) {
                return false; // the pictures do not show this extent: nothing to compare
            }
            block_.lo[a] = snap(grid_[a], seen_.lo[a]);
            block_.hi[a] = snap(grid_[a], seen_.hi[a]);
            if (block_.hi[a] - block_.lo[a] < kEps) {
                return false;
            }
            std::vector<double> inside;
            for (const double g : grid_[a]) {
                if (g >= block_.lo[a] - kEps && g <= block_.hi[a] + kEps) {
                    inside.push_back(g);
                }
            }
            grid_[a] = inside;
        }
        for (int axis = 0; axis < 3; ++axis) {
            Vec n{0, 0, 0};
            n[std::size_t(axis)] = -1;
            blockRegion_.push_back(planes_.halfSpace(n, -block_.lo[std::size_t(axis)]));
            n[std::size_t(axis)] = 1;
            blockRegion_.push_back(planes_.halfSpace(n, block_.hi[std::size_t(axis)]));
        }
        return true;
    }

    // The 4-connected white regions between `walls`, numbered from `first` into `label`; for each,
    // whether it touches the picture's edge.
    static std::vector<bool> components(const std::vector<std::uint8_t>& walls, int w, int h,
                                        std::vector<int>& label, int first) {
        std::vector<bool> edges;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (walls[std::size_t(y) * w + x] || label[std::size_t(y) * w + x] >= 0) {
                    continue;
                }
                const int id = first + int(edges.size());
                std::vector<std::pair<int, int>> stack{{x, y}};
                label[std::size_t(y) * w + x] = id;
                bool edge = false;
                while (!stack.empty()) {
                    const auto [cx, cy] = stack.back();
                    stack.pop_back();
                    edge = edge || cx == 0 || cy == 0 || cx == w - 1 || cy == h - 1;
                    const std::array<std::pair<int, int>, 4> next{
                        {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}};
                    for (const auto& [nx, ny] : next) {
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        const std::size_t i = std::size_t(ny) * w + nx;
                        if (!walls[i] && label[i] < 0) {
                            label[i] = id;
                            stack.push_back({nx, ny});
                        }
                    }
                }
                edges.push_back(edge);
            }
        }
        return edges;
    }

    // Points of every target, each in a region; regions touching a picture's edge are outside.
    void makeSamples() {
        const int stride = catalogue_.scale >= 5 ? 3 : 4;
        for (const PictureRead& p : pictures_) {
            const int w = p.width;
            const int h = p.height;
            std::vector<int> label(std::size_t(w) * h, -1);
            for (const bool outside : components(p.line, w, h, label, int(regions_.size()))) {
                regions_.push_back({outside});
            }
            // Faces seen: the regions between the drawn lines as drawn, dashes open. Inside one the
            // same face is seen throughout; across a solid line the face seen changes.
            std::vector<int> seenLabel(std::size_t(w) * h, -1);
            seenRegions_ += int(components(p.raw, w, h, seenLabel, seenRegions_).size());
            std::set<std::pair<int, int>> across;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int a = seenLabel[std::size_t(y) * w + x];
                    if (a < 0) {
                        continue;
                    }
                    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                        int k = 1;
                        while (k <= 3 && x + k * dx < w && y + k * dy < h &&
                               seenLabel[std::size_t(y + k * dy) * w + x + k * dx] < 0) {
                            ++k;
                        }
                        if (k == 1 || k > 3 || x + k * dx >= w || y + k * dy >= h) {
                            continue;
                        }
                        const int b = seenLabel[std::size_t(y + k * dy) * w + x + k * dx];
                        if (b != a) {
                            across.insert({std::min(a, b), std::max(a, b)});
                        }
                    }
                }
            }
            seenAcross_.insert(seenAcross_.end(), across.begin(), across.end());
            std::vector<bool> sampled(regions_.size(), false);
            const int firstLayer = int(layers_.size());
            for (const ViewProjection& l : p.layers) {
                LayerIndex index{l, w, h, {}};
                index.buckets.resize(std::size_t(index.columns()) *
                                     ((h + LayerIndex::kBucket - 1) / LayerIndex::kBucket));
                layers_.push_back(std::move(index));
            }
            auto add = [&](int x, int y, bool coarse) {
                const int region = label[std::size_t(y) * w + x];
                for (std::size_t k = 0; k < p.layers.size(); ++k) {
                    const ViewProjection& l = p.layers[k];
                    if (!inViewField(p.frame, l.view, x, y)) {
                        continue;
                    }
                    Sample s;
                    s.ray = sightRay(l, x, y);
                    s.region = region;
                    s.seen = seenLabel[std::size_t(y) * w + x];
                    s.layer = firstLayer + int(k);
                    s.px = x;
                    s.py = y;
                    s.block = clip(blockRegion_, s.ray);
                    s.blockCrossings = crossings(s.block, nullptr, 0);
                    if (s.block.empty() && regions_[std::size_t(region)].outside) {
                        continue; // outside the block: no member draws anything there
                    }
                    denseSamples_.push_back(s);
                    if (!coarse) {
                        continue;
                    }
                    LayerIndex& index = layers_[std::size_t(s.layer)];
                    index
                        .buckets[std::size_t(y / LayerIndex::kBucket) * index.columns() +
                                 x / LayerIndex::kBucket]
                        .push_back(int(samples_.size()));
                    samples_.push_back(s);
                    sampled[std::size_t(region)] = true;
                }
            };
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int region = label[std::size_t(y) * w + x];
                    if (region < 0) {
                        continue;
                    }
                    const bool coarse = (x % stride == 0 && y % stride == 0) || !sampled[std::size_t(region)];
                    add(x, y, coarse);
                    sampled[std::size_t(region)] = sampled[std::size_t(region)] || coarse;
                }
            }
        }
        // Samples are checked in an order that spreads them over all pictures and regions, so a
        // member that does not fit fails within a few.
        order_ = spread(samples_.size());
        denseOrder_ = spread(denseSamples_.size());
    }

    static std::vector<int> spread(std::size_t count) {
        std::vector<int> order(count);
        for (std::size_t i = 0; i < count; ++i) {
            order[i] = int(i);
        }
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const auto key = [&](int i) {
                const std::uint64_t h = std::uint64_t(i) * 0x9E3779B97F4A7C15ull;
                return h ^ (h >> 29);
            };
            return key(a) < key(b);
        });
        return order;
    }

    // --- the family ---

    void makeCuts() {
        makeNotches();
        for (int axis = 0; axis < 3; ++axis) {
            makeRamps(axis);
        }
        makeCornerCuts();
    }

    struct Span {
        double a;
        double b;
        bool low;
        bool high;
    };

    std::vector<Span> spans(int axis) const {
        const std::vector<double>& g = grid_[std::size_t(axis)];
        std::vector<Span> out;
        for (std::size_t i = 0; i < g.size(); ++i) {
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                out.push_back({g[i], g[j], i == 0, j + 1 == g.size()});
            }
        }
        return out;
    }

    // A cut face on a block face would leave a sliver of nothing; the cut reaches one unit past.
    double outwards(int axis, double v) const {
        const std::size_t a = std::size_t(axis);
        if (std::abs(v - block_.lo[a]) < kEps) {
            return v - 1;
        }
        if (std::abs(v - block_.hi[a]) < kEps) {
            return v + 1;
        }
        return v;
    }

    void makeNotches() {
        const std::array<std::vector<Span>, 3> s{spans(0), spans(1), spans(2)};
        for (const Span& x : s[0]) {
            for (const Span& y : s[1]) {
                for (const Span& z : s[2]) {
                    const std::array<const Span*, 3> all{&x, &y, &z};
                    int touching = 0;
                    int full = 0;
                    for (const Span* p : all) {
                        touching += (p->low || p->high) ? 1 : 0;
                        full += (p->low && p->high) ? 1 : 0;
                    }
                    if (touching < 2 || full > 1) {
                        continue;
                    }
                    Cut cut;
                    Vec lo, hi;
                    for (int a = 0; a < 3; ++a) {
                        lo[std::size_t(a)] = outwards(a, all[std::size_t(a)]->a);
                        hi[std::size_t(a)] = outwards(a, all[std::size_t(a)]->b);
                        Vec n{0, 0, 0};
                        n[std::size_t(a)] = -1;
                        cut.region.push_back(planes_.halfSpace(n, -lo[std::size_t(a)]));
                        n[std::size_t(a)] = 1;
                        cut.region.push_back(planes_.halfSpace(n, hi[std::size_t(a)]));
                        cut.bounds.lo[std::size_t(a)] = all[std::size_t(a)]->a;
                        cut.bounds.hi[std::size_t(a)] = all[std::size_t(a)]->b;
                    }
                    for (int k = 0; k < 8; ++k) {
                        cut.corners.push_back(
                            {(k & 1) ? x.b : x.a, (k & 2) ? y.b : y.a, (k & 4) ? z.b : z.a});
                    }
                    cut.step = {Operation::Cut,
                                Primitive::Box,
                                {lo[0], lo[1], lo[2], hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]},
                                0};
                    cuts_.push_back(std::move(cut));
                }
            }
        }
    }

    // Planes containing the direction of `axis`, through two grid points on the outline of the
    // block's cross-section, over the whole length or a part starting at one end.
    void makeRamps(int axis) {
        const int u = axis == 0 ? 1 : 0;
        const int v = axis == 2 ? 1 : 2;
        const std::size_t su = std::size_t(u);
        const std::size_t sv = std::size_t(v);
        const double u0 = block_.lo[su], u1 = block_.hi[su], v0 = block_.lo[sv], v1 = block_.hi[sv];
        std::vector<std::array<double, 2>> outline;
        for (const double gu : grid_[su]) {
            outline.push_back({gu, v0});
            outline.push_back({gu, v1});
        }
        for (const double gv : grid_[sv]) {
            if (gv > v0 + kEps && gv < v1 - kEps) {
                outline.push_back({u0, gv});
                outline.push_back({u1, gv});
            }
        }
        auto onSide = [&](const std::array<double, 2>& p, int side) {
            switch (side) {
            case 0:
                return std::abs(p[0] - u0) < kEps;
            case 1:
                return std::abs(p[0] - u1) < kEps;
            case 2:
                return std::abs(p[1] - v0) < kEps;
            default:
                return std::abs(p[1] - v1) < kEps;
            }
        };
        std::vector<Span> lengths;
        for (const Span& s : spans(axis)) {
            if (s.low || s.high) {
                lengths.push_back(s);
            }
        }
        const std::array<std::array<double, 2>, 4> corners{{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
        for (std::size_t i = 0; i < outline.size(); ++i) {
            for (std::size_t j = i + 1; j < outline.size(); ++j) {
                const auto& p = outline[i];
                const auto& q = outline[j];
                bool sameSide = false;
                for (int side = 0; side < 4; ++side) {
                    sameSide = sameSide || (onSide(p, side) && onSide(q, side));
                }
                if (sameSide) {
                    continue;
                }
                for (const double sign : {1.0, -1.0}) {
                    // Removed: where n . (w - p) > 0.
                    const std::array<double, 2> n{sign * -(q[1] - p[1]), sign * (q[0] - p[0])};
                    const double c = n[0] * p[0] + n[1] * p[1];
                    // The removed part of the cross-section, a polygon, and one reaching past the
                    // outline for the engine.
                    std::vector<std::array<double, 2>> inner = clipPolygon(corners, n, c);
                    if (area(inner) < kEps) {
                        continue;
                    }
                    const double margin = 1;
                    const std::array<std::array<double, 2>, 4> wide{{{u0 - margin, v0 - margin},
                                                                     {u1 + margin, v0 - margin},
                                                                     {u1 + margin, v1 + margin},
                                                                     {u0 - margin, v1 + margin}}};
                    const std::vector<std::array<double, 2>> outer = clipPolygon(wide, n, c);
                    for (const Span& length : lengths) {
                        Cut cut;
                        const double t0 = outwards(axis, length.a);
                        const double t1 = outwards(axis, length.b);
                        Vec na{0, 0, 0};
                        na[std::size_t(axis)] = -1;
                        cut.region.push_back(planes_.halfSpace(na, -t0));
                        na[std::size_t(axis)] = 1;
                        cut.region.push_back(planes_.halfSpace(na, t1));
                        Vec np{0, 0, 0};
                        np[su] = -n[0];
                        np[sv] = -n[1];
                        cut.region.push_back(planes_.halfSpace(np, -c));
                        cut.bounds.lo[std::size_t(axis)] = length.a;
                        cut.bounds.hi[std::size_t(axis)] = length.b;
                        cut.bounds.lo[su] = kInf;
                        cut.bounds.hi[su] = -kInf;
                        cut.bounds.lo[sv] = kInf;
                        cut.bounds.hi[sv] = -kInf;
                        for (const auto& w : inner) {
                            cut.bounds.lo[su] = std::min(cut.bounds.lo[su], w[0]);
                            cut.bounds.hi[su] = std::max(cut.bounds.hi[su], w[0]);
                            cut.bounds.lo[sv] = std::min(cut.bounds.lo[sv], w[1]);
                            cut.bounds.hi[sv] = std::max(cut.bounds.hi[sv], w[1]);
                        }
                        for (const auto& w : inner) {
                            for (const double t : {length.a, length.b}) {
                                Vec p;
                                p[std::size_t(axis)] = t;
                                p[su] = w[0];
                                p[sv] = w[1];
                                cut.corners.push_back(p);
                            }
                        }
                        const Primitive prism = axis == 0   ? Primitive::PrismX
                                                : axis == 1 ? Primitive::PrismY
                                                            : Primitive::PrismZ;
                        std::vector<double> numbers{t0, t1};
                        for (const auto& w : outer) {
                            numbers.push_back(w[0]);
                            numbers.push_back(w[1]);
                        }
                        cut.step = {Operation::Cut, prism, std::move(numbers), 0};
                        cuts_.push_back(std::move(cut));
                    }
                }
            }
        }
    }

    // The part of a convex polygon where n . w >= c.
    static std::vector<std::array<double, 2>> clipPolygon(const std::array<std::array<double, 2>, 4>& polygon,
                                                          const std::array<double, 2>& n, double c) {
        std::vector<std::array<double, 2>> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            const double da = n[0] * a[0] + n[1] * a[1] - c;
            const double db = n[0] * b[0] + n[1] * b[1] - c;
            if (da >= -kEps) {
                out.push_back(a);
            }
            if ((da > kEps && db < -kEps) || (da < -kEps && db > kEps)) {
                const double t = da / (da - db);
                out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
            }
        }
        // Points on the line may repeat where it passes through a corner.
        std::vector<std::array<double, 2>> unique;
        for (const auto& p : out) {
            if (unique.empty() ||
                std::abs(unique.back()[0] - p[0]) + std::abs(unique.back()[1] - p[1]) > kEps) {
                unique.push_back(p);
            }
        }
        if (unique.size() > 1 &&
            std::abs(unique.front()[0] - unique.back()[0]) + std::abs(unique.front()[1] - unique.back()[1]) <
                kEps) {
            unique.pop_back();
        }
        return unique;
    }

    static double area(const std::vector<std::array<double, 2>>& polygon) {
        double twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            twice += a[0] * b[1] - a[1] * b[0];
        }
        return std::abs(twice) / 2;
    }

    void makeCornerCuts() {
        for (int corner = 0; corner < 8; ++corner) {
            Vec c;
            for (int a = 0; a < 3; ++a) {
                c[std::size_t(a)] = (corner >> a & 1) ? block_.hi[std::size_t(a)] : block_.lo[std::size_t(a)];
            }
            std::array<std::vector<double>, 3> reach; // distances along the three edges
            for (int a = 0; a < 3; ++a) {
                for (const double g : grid_[std::size_t(a)]) {
                    const double d = std::abs(g - c[std::size_t(a)]);
                    if (d > kEps) {
                        reach[std::size_t(a)].push_back(d);
                    }
                }
            }
            Vec dir;
            for (int a = 0; a < 3; ++a) {
                dir[std::size_t(a)] = (corner >> a & 1) ? -1 : 1; // from the corner into the block
            }
            for (const double dx : reach[0]) {
                for (const double dy : reach[1]) {
                    for (const double dz : reach[2]) {
                        // Plane (p - c) . (dir_x / dx, dir_y / dy, dir_z / dz) = 1; the corner side
                        // (< 1) is removed.
                        const Vec n{-dir[0] / dx, -dir[1] / dy, -dir[2] / dz};
                        const double offset = dot(n, c) - 1; // n . p > offset is the corner side
                        Cut cut;
                        cut.region.push_back(planes_.halfSpace({-n[0], -n[1], -n[2]}, -offset));
                        const Vec point{c[0] + dir[0] * dx, c[1], c[2]};
                        for (int a = 0; a < 3; ++a) {
                            const double reachA = a == 0 ? dx : a == 1 ? dy : dz;
                            const double far = c[std::size_t(a)] + dir[std::size_t(a)] * reachA;
                            cut.bounds.lo[std::size_t(a)] = std::min(c[std::size_t(a)], far);
                            cut.bounds.hi[std::size_t(a)] = std::max(c[std::size_t(a)], far);
                        }
                        cut.corners = {c,
                                       {c[0] + dir[0] * dx, c[1], c[2]},
                                       {c[0], c[1] + dir[1] * dy, c[2]},
                                       {c[0], c[1], c[2] + dir[2] * dz}};
                        cut.step = {Operation::Cut,
                                    Primitive::Plane,
                                    {point[0], point[1], point[2], n[0], n[1], n[2]},
                                    0};
                        cuts_.push_back(std::move(cut));
                    }
                }
            }
        }
    }

    // --- checking members without rendering ---

    // The samples a cut may reach: those whose pixels lie under the projection of its bounds.
    template <class Visit> void reach(const Cut& cut, Visit visit) const {
        for (const LayerIndex& index : layers_) {
            double x0 = kInf, x1 = -kInf, y0 = kInf, y1 = -kInf;
            for (int k = 0; k < 8; ++k) {
                const Vec p{(k & 1) ? cut.bounds.hi[0] : cut.bounds.lo[0],
                            (k & 2) ? cut.bounds.hi[1] : cut.bounds.lo[1],
                            (k & 4) ? cut.bounds.hi[2] : cut.bounds.lo[2]};
                const Point2 q = index.layer.toPixels({p[0], p[1], p[2]});
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
            const int columns = index.columns();
            const int rows = int(index.buckets.size()) / columns;
            const int bx0 = std::max(0, int(std::floor(x0 - 1)) / LayerIndex::kBucket);
            const int bx1 = std::min(columns - 1, int(std::ceil(x1 + 1)) / LayerIndex::kBucket);
            const int by0 = std::max(0, int(std::floor(y0 - 1)) / LayerIndex::kBucket);
            const int by1 = std::min(rows - 1, int(std::ceil(y1 + 1)) / LayerIndex::kBucket);
            for (int by = by0; by <= by1; ++by) {
                for (int bx = bx0; bx <= bx1; ++bx) {
                    for (const int i : index.buckets[std::size_t(by) * columns + bx]) {
                        visit(i);
                    }
                }
            }
        }
    }

    // Does the cut remove anything the ray meets inside the block?
    static bool touches(const Interval& cut, const Interval& block) {
        return !cut.empty() && !block.empty() &&
               std::min(cut.t1, block.t1) - std::max(cut.t0, block.t0) > kEps;
    }

    std::uint64_t crossingsAt(const Sample& s, const std::vector<int>& members, int* first = nullptr) const {
        std::array<Interval, 2> cuts;
        int count = 0;
        for (const int m : members) {
            const Interval c = clip(cuts_[std::size_t(m)].region, s.ray);
            if (touches(c, s.block)) {
                cuts[std::size_t(count++)] = c;
            }
        }
        return crossings(s.block, cuts.data(), count, first);
    }

    // Every region crossed alike and the outside left empty, at every sample; then at every
    // pixel clear of the lines, which catches slivers between the samples.
    bool consistent(const std::vector<int>& members) {
        return consistent(members, samples_, order_) && consistent(members, denseSamples_, denseOrder_);
    }

    bool consistent(const std::vector<int>& members, const std::vector<Sample>& samples,
                    const std::vector<int>& order) {
        regionCrossings_.assign(regions_.size(), 0);
        constexpr int kUnset = -2;
        seenFace_.assign(std::size_t(seenRegions_), kUnset);
        for (const int i : order) {
            const Sample& s = samples[std::size_t(i)];
            int face = -1;
            const std::uint64_t h = crossingsAt(s, members, &face);
            int& expectedFace = seenFace_[std::size_t(s.seen)];
            if (expectedFace == kUnset) {
                expectedFace = face;
            } else if (expectedFace != face) {
                return false; // a face seen changes where the picture draws no solid line
            }
            const Region& r = regions_[std::size_t(s.region)];
            if (r.outside != (h == kNoCrossing)) {
                return false; // material outside the drawing, or a hole inside it
            }
            if (r.outside) {
                continue;
            }
            std::uint64_t& expected = regionCrossings_[std::size_t(s.region)];
            if (expected == 0) {
                expected = h;
            } else if (expected != h) {
                return false;
            }
        }
        for (const auto& [a, b] : seenAcross_) {
            const int fa = seenFace_[std::size_t(a)];
            if (fa != kUnset && fa == seenFace_[std::size_t(b)]) {
                return false; // a solid line where the same face is seen on both sides
            }
        }
        return true;
    }

    using Bits = std::vector<std::uint64_t>;

    static bool has(const std::uint64_t* bits, std::size_t i) { return (bits[i / 64] >> (i % 64) & 1) != 0; }
    static void put(std::uint64_t* bits, std::size_t i) { bits[i / 64] |= std::uint64_t(1) << (i % 64); }

    [[nodiscard]] const std::uint64_t* reachOf(std::size_t f) const { return &reach_[f * sampleWords_]; }

    // The crossings of block minus one cut at every sample, and the samples the cut reaches.
    // False when the cut empties a ray where a picture has material: then no pair holds it either,
    // for a second cut only removes more.
    bool alone(std::size_t f, std::vector<std::uint64_t>& h, std::vector<int>& reachedList) const {
        const Cut& cut = cuts_[f];
        reachedList.clear();
        bool empties = false;
        reach(cut, [&](int i) {
            const Sample& s = samples_[std::size_t(i)];
            if (h[std::size_t(i)] != s.blockCrossings || empties) {
                return; // seen already through another layer's bucket, or hopeless
            }
            Interval c = clip(cut.region, s.ray);
            if (!touches(c, s.block)) {
                return;
            }
            const std::uint64_t crossed = crossings(s.block, &c, 1);
            if (crossed == s.blockCrossings) {
                return; // removes material but crosses the same faces: nothing to tell apart
            }
            h[std::size_t(i)] = crossed;
            reachedList.push_back(i);
            empties = empties || (crossed == kNoCrossing && !regions_[std::size_t(s.region)].outside);
        });
        return !empties;
    }

    // Where the cut alone crosses a region unevenly, a second cut must reach every sample of the
    // region but those of one kind of crossing (the ones it leaves alone keep theirs): a list of
    // alternatives per region, each a set of samples the second cut must reach. Only the samples
    // the cut reaches differ from the block, which crosses each region alike.
    std::vector<std::vector<Bits>> requirements(const std::vector<std::uint64_t>& h,
                                                const std::vector<int>& reachedList) const {
        std::map<int, std::map<std::uint64_t, Bits>> classes; // region -> crossing -> reached samples
        Bits reached(sampleWords_, 0);
        for (const int i : reachedList) {
            put(reached.data(), std::size_t(i));
            Bits& b = classes[samples_[std::size_t(i)].region][h[std::size_t(i)]];
            if (b.empty()) {
                b.assign(sampleWords_, 0);
            }
            put(b.data(), std::size_t(i));
        }
        std::vector<std::vector<Bits>> out;
        // Material where a picture has none: all of it must go.
        Bits material(sampleWords_, 0);
        bool any = false;
        for (std::size_t k = 0; k < sampleWords_; ++k) {
            material[k] = outsideMaterial_[k] & ~reached[k];
        }
        for (const auto& [region, byCrossing] : classes) {
            if (!regions_[std::size_t(region)].outside) {
                continue;
            }
            for (const auto& [crossing, bits] : byCrossing) {
                if (crossing != kNoCrossing) {
                    for (std::size_t k = 0; k < sampleWords_; ++k) {
                        material[k] |= bits[k];
                    }
                }
            }
        }
        for (const std::uint64_t w : material) {
            any = any || w != 0;
        }
        if (any) {
            out.push_back({std::move(material)});
        }
        for (auto& [region, byCrossing] : classes) {
            if (regions_[std::size_t(region)].outside) {
                continue;
            }
            std::vector<Bits> kinds;
            Bits untouched = regionSamples_[std::size_t(region)];
            for (std::size_t k = 0; k < sampleWords_; ++k) {
                untouched[k] &= ~reached[k];
            }
            bool untouchedAny = false;
            for (const std::uint64_t w : untouched) {
                untouchedAny = untouchedAny || w != 0;
            }
            if (untouchedAny) {
                kinds.push_back(std::move(untouched));
            }
            for (auto& [crossing, bits] : byCrossing) {
                kinds.push_back(std::move(bits));
            }
            if (kinds.size() < 2) {
                continue;
            }
            // The four largest kinds: all but one of them must be reached (sound for more kinds,
            // since every alternative still leaves only one kind alone).
            auto size = [](const Bits& b) {
                int n = 0;
                for (const std::uint64_t w : b) {
                    n += __builtin_popcountll(w);
                }
                return n;
            };
            std::sort(kinds.begin(), kinds.end(),
                      [&](const Bits& a, const Bits& b) { return size(a) > size(b); });
            kinds.resize(std::min<std::size_t>(kinds.size(), 4));
            std::vector<Bits> alternatives;
            for (std::size_t skip = 0; skip < kinds.size(); ++skip) {
                Bits a(sampleWords_, 0);
                for (std::size_t j = 0; j < kinds.size(); ++j) {
                    if (j != skip) {
                        for (std::size_t k = 0; k < sampleWords_; ++k) {
                            a[k] |= kinds[j][k];
                        }
                    }
                }
                alternatives.push_back(std::move(a));
            }
            out.push_back(std::move(alternatives));
        }
        return out;
    }

    // A need's alternatives with only their non-zero words: most cover one region, a few words of
    // the picture, and the second-cut test below runs for millions of candidates.
    struct SparseBits {
        std::vector<std::uint32_t> words;
        std::vector<std::uint64_t> masks;
    };
    using SparseNeed = std::vector<SparseBits>;

    [[nodiscard]] std::vector<SparseNeed> sparse(const std::vector<std::vector<Bits>>& needs) const {
        std::vector<SparseNeed> out;
        out.reserve(needs.size());
        for (const std::vector<Bits>& alternatives : needs) {
            SparseNeed need;
            need.reserve(alternatives.size());
            for (const Bits& a : alternatives) {
                SparseBits bits;
                for (std::size_t k = 0; k < sampleWords_; ++k) {
                    if (a[k] != 0) {
                        bits.words.push_back(std::uint32_t(k));
                        bits.masks.push_back(a[k]);
                    }
                }
                need.push_back(std::move(bits));
            }
            out.push_back(std::move(need));
        }
        return out;
    }

    // Whether cut g reaches, for every need, all samples of one of its alternatives.
    [[nodiscard]] bool meets(std::size_t g, const std::vector<SparseNeed>& needs) const {
        const std::uint64_t* r = reachOf(g);
        for (const SparseNeed& alternatives : needs) {
            bool one = false;
            for (const SparseBits& a : alternatives) {
                bool inside = true;
                for (std::size_t j = 0; j < a.words.size() && inside; ++j) {
                    inside = (a.masks[j] & ~r[a.words[j]]) == 0;
                }
                if (inside) {
                    one = true;
                    break;
                }
            }
            if (!one) {
                return false;
            }
        }
        return true;
    }

    // Each cut alone: possible in a pair at all, fitting alone (then it is rendered), and the
    // samples it reaches.
    void singles() {
        const std::size_t count = cuts_.size();
        sampleWords_ = (samples_.size() + 63) / 64;
        regionSamples_.assign(regions_.size(), Bits(sampleWords_, 0));
        outsideMaterial_.assign(sampleWords_, 0);
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const Sample& s = samples_[i];
            put(regionSamples_[std::size_t(s.region)].data(), i);
            if (regions_[std::size_t(s.region)].outside && s.blockCrossings != kNoCrossing) {
                put(outsideMaterial_.data(), i);
            }
        }
        reach_.assign(count * sampleWords_, 0);
        possible_.assign(count, 0);
        fitting_.assign(count, 0);
        std::vector<std::uint64_t> h(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            h[i] = samples_[i].blockCrossings;
        }
        std::vector<int> reachedList;
        for (std::size_t f = 0; f < count; ++f) {
            ++result_.statistics.examined;
            if (alone(f, h, reachedList)) {
                possible_[f] = 1;
                for (const int i : reachedList) {
                    put(&reach_[f * sampleWords_], std::size_t(i));
                }
                if (requirements(h, reachedList).empty() && consistent({int(f)})) {
                    fitting_[f] = 1;
                    verify({int(f)});
                }
            }
            for (const int i : reachedList) {
                h[std::size_t(i)] = samples_[std::size_t(i)].blockCrossings;
            }
        }
    }

    // Pairs: a cut that does not fit alone needs a second one reaching what it spoils; two cuts
    // that fit alone pair freely.
    void pairs() {
        const std::size_t count = cuts_.size();
        const std::size_t cutWords = (count + 63) / 64;
        // Which cuts reach a sample: the transpose of reach_, to find the second cuts quickly.
        Bits cover(samples_.size() * cutWords, 0);
        Bits usable(cutWords, 0); // possible cuts
        for (std::size_t f = 0; f < count; ++f) {
            if (!possible_[f]) {
                continue;
            }
            put(usable.data(), f);
            const std::uint64_t* r = reachOf(f);
            for (std::size_t k = 0; k < sampleWords_; ++k) {
                for (std::uint64_t bits = r[k]; bits != 0; bits &= bits - 1) {
                    put(&cover[(k * 64 + std::size_t(__builtin_ctzll(bits))) * cutWords], f);
                }
            }
        }
        std::vector<std::uint64_t> h(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            h[i] = samples_[i].blockCrossings;
        }
        std::vector<int> reachedList;
        Bits candidates(cutWords);
        for (std::size_t f = 0; f < count; ++f) {
            if (!possible_[f]) {
                continue;
            }
            if (fitting_[f]) {
                for (std::size_t g = f + 1; g < count; ++g) {
                    if (fitting_[g]) {
                        pair(int(f), int(g));
                    }
                }
                continue;
            }
            alone(f, h, reachedList);
            const std::vector<std::vector<Bits>> needs = requirements(h, reachedList);
            for (const int i : reachedList) {
                h[std::size_t(i)] = samples_[std::size_t(i)].blockCrossings;
            }
            // Each alternative leaves one kind alone: of two samples of the first two kinds, the
            // second cut reaches at least one; of an outside region, it reaches every sample.
            candidates = usable;
            for (const std::vector<Bits>& alternatives : needs) {
                std::vector<std::size_t> some;
                if (alternatives.size() == 1) {
                    const Bits& all = alternatives.front();
                    for (std::size_t k = 0; k < sampleWords_ && some.size() < 3; ++k) {
                        if (all[k] != 0) {
                            some.push_back(k * 64 + std::size_t(__builtin_ctzll(all[k])));
                        }
                    }
                    for (const std::size_t s : some) {
                        const std::uint64_t* c = &cover[s * cutWords];
                        for (std::size_t k = 0; k < cutWords; ++k) {
                            candidates[k] &= c[k];
                        }
                    }
                    continue;
                }
                // alternatives[0] leaves the largest kind alone and holds the second; [1] the reverse.
                std::array<std::size_t, 2> two{};
                for (std::size_t which = 0; which < 2; ++which) {
                    const Bits& a = alternatives[1 - which];
                    const Bits& b = alternatives[which];
                    for (std::size_t k = 0; k < sampleWords_; ++k) {
                        const std::uint64_t only = a[k] & ~b[k]; // the kind alternative `which` leaves alone
                        if (only != 0) {
                            two[which] = k * 64 + std::size_t(__builtin_ctzll(only));
                            break;
                        }
                    }
                }
                const std::uint64_t* c0 = &cover[two[0] * cutWords];
                const std::uint64_t* c1 = &cover[two[1] * cutWords];
                for (std::size_t k = 0; k < cutWords; ++k) {
                    candidates[k] &= c0[k] | c1[k];
                }
            }
            const std::vector<SparseNeed> sparseNeeds = sparse(needs);
            for (std::size_t k = 0; k < cutWords; ++k) {
                for (std::uint64_t bits = candidates[k]; bits != 0; bits &= bits - 1) {
                    const std::size_t g = k * 64 + std::size_t(__builtin_ctzll(bits));
                    if (g == f || (g < f && !fitting_[g])) {
                        continue; // a pair of two cuts that do not fit alone is met from its first
                    }
                    if (meets(g, sparseNeeds)) {
                        pair(int(f), int(g));
                    }
                }
            }
        }
    }

    void pair(int f, int g) {
        ++result_.statistics.examined;
        if (holds(cuts_[std::size_t(f)], cuts_[std::size_t(g)]) ||
            holds(cuts_[std::size_t(g)], cuts_[std::size_t(f)])) {
            return; // one cut alone, met before
        }
        if (consistent({f, g})) {
            if (std::getenv("KAVENTO_SEARCH_DEBUG") && result_.statistics.rendered < 40) {
                std::fprintf(stderr, "  pair %s | %s\n", stepText(cuts_[std::size_t(f)].step).c_str(),
                             stepText(cuts_[std::size_t(g)].step).c_str());
            }
            verify({f, g});
        }
    }

    // --- rendering ---

    void verify(const std::vector<int>& members) {
        // Members crossing the same faces at every pixel clear of the lines differ at most in
        // slivers along the lines: one of them is rendered, the first met (fewer cuts first).
        std::uint64_t seen = kNoCrossing;
        for (const Sample& s : denseSamples_) {
            mixPlane(seen, int(crossingsAt(s, members) & 0x7fffffff));
        }
        if (!renderedKinds_.insert(seen).second) {
            return;
        }
        ++result_.statistics.rendered;
        Body body;
        body.number = 0;
        body.title = "Suchkörper";
        body.steps.push_back({Operation::Solid,
                              Primitive::Box,
                              {block_.lo[0], block_.lo[1], block_.lo[2], block_.hi[0] - block_.lo[0],
                               block_.hi[1] - block_.lo[1], block_.hi[2] - block_.lo[2]},
                              0});
        for (const int m : members) {
            body.steps.push_back(cuts_[std::size_t(m)].step);
        }
        std::string text;
        for (const Step& s : body.steps) {
            text += (text.empty() ? "" : "\n") + stepText(s);
        }
        try {
            const Model model(catalogue_, body);
            auto draws = [&](const TargetPicture& t) {
                try {
                    return model.picture(*t.spec, t.number) == t.bitmap;
                } catch (const std::exception&) {
                    return false; // does not fit the picture
                }
            };
            for (const TargetPicture& t : task_.given) {
                if (!draws(t)) {
                    return;
                }
            }
            std::vector<std::string> wrong;
            for (const Selector& selector : task_.selectors) {
                bool any = false;
                for (const Option& option : selector.options) {
                    if (std::all_of(option.pictures.begin(), option.pictures.end(), draws)) {
                        any = true;
                        if (!option.right) {
                            wrong.push_back(option.name);
                        }
                    }
                }
                if (!any) {
                    return; // the pupil cannot pick this solid's view: no second answer
                }
            }
            for (const std::string& candidate : wrong) {
                if (reported_.insert(candidate).second) {
                    result_.hits.push_back({task_.name, candidate, text});
                }
            }
        } catch (const std::exception&) {
            // Not one solid, or not standing against the back: not a member after all.
        }
    }

    struct PictureRead {
        const TargetPicture* target;
        std::vector<ViewProjection> layers;
        std::vector<std::uint8_t> line; // dilated: dashes closed
        std::vector<std::uint8_t> raw;
        int width;
        int height;
        FrameKind frame;
    };

    const Task& task_;
    const Catalogue& catalogue_;
    std::vector<const TargetPicture*> targets_;
    Result& result_;
    std::vector<PictureRead> pictures_;
    Extents seen_;
    Box3 block_{};
    std::array<std::vector<double>, 3> grid_;
    Planes planes_;
    std::vector<HalfSpace> blockRegion_;
    std::vector<Region> regions_;
    std::vector<LayerIndex> layers_;
    std::vector<Sample> samples_;      // a coarse grid of points, every region at least once
    std::vector<Sample> denseSamples_; // every pixel clear of the lines
    std::vector<int> denseOrder_;
    std::vector<int> order_;
    std::vector<Cut> cuts_;
    std::vector<std::uint64_t> regionCrossings_;
    int seenRegions_ = 0;
    std::vector<std::pair<int, int>> seenAcross_;
    std::vector<int> seenFace_;
    std::size_t sampleWords_ = 0;
    std::vector<std::uint64_t> reach_; // per cut, the samples whose crossings it changes
    std::vector<std::uint8_t> possible_;
    std::vector<std::vector<std::uint64_t>> regionSamples_;
    std::vector<std::uint64_t> outsideMaterial_; // outside samples where the block has material
    std::vector<std::uint8_t> fitting_;
    std::set<std::string> reported_;
    std::set<std::uint64_t> renderedKinds_;
};

int viewCount(const std::vector<const TargetPicture*>& pictures) {
    int views = 0;
    for (const TargetPicture* p : pictures) {
        views += p->spec->composite() ? int(p->spec->layers.size()) : 1;
    }
    return views;
}

} // namespace

Result searchSecondSolutions(const Task& task) {
    Result result;
    std::vector<const TargetPicture*> given;
    for (const TargetPicture& t : task.given) {
        given.push_back(&t);
    }
    // One given view leaves too much open to prune by: then each wrong answer of a single
    // selector joins the pictures searched for, one search per wrong answer.
    if (task.selectors.size() == 1 && viewCount(given) < 2) {
        for (const Option& option : task.selectors.front().options) {
            if (option.right) {
                continue;
            }
            std::vector<const TargetPicture*> targets = given;
            for (const TargetPicture& t : option.pictures) {
                targets.push_back(&t);
            }
            Search(task, targets, result).run();
        }
    } else {
        Search(task, given, result).run();
    }
    std::set<std::string> seen;
    std::erase_if(result.hits, [&](const Hit& h) { return !seen.insert(h.candidate).second; });
    return result;
}

std::string describe(const Hit& hit) {
    std::string solid = hit.solid;
    for (std::size_t at = solid.find('\n'); at != std::string::npos; at = solid.find('\n', at)) {
        solid.replace(at, 1, "; ");
    }
    return hit.task + ": the wrong " + hit.candidate + " fits a solid with the given views: " + solid;
}

} // namespace kavento::drawing::search
