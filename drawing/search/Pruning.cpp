// SPDX-License-Identifier: GPL-3.0-or-later
// Checking members against the pictures without rendering: crossings per region, and the
// bounds that keep the pairs few.
#include "search/Search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kavento::drawing::search {

// --- checking members without rendering ---

// The samples a cut may reach: those whose pixels lie under the projection of its bounds.
template <class Visit> void Search::reach(const Cut& cut, Visit visit) const {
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
bool Search::touches(const Interval& cut, const Interval& block) {
    return !cut.empty() && !block.empty() && std::min(cut.t1, block.t1) - std::max(cut.t0, block.t0) > kEps;
}

std::uint64_t Search::crossingsAt(const Sample& s, const std::vector<int>& members, int* first,
                                  std::vector<int>* planes) const {
    std::array<Interval, 2> cuts;
    int count = 0;
    for (const int m : members) {
        const Interval c = clip(cuts_[std::size_t(m)].region, s.ray);
        if (touches(c, s.block)) {
            cuts[std::size_t(count++)] = c;
        }
    }
    return crossings(s.block, cuts.data(), count, first, planes);
}

// Every region crossed alike and the outside left empty, at every sample; then at every
// pixel clear of the lines, which catches slivers between the samples.
bool Search::consistent(const std::vector<int>& members) {
    return consistent(members, samples_, order_) && consistent(members, denseSamples_, denseOrder_);
}

bool Search::consistent(const std::vector<int>& members, const std::vector<Sample>& samples,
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

// The crossings of block minus one cut at every sample, and the samples the cut reaches.
// False when the cut empties a ray where a picture has material: then no pair holds it either,
// for a second cut only removes more.
bool Search::alone(std::size_t f, std::vector<std::uint64_t>& h, std::vector<int>& reachedList) const {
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
std::vector<std::vector<Search::Bits>> Search::requirements(const std::vector<std::uint64_t>& h,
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

std::vector<Search::SparseNeed> Search::sparse(const std::vector<std::vector<Bits>>& needs) const {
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
bool Search::meets(std::size_t g, const std::vector<SparseNeed>& needs) const {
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
void Search::singles() {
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
void Search::pairs() {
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

void Search::pair(int f, int g) {
    ++result_.statistics.examined;
    if (holds(cuts_[std::size_t(f)], cuts_[std::size_t(g)]) ||
        holds(cuts_[std::size_t(g)], cuts_[std::size_t(f)])) {
        return; // one cut alone, met before
    }
    if (consistent({f, g})) {
        if (std::getenv("KAVENTO_SEARCH_DEBUG") && result_.statistics.rendered < 40) {
            std::fprintf(stderr, "  pair %s | %s\n", stepLine(cuts_[std::size_t(f)].step).c_str(),
                         stepLine(cuts_[std::size_t(g)].step).c_str());
        }
        verify({f, g});
    }
}

} // namespace kavento::drawing::search
