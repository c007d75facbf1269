// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the target pictures: lines, regions, samples and the block they show.
#include "search/Search.h"

#include "flat/Frames.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kavento::drawing::search {

// Black pixels of a target without its frame, dilated so that dashes close.
void Search::readTargets() {
    // Each target adds one entry to pictures_, while all of them write into the one set of extents
    // in seen_. Where two views show the same extent, the later one overwrites the earlier.
    for (const TargetPicture* t : targets_) {
        const PictureSpec& spec = *t->spec;
        const PictureBox box = spec.box(t->number);
        const Bitmap& b = t->bitmap;
        const Bitmap frame = pictureFrame(spec.frame, b.width(), b.height());
        const int w = b.width();
        const int h = b.height();
        std::vector<std::uint8_t> line(std::size_t(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The frame is drawn again at the same size and subtracted, since its black pixels
                // would otherwise count as edges of the solid and widen the extents.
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
                    // A composite picture holds several views in one bitmap, so each layer
                    // measures only the pixels in its own field.
                    if (line[std::size_t(y) * w + x] && inViewField(spec.frame, layer.view, x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            }
            // x1 keeps its start value of -1 when the field holds no line pixel. Such a view says
            // nothing about the block.
            if (x1 < 0) {
                continue;
            }
            observeExtents(layer, x0, x1, y0, y1);
        }
        // Both versions are kept: the dilated lines bound the regions that samples are assigned
        // to, the undilated ones bound the faces seen.
        pictures_.push_back({t, layers, dilated(line, w, h), line, w, h, spec.frame});
    }
}

std::vector<std::uint8_t> Search::dilated(const std::vector<std::uint8_t>& line, int w, int h) {
    // The result goes to a separate buffer, so that grown pixels do not grow again. Each black
    // pixel fills a 5 x 5 square, which closes gaps of up to four pixels: black at 10 and 15
    // covers 8 to 12 and 13 to 17.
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
void Search::observeExtents(const ViewProjection& l, int x0, int x1, int y0, int y1) {
    const double d = catalogue_.depth;
    const Vec3 ray = l.towardsViewer();
    // Axes 0, 1 and 2 stand for x, y and z. No view sets the low z or the high y; findBlock fixes
    // these two.
    auto set = [&](int axis, bool high, double v) { (high ? seen_.hi : seen_.lo)[std::size_t(axis)] = v; };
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

// Turns the measured extents into a block on the catalogue's grid. It also narrows grid_ to the
// values within that block and fills blockRegion_, so it has to run before the samples are made.
bool Search::findBlock() {
    for (int axis = 0; axis < 3; ++axis) {
        grid_[std::size_t(axis)] = axisGrid(catalogue_, axis);
    }
    // The family stands on the floor and against the back wall, so these two bounds hold whatever
    // the pictures show.
    seen_.lo[2] = 0;
    seen_.hi[1] = catalogue_.depth;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t a = std::size_t(axis);
        // An extent that no view measured is still infinite. An Aufriss alone, for example, leaves
        // the low y open, and a Kreuzriss alone leaves both x bounds open.
        if (!std::isfinite(seen_.lo[a]) || !std::isfinite(seen_.hi[a])) {
            return false; // the pictures do not show this extent: nothing to compare
        }
        block_.lo[a] = snap(grid_[a], seen_.lo[a]);
        block_.hi[a] = snap(grid_[a], seen_.hi[a]);
        // Two extents that snap to the same grid value leave a block without thickness.
        if (block_.hi[a] - block_.lo[a] < kEps) {
            return false;
        }
        std::vector<double> inside;
        for (const double g : grid_[a]) {
            // The tolerance keeps the grid values that lie on the block's own faces in spite of
            // rounding.
            if (g >= block_.lo[a] - kEps && g <= block_.hi[a] + kEps) {
                inside.push_back(g);
            }
        }
        grid_[a] = inside;
    }
    // Both faces of an axis are given with outward normals. For an extent from 2 to 5 the low face
    // has normal -1 and offset -2, the high face normal 1 and offset 5.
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
std::vector<bool> Search::components(const std::vector<std::uint8_t>& walls, int w, int h,
                                     std::vector<int>& label, int first) {
    std::vector<bool> edges;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (walls[std::size_t(y) * w + x] || label[std::size_t(y) * w + x] >= 0) {
                continue;
            }
            // Ids continue from `first`, so the position in the returned vector is the id minus
            // `first`: with first = 7 the third region found gets id 9.
            const int id = first + int(edges.size());
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Pixels are labelled when they are pushed, not when they are popped, so none enters
            // the stack twice. An explicit stack also spares the recursion that a large region
            // would need.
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
void Search::makeSamples() {
    const int stride = catalogue_.scale >= 5 ? 3 : 4;
    for (const PictureRead& p : pictures_) {
        const int w = p.width;
        const int h = p.height;
        std::vector<int> label(std::size_t(w) * h, -1);
        // The range expression is evaluated once, before the loop appends to regions_. The first
        // id is therefore the old size, and each id is also the region's index in regions_.
        for (const bool outside : components(p.line, w, h, label, int(regions_.size()))) {
            regions_.push_back({outside});
        }
        // Faces seen: the regions between the drawn lines as drawn, dashes open. Inside one the
        // same face is seen throughout; across a solid line the face seen changes.
        std::vector<int> seenLabel(std::size_t(w) * h, -1);
        // The running total serves as the first id and then grows by the number of regions found,
        // which keeps the ids distinct across pictures.
        seenRegions_ += int(components(p.raw, w, h, seenLabel, seenRegions_).size());
        std::set<std::pair<int, int>> across;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int a = seenLabel[std::size_t(y) * w + x];
                if (a < 0) {
                    continue;
                }
                // Looking right and down is enough, since a pair is stored with the smaller id
                // first and the opposite direction would give the same pair.
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    int k = 1;
                    while (k <= 3 && x + k * dx < w && y + k * dy < h &&
                           seenLabel[std::size_t(y + k * dy) * w + x + k * dx] < 0) {
                        ++k;
                    }
                    // k = 1 means that the neighbour is white and no line lies between. k = 2 or 3
                    // means a line one or two pixels thick was crossed; thicker ones are passed
                    // over, as are steps that leave the picture.
                    if (k == 1 || k > 3 || x + k * dx >= w || y + k * dy >= h) {
                        continue;
                    }
                    const int b = seenLabel[std::size_t(y + k * dy) * w + x + k * dx];
                    // Both sides of an open dashed line can belong to one region, joined through
                    // the gaps. Only different ids tell of a change of face.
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
            // The bucket counts are rounded up so that a partial bucket at the edge has its place:
            // a width of 20 gives (20 + 7) / 8 = 3 columns.
            index.buckets.resize(std::size_t(index.columns()) *
                                 ((h + LayerIndex::kBucket - 1) / LayerIndex::kBucket));
            layers_.push_back(std::move(index));
        }
        // One pixel can give a sample in each layer whose field contains it. Every accepted sample
        // goes into the dense list, and the coarse ones also into samples_ and the bucket index.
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
                // This is a valid id: a pixel outside the dilated lines is also outside the
                // undilated ones, so it was labelled in both passes.
                s.seen = seenLabel[std::size_t(y) * w + x];
                s.layer = firstLayer + int(k);
                s.px = x;
                s.py = y;
                // The ray's interval in the uncut block is the same for every member, so it is
                // computed once here and kept with the sample.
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
                // The bucket stores the index the sample is about to get, so this has to come
                // before the push_back into samples_.
                index
                    .buckets[std::size_t(y / LayerIndex::kBucket) * index.columns() + x / LayerIndex::kBucket]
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
                // Besides the regular stride, the first pixel of each region in scan order counts
                // as coarse. A region that falls between the grid points is thus still offered as
                // a sample.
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

// Sorts the indices by a fixed hash, so the order looks scattered but is the same on every run. An
// odd multiplier and a shift with xor are both reversible on 64 bits, so different indices have
// different keys and no ties arise.
std::vector<int> Search::spread(std::size_t count) {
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

} // namespace kavento::drawing::search
