// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Witness.h"

#include "proof/Extents.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace kavento::drawing::proof {
namespace {

using hinweise::Rolle;

hinweise::Grund grund(Reason r) {
    switch (r) {
    case Reason::NoEdge:
        return hinweise::Grund::KeineEcke;
    case Reason::NoSolidEdge:
        return hinweise::Grund::KeineKoerperkante;
    case Reason::Hidden:
        return hinweise::Grund::Verdeckt;
    case Reason::Unhideable:
        return hinweise::Grund::NichtVerdeckbar;
    case Reason::TooWide:
        return hinweise::Grund::Breite;
    case Reason::TooHigh:
        break;
    }
    return hinweise::Grund::Hoehe;
}

int rank(Rolle r) {
    return r == Rolle::GewaehltFalsch ? 0 : r == Rolle::Gegeben ? 1 : 2;
}

double length(const Segment& s) {
    return std::hypot(s.second[0] - s.first[0], s.second[1] - s.first[1]);
}

// A line of the view as the explanation marks it, placed where the picture shows it, with the
// extent of every line the view draws (curves included).
hinweise::Linie linie(const ViewDrawing& d, const Segment& s, bool dashed, Rolle rolle) {
    double lo[2] = {1e300, 1e300};
    double hi[2] = {-1e300, -1e300};
    const auto extend = [&](const Pixel& p) {
        for (std::size_t i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    };
    for (const auto& [a, b] : d.lines.segments) {
        extend(a);
        extend(b);
    }
    for (const std::vector<Pixel>& curve : d.curves) {
        std::ranges::for_each(curve, extend);
    }
    const double sx = d.shown[0];
    const double sy = d.shown[1];
    return {d.picture,
            d.view,
            rolle,
            {s.first[0] + sx, s.first[1] + sy},
            {s.second[0] + sx, s.second[1] + sy},
            dashed,
            {lo[0] + sx, lo[1] + sy},
            {hi[0] + sx, hi[1] + sy}};
}

hinweise::Linie linie(const FailedLine& f, Rolle rolle) {
    const ViewDrawing& d = *f.drawing;
    return linie(d, d.lines.segments[f.segment], d.lines.dashed[f.segment], rolle);
}

// The lines that reach out furthest on the axis, one at each side: the one running most along
// that side, then the longest.
std::vector<FailedLine> outermost(const Finding::Extent& e) {
    const std::vector<Segment>& segments = e.drawing->lines.segments;
    const auto axis = std::size_t(e.axis);
    double lo = 1e300;
    double hi = -1e300;
    for (const auto& [a, b] : segments) {
        lo = std::min({lo, a[axis], b[axis]});
        hi = std::max({hi, a[axis], b[axis]});
    }
    std::vector<FailedLine> out;
    for (const double side : {lo, hi}) {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const auto& [a, b] = segments[i];
            const bool touches =
                std::abs(a[axis] - side) <= kSamePoint || std::abs(b[axis] - side) <= kSamePoint;
            // How far the line runs along the side: across the axis it measures.
            auto along = [&](std::size_t k) {
                const auto& [p, q] = segments[k];
                return std::tuple{std::round(8 * std::abs(q[1 - axis] - p[1 - axis]) / length(segments[k])),
                                  length(segments[k])};
            };
            if (touches && (!best || along(i) > along(*best))) {
                best = i;
            }
        }
        if (best) {
            out.push_back({e.drawing, *best, e.axis == 0 ? Reason::TooWide : Reason::TooHigh});
        }
    }
    return out;
}

// Greedy cover of the placements the proof tried: each time the line that fails the most of
// those left, the pupil's own pictures first, then the clearer reason, then the longer line.
std::vector<FailedLine> fewestLines(const Finding& finding,
                                    const std::map<const ViewDrawing*, Rolle>& roles) {
    std::vector<FailedLine> picked;
    std::vector<const std::vector<FailedLine>*> left;
    for (const auto& r : finding.refutations) {
        left.push_back(&r);
    }
    using Key = std::tuple<const ViewDrawing*, std::size_t, Reason>;
    auto keyOf = [](const FailedLine& f) { return Key{f.drawing, f.segment, f.reason}; };
    while (!left.empty()) {
        std::map<Key, int> count;
        std::map<Key, FailedLine> line;
        for (const auto* r : left) {
            std::map<Key, bool> once;
            for (const FailedLine& f : *r) {
                if (!once[keyOf(f)]) {
                    once[keyOf(f)] = true;
                    ++count[keyOf(f)];
                    line.emplace(keyOf(f), f);
                }
            }
        }
        // Ties go by picture, view and line, so every run picks the same.
        const auto order = [&](const Key& k) {
            const FailedLine& f = line.at(k);
            return std::tuple{-count[k],          rank(roles.at(f.drawing)),
                              int(f.reason),      -length(f.drawing->lines.segments[f.segment]),
                              f.drawing->picture, int(f.drawing->view),
                              f.segment};
        };
        const auto better = [&](const Key& a, const Key& b) { return order(a) < order(b); };
        Key best = count.begin()->first;
        for (const auto& [k, n] : count) {
            if (better(k, best)) {
                best = k;
            }
        }
        picked.push_back(line.at(best));
        std::erase_if(left, [&](const std::vector<FailedLine>* r) {
            return std::ranges::any_of(*r, [&](const FailedLine& f) { return keyOf(f) == best; });
        });
    }
    return picked;
}

} // namespace

namespace {

using Roles = std::map<const ViewDrawing*, Rolle>;

// The witness that these pictures (their views in these roles) are drawn by no solid, if the
// proof finds one by their lines.
std::optional<hinweise::Widerlegung> fromPictures(Prover& prover, const std::vector<TargetPicture>& pictures,
                                                  const Roles& roles) {
    const Finding finding = prover.check(pictures);
    if (!finding.impossible || finding.curved) {
        return std::nullopt;
    }
    // A line that fails at every placement tells more than the two lines of a length.
    std::vector<FailedLine> picked = finding.extent.drawing != nullptr && finding.refutations.empty()
                                         ? outermost(finding.extent)
                                         : fewestLines(finding, roles);
    if (picked.empty()) {
        return std::nullopt;
    }
    hinweise::Widerlegung w;
    w.grund = grund(picked.front().reason);
    for (const FailedLine& f : picked) {
        w.linien.push_back(linie(f, roles.at(f.drawing)));
    }
    const ViewDrawing* first = picked.front().drawing;
    for (const auto& [d, rolle] : roles) {
        if (d == first) {
            continue;
        }
        w.andere.push_back(d->view);
        if (rolle == Rolle::GewaehltFalsch) {
            w.deineFalschen.push_back(d->view);
        }
    }
    std::ranges::sort(w.andere);
    w.andere.erase(std::unique(w.andere.begin(), w.andere.end()), w.andere.end());
    std::ranges::sort(w.deineFalschen);
    w.deineFalschen.erase(std::unique(w.deineFalschen.begin(), w.deineFalschen.end()), w.deineFalschen.end());
    return w;
}

hinweise::Grund grund(ExtentClashKind kind) {
    switch (kind) {
    case ExtentClashKind::ReachesFurther:
        return hinweise::Grund::ReichtWeiter;
    case ExtentClashKind::EndsShort:
        return hinweise::Grund::ReichtNichtSoWeit;
    case ExtentClashKind::Width:
        return hinweise::Grund::Breite;
    case ExtentClashKind::Slanted:
        return hinweise::Grund::SchraegerAbstand;
    case ExtentClashKind::Height:
        break;
    }
    return hinweise::Grund::Hoehe;
}

// The witness that two of the views reach differently far along the direction both show, which
// holds for every solid: the fewest lines, in the pupil's wrong pictures first, never in a right
// one where another will do.
std::optional<hinweise::Widerlegung> fromExtents(const Roles& roles) {
    std::optional<ExtentClash> best;
    const auto order = [&](const ExtentClash& c) {
        const Rolle marked = roles.at(c.drawing);
        const Rolle other = roles.at(c.other);
        return std::tuple{marked == Rolle::GewaehltRichtig,
                          c.lines.size(),
                          rank(marked),
                          other == Rolle::GewaehltFalsch ? 0 : rank(other) + 1,
                          int(c.kind),
                          c.drawing->picture,
                          int(c.drawing->view),
                          c.other->picture,
                          int(c.other->view)};
    };
    for (const auto& [marked, markedRole] : roles) {
        for (const auto& [other, otherRole] : roles) {
            // A clash needs a wrong picture; a given or right line is told against a wrong one.
            if (marked == other ||
                (markedRole != Rolle::GewaehltFalsch && otherRole != Rolle::GewaehltFalsch)) {
                continue;
            }
            for (ExtentClash& c : extentClashes(*marked, *other)) {
                if (!best || order(c) < order(*best)) {
                    best = std::move(c);
                }
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    hinweise::Widerlegung w;
    w.grund = grund(best->kind);
    for (const ExtentLine& l : best->lines) {
        w.linien.push_back(linie(*best->drawing, l.segment, l.dashed, roles.at(best->drawing)));
    }
    w.andere = {best->other->view};
    if (roles.at(best->other) == Rolle::GewaehltFalsch) {
        w.deineFalschen = {best->other->view};
    }
    return w;
}

void add(Prover& prover, const TargetPicture& p, Rolle rolle, std::vector<TargetPicture>& pictures,
         Roles& roles) {
    pictures.push_back(p);
    for (const ViewDrawing& d : prover.views(p)) {
        roles[&d] = rolle;
    }
}

} // namespace

namespace {

bool tellsExtents(hinweise::Grund g) {
    using hinweise::Grund;
    return g == Grund::Breite || g == Grund::Hoehe || g == Grund::ReichtWeiter ||
           g == Grund::ReichtNichtSoWeit || g == Grund::SchraegerAbstand;
}

// How well a witness explains: the fewest lines, then the pupil's own wrong pictures, then a
// line no edge fits or a visibility before an extent.
auto merit(const hinweise::Widerlegung& w) {
    int worst = 0;
    for (const hinweise::Linie& l : w.linien) {
        worst = std::max(worst, rank(l.rolle));
    }
    return std::tuple{w.linien.size(), rank(w.linien.front().rolle), worst, tellsExtents(w.grund)};
}

} // namespace

std::optional<hinweise::Widerlegung> widerlegung(Prover& prover, const Task& task,
                                                 const std::vector<std::size_t>& choice) {
    std::vector<const Option*> options;
    for (std::size_t s = 0; s < choice.size(); ++s) {
        options.push_back(&task.selectors[s].options[choice[s]]);
    }
    if (std::ranges::all_of(options, [](const Option* o) { return o->right; })) {
        return std::nullopt;
    }
    const auto rolleOf = [](const Option& o) {
        return o.right ? Rolle::GewaehltRichtig : Rolle::GewaehltFalsch;
    };
    // Every picture of the choice with its role; a subset of them is named by the bits of its
    // pictures, an option's pictures by those of `ofOption`.
    std::vector<std::pair<const TargetPicture*, Rolle>> all;
    for (const TargetPicture& p : task.given) {
        all.emplace_back(&p, Rolle::Gegeben);
    }
    std::vector<unsigned> ofOption;
    unsigned wrong = 0;
    for (const Option* o : options) {
        unsigned bits = 0;
        for (const TargetPicture& p : o->pictures) {
            bits |= 1U << all.size();
            all.emplace_back(&p, rolleOf(*o));
        }
        ofOption.push_back(bits);
        wrong |= o->right ? 0 : bits;
    }
    const auto within = [&](unsigned subset) {
        std::vector<TargetPicture> pictures;
        Roles roles;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if ((subset >> i & 1U) != 0) {
                add(prover, *all[i].first, all[i].second, pictures, roles);
            }
        }
        return std::pair{std::move(pictures), std::move(roles)};
    };
    const unsigned full = (1U << all.size()) - 1;
    {
        auto [pictures, roles] = within(full);
        const Finding finding = prover.check(pictures);
        if (!finding.impossible) {
            return std::nullopt;
        }
        // The proof speaks of polyhedral solids only: where a picture draws curves, only what
        // holds for every solid can tell why (a part of the pictures without curves may still be
        // drawn by a curved solid).
        if (finding.curved) {
            return fromExtents(roles);
        }
    }
    // Every part of the choice that no polyhedral solid draws makes the whole choice impossible,
    // so each one's witness is sound for it. Two of the pupil's own views come first (the
    // explanation then needs no given view), then the whole choice, then the other parts from
    // the smallest; a later one wins only by merit.
    std::vector<unsigned> parts;
    for (std::size_t i = 0; i < options.size(); ++i) {
        for (std::size_t j = i + 1; j < options.size(); ++j) {
            if (!options[i]->right || !options[j]->right) {
                parts.push_back(ofOption[i] | ofOption[j]);
            }
        }
    }
    parts.push_back(full);
    std::vector<unsigned> others;
    for (unsigned subset = 1; subset < full; ++subset) {
        if ((subset & wrong) != 0 && std::popcount(subset) >= 2 &&
            std::ranges::find(parts, subset) == parts.end()) {
            others.push_back(subset);
        }
    }
    std::ranges::stable_sort(others, {}, [](unsigned s) { return std::popcount(s); });
    parts.insert(parts.end(), others.begin(), others.end());
    std::optional<hinweise::Widerlegung> best;
    for (const unsigned subset : parts) {
        auto [pictures, roles] = within(subset);
        if (auto w = fromPictures(prover, pictures, roles); w && (!best || merit(*w) < merit(*best))) {
            best = std::move(w);
            // One line no edge fits in the pupil's own wrong picture: nothing explains better.
            if (merit(*best) == std::tuple{std::size_t(1), 0, 0, false}) {
                break;
            }
        }
    }
    return best;
}

} // namespace kavento::drawing::proof
