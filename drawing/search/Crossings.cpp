// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Crossings.h"

#include <algorithm>

namespace kavento::drawing::search {
namespace {

// The xor before the multiplication makes the result depend on the order of the planes. Adding one
// turns -1, the mark for no plane, into 0.
void mixPlane(std::uint64_t& h, int plane) {
    h = (h ^ std::uint64_t(plane + 1)) * 1099511628211ull;
}

} // namespace

// Narrows an unbounded interval by one half-space after another. The region must be convex for a
// single interval to describe it.
Interval clip(const std::vector<HalfSpace>& region, const Ray& ray) {
    Interval r{-kInf, kInf, -1, -1};
    for (const HalfSpace& h : region) {
        const double nd = dot(h.n, ray.d);
        const double rhs = h.c - dot(h.n, ray.o);
        if (std::abs(nd) < 1e-12) {
            // A parallel ray on the boundary or within kEps of it counts as outside, so grazing a
            // face yields the default, empty interval.
            if (rhs < kEps) {
                return {};
            }
            continue;
        }
        const double t = rhs / nd;
        // Running along the outward normal means leaving, so t can only lower the far end;
        // otherwise it can only raise the near end.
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

// The faces a ray crosses through the block minus the cuts, in order, as one number (a hash,
// good for pruning only) and, if asked, exactly as the list of their planes.
std::uint64_t crossings(const Interval& block, Interval* cuts, int count, int* first,
                        std::vector<int>* planes) {
    std::uint64_t h = kNoCrossing;
    int seen = -1; // the first face crossed: the one seen there
    auto mix = [&](std::uint64_t& into, int plane) {
        if (seen < 0) {
            seen = plane;
        }
        mixPlane(into, plane);
        if (into == kNoCrossing) {
            into ^= 1; // a ray that crosses a face must never read as one that crosses none
        }
        if (planes != nullptr) {
            planes->push_back(plane);
        }
    };
    // The destructor writes the first face on whichever return is taken, so it is -1 when nothing
    // was crossed.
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
    // Reorders the caller's array. The sweep needs ascending starts: with a block over 0..10 and
    // cuts over 2..4 and 3..6, it mixes block in, first cut's in, second cut's out, block out.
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

Ray sightRay(const ViewProjection& view, double px, double py) {
    const Vec3 towards = view.towardsViewer();
    return {toVec(view.atPixel(px, py)), {-towards.x, -towards.y, -towards.z}};
}

void CrossingsKey::add(const std::vector<int>& planes) {
    // The run_ test keeps a first, empty list from matching the empty previous_.
    if (run_ > 0 && planes == previous_) {
        ++run_;
        return;
    }
    if (run_ > 0) {
        endRun();
    }
    previous_ = planes;
    run_ = 1;
}

std::vector<int> CrossingsKey::take() {
    // The last run is still pending here and would otherwise be lost.
    if (run_ > 0) {
        endRun();
    }
    run_ = 0;
    std::vector<int> key = std::move(key_);
    key_.clear();
    return key;
}

// Samples {3, 5}, {3, 5}, {} become 2, 3, 5, end, 1, end.
void CrossingsKey::endRun() {
    constexpr int kEndOfCrossings = std::numeric_limits<int>::min(); // no plane's number
    key_.push_back(run_);
    key_.insert(key_.end(), previous_.begin(), previous_.end());
    key_.push_back(kEndOfCrossings);
}

} // namespace kavento::drawing::search
