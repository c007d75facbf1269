// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lines of sight through the block and the cuts: the faces a ray crosses, in order. The family's
// solids are convex regions cut from a box, so this follows exactly from intervals on the ray,
// without Open CASCADE.

#include "flat/ViewGeometry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace kavento::drawing::search {

using Vec = std::array<double, 3>;
inline constexpr double kEps = 1e-7;
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec toVec(const Vec3& v) {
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

Interval clip(const std::vector<HalfSpace>& region, const Ray& ray);

// The crossing number of a ray that crosses no face.
inline constexpr std::uint64_t kNoCrossing = 1469598103934665603ull;

// The faces a ray crosses through the block minus the cuts, in order, as one number (a hash,
// good for pruning only) and, if asked, exactly as the list of their planes.
std::uint64_t crossings(const Interval& block, Interval* cuts, int count, int* first = nullptr,
                        std::vector<int>* planes = nullptr);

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
// The planes crossed at a series of samples, without loss, so that two members count as
// crossing alike only when they do at every sample. Runs of samples that cross alike are kept as
// (run length, planes..., end mark), since neighbouring pixels mostly do and the key stays small.
class CrossingsKey {
public:
    void add(const std::vector<int>& planes);
    [[nodiscard]] std::vector<int> take();

private:
    void endRun();
    std::vector<int> key_;
    std::vector<int> previous_;
    int run_ = 0;
};

// The line of sight through a pixel of a view, running away from the viewer.
Ray sightRay(const ViewProjection& view, double px, double py);

} // namespace kavento::drawing::search
