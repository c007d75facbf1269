// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Proof.h"

#include "proof/Faces.h"
#include "proof/Visibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>

namespace kavento::drawing::proof {
namespace {

// Tries to prove that no polyhedral solid draws a set of pictures, by taking the edges the
// orthographic views allow and striking out what placement, faces and visibility forbid until a
// drawn line has none left. Prover::prove hands each choice of a task to check, which gets its
// candidates from candidatesOf, tries the whole-pixel placements of shiftsOnto and keeps the
// failing lines of each. Both caches are keyed by the addresses of the drawings that drawings_
// hands out, so these must not move while the Prover lives. A Finding that is not impossible says
// only that no step excluded the set.
PlacedView placed(const ViewDrawing& d, Pixel shift = {0, 0}) {
    return {&d.lines, &d.projection, shift};
}

// The whole-pixel shifts that may carry a solid's drawing onto a centred picture: the drawing's
// extent runs from vertex to vertex, so each side of the picture's extent must meet the
// projection of a candidate vertex.
// `emptyAxis` is set to the axis (0 across, 1 down) on which no shift meets, if one does not.
std::vector<Pixel> shiftsOnto(const ViewDrawing& d, const std::vector<Vec3>& vertices, int& emptyAxis) {
    emptyAxis = -1;
    if (!d.shiftable) {
        return {{0, 0}};
    }
    double lo[2] = {1e300, 1e300};
    double hi[2] = {-1e300, -1e300};
    for (const auto& [a, b] : d.lines.segments) {
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min({lo[i], a[std::size_t(i)], b[std::size_t(i)]});
            hi[i] = std::max({hi[i], a[std::size_t(i)], b[std::size_t(i)]});
        }
    }
    std::set<long long> axis[2];
    for (int i = 0; i < 2; ++i) {
        std::set<long long> fromLow;
        std::set<long long> fromHigh;
        for (const Vec3& v : vertices) {
            const Point2 q = d.projection.toPixels(v);
            const double p = i == 0 ? q.x : q.y;
            // A shift must bring some vertex to the low edge and some vertex to the high edge.
            // With edges at 100 and 180 and vertices projected to 40, 70 and 120, the low edge
            // asks for 60, 30 or -20, the high edge for 140, 110 or 60, and only 60 is in both.
            for (auto [edge, into] : {std::pair{lo[i], &fromLow}, std::pair{hi[i], &fromHigh}}) {
                const double t = edge - p;
                // Projected points are doubles, so a shift within kSamePoint of a whole number
                // counts as whole; a larger fraction cannot be reached by whole pixels.
                if (std::abs(t - std::round(t)) <= kSamePoint) {
                    into->insert(std::llround(t));
                }
            }
        }
        std::ranges::set_intersection(fromLow, fromHigh, std::inserter(axis[i], axis[i].end()));
        if (axis[i].empty() && emptyAxis < 0) {
            emptyAxis = i;
        }
    }
    std::vector<Pixel> out;
    for (long long tx : axis[0]) {
        for (long long ty : axis[1]) {
            out.push_back({double(tx), double(ty)});
        }
    }
    return out;
}

} // namespace

// Planes are compared in model units, so the pixel tolerance is divided by the pixels per unit: at
// a scale of 20 it becomes a twentieth of its pixel value.
Prover::Prover(const Catalogue& catalogue)
    : drawings_(catalogue), planeTolerance_(kSamePoint / catalogue.scale) {}

// Callers pass the views sorted and without duplicates, since the list itself is the key and
// another order would compute the same candidates again. The returned reference stays valid while
// other entries are added, because a std::map does not move its elements.
const Candidates& Prover::candidatesOf(const std::vector<const ViewDrawing*>& orthographic) {
    auto [cached, fresh] = orthographic_.try_emplace(orthographic);
    if (fresh) {
        std::vector<PlacedView> views;
        for (const ViewDrawing* d : orthographic) {
            views.push_back(placed(*d));
        }
        // Two views looking along different directions fix the points; the rest filter them.
        std::vector<Vec3> vertices;
        // The search stops at the first pair that yields a vertex; if no pair does, the empty list
        // goes on and leaves no vertex to build edges from.
        for (std::size_t i = 0; i < views.size() && vertices.empty(); ++i) {
            for (std::size_t j = i + 1; j < views.size() && vertices.empty(); ++j) {
                vertices = joinedVertices(views[i], views[j]);
            }
        }
        for (const PlacedView& v : views) {
            keepOnJunctions(vertices, v);
        }
        cached->second = candidateEdges(std::move(vertices), views);
    }
    return cached->second;
}

const std::vector<std::size_t>& Prover::nowhereCovered(const std::vector<const ViewDrawing*>& orthographic,
                                                       const ViewDrawing& centred) {
    auto [cached, fresh] = nowhere_.try_emplace({orthographic, &centred});
    if (fresh) {
        cached->second = uncoveredAtEveryShift(candidatesOf(orthographic), centred.lines, centred.projection);
    }
    return cached->second;
}

std::vector<FailedLine> Prover::uncoveredWherever(const std::vector<TargetPicture>& pictures) {
    std::vector<const ViewDrawing*> orthographic;
    std::vector<const ViewDrawing*> centred;
    for (const TargetPicture& picture : pictures) {
        for (const ViewDrawing& d : drawings_.of(picture)) {
            if (d.projection.orthographic()) {
                orthographic.push_back(&d);
            } else if (d.shiftable && !d.curved) {
                centred.push_back(&d);
            }
        }
    }
    // Sorting by address makes equal sets of views share one cache key and brings duplicates
    // together for std::unique: A, B, A and B, A both end as the same two entries. A view given
    // twice would otherwise pass for two views in the count below.
    std::ranges::sort(orthographic);
    orthographic.erase(std::unique(orthographic.begin(), orthographic.end()), orthographic.end());
    std::vector<FailedLine> out;
    if (orthographic.size() < 2 ||
        std::ranges::any_of(orthographic, [](const ViewDrawing* d) { return d->curved; })) {
        return out;
    }
    for (const ViewDrawing* d : centred) {
        for (const std::size_t segment : nowhereCovered(orthographic, *d)) {
            out.push_back({d, segment, Reason::NoEdge});
        }
    }
    return out;
}

Finding Prover::check(const std::vector<TargetPicture>& pictures) {
    std::vector<const ViewDrawing*> orthographic;
    std::vector<const ViewDrawing*> others;
    for (const TargetPicture& picture : pictures) {
        for (const ViewDrawing& d : drawings_.of(picture)) {
            if (d.curved) {
                return {true, true, d.picture + " draws curves, no polyhedral solid does", {}, {}};
            }
            (d.projection.orthographic() ? orthographic : others).push_back(&d);
        }
    }
    std::ranges::sort(orthographic);
    orthographic.erase(std::unique(orthographic.begin(), orthographic.end()), orthographic.end());
    if (orthographic.size() < 2) {
        return {false, false, "fewer than two orthographic views", {}, {}};
    }
    const Candidates& base = candidatesOf(orthographic);

    // Every assignment of shifts to the centred views (one view at most in every task today).
    std::vector<std::vector<Pixel>> shifts;
    for (const ViewDrawing* d : others) {
        int emptyAxis = -1;
        shifts.push_back(shiftsOnto(*d, base.vertices, emptyAxis));
        // No placement can fill the picture, so the remaining views need no trial. A picture 90
        // pixels wide fails here if the candidate vertices project only 80 or 100 pixels apart.
        if (emptyAxis >= 0) {
            Finding f{true,
                      false,
                      d->picture + ": its " + (emptyAxis == 0 ? "width" : "height") +
                          " is no distance between candidate vertices",
                      {},
                      {d, emptyAxis}};
            // Lines that fail wherever the picture is placed make it impossible one by one.
            std::vector<FailedLine> nowhere;
            for (const std::size_t segment : nowhereCovered(orthographic, *d)) {
                nowhere.push_back({d, segment, Reason::NoEdge});
            }
            if (!nowhere.empty()) {
                f.refutations.push_back(std::move(nowhere));
            }
            return f;
        }
    }
    std::vector<Pixel> chosen(others.size());
    std::string left;
    // Stays the reason unless a placement fails on visibility; the last such failure then replaces
    // it, even when later placements fail on coverage.
    std::string excluded = "no candidate edges cover every line";
    std::vector<std::vector<FailedLine>> refutations;
    // Index i counts as in `views` below, orthographic views first: with three of them, 3 means
    // others[0]. Both orders must change together.
    auto drawingOf = [&](std::size_t i) {
        return i < orthographic.size() ? orthographic[i] : others[i - orthographic.size()];
    };
    // Goes depth first through one shift per centred view and stops at the first placement that
    // survives; shift lists of 3 and 2 give at most 6 placements. Without centred views the first
    // call goes straight to the test of the orthographic views.
    std::function<bool(std::size_t)> tryShifts = [&](std::size_t k) -> bool {
        if (k < others.size()) {
            for (const Pixel& s : shifts[k]) {
                chosen[k] = s;
                if (tryShifts(k + 1)) {
                    return true;
                }
            }
            return false;
        }
        // The filters below remove edges for this placement only, so they work on a copy; `base`
        // refers to the cached candidates, which later placements and choices use again.
        Candidates c = base;
        std::vector<PlacedView> views;
        for (const ViewDrawing* d : orthographic) {
            views.push_back(placed(*d));
        }
        for (std::size_t i = 0; i < others.size(); ++i) {
            const PlacedView view = placed(*others[i], chosen[i]);
            views.push_back(view);
            keepEdgesAtJunctions(c, view);
            keepEdgesIn(c, view);
        }
        // The edges every view allows, before the steps that ask for a solid.
        const Candidates allowed = c;
        const Box box = boundingBox(c.vertices);
        for (const PlacedView& view : views) {
            keepVisibleWhereCertain(c, view, box);
        }
        const std::vector<FacePlane> planes = pruneByFaces(c, planeTolerance_);
        std::vector<FailedLine> failed;
        for (std::size_t i = 0; i < views.size(); ++i) {
            const std::vector<std::size_t> uncovered = uncoveredLines(c, views[i]);
            if (uncovered.empty()) {
                continue;
            }
            const std::vector<std::size_t> noEdge = uncoveredLines(allowed, views[i]);
            for (const std::size_t segment : uncovered) {
                failed.push_back(
                    {drawingOf(i), segment,
                     std::ranges::binary_search(noEdge, segment) ? Reason::NoEdge : Reason::NoSolidEdge});
            }
        }
        // All views are gone through before giving up, so the refutation lists every uncovered
        // line. The visibility steps run only on a placement whose lines are all covered.
        if (!failed.empty()) {
            refutations.push_back(std::move(failed));
            return false;
        }
        // Only the orthographic views serve as evidence of material: they stand at shift zero in
        // each trial, while a centred view's place is merely assumed.
        std::vector<PlacedView> orthographicViews(views.begin(),
                                                  views.begin() + std::ptrdiff_t(orthographic.size()));
        // Each view's lines against the visibility the views prove.
        for (std::size_t i = 0; i < views.size(); ++i) {
            const ViewDrawing& d = *drawingOf(i);
            const std::vector<FailedAt> hidden =
                hiddenVisibleLines(c, planes, views[i], orthographicViews, box, planeTolerance_);
            const std::vector<FailedAt> unhideable = visibleHiddenLines(c, planes, views[i], planeTolerance_);
            // `failed` takes this view's lines only further down, so an empty list here means that
            // no earlier view failed, and the text names the first failing view.
            if (failed.empty() && !hidden.empty()) {
                excluded = d.picture + ": the visible line at " + named(hidden.front().at) +
                           " lies behind material the other views prove";
            } else if (failed.empty() && !unhideable.empty()) {
                excluded = d.picture + ": the dashed line at " + named(unhideable.front().at) +
                           " has only edges the viewer sees";
            }
            for (const FailedAt& f : hidden) {
                failed.push_back({&d, f.segment, Reason::Hidden});
            }
            for (const FailedAt& f : unhideable) {
                failed.push_back({&d, f.segment, Reason::Unhideable});
            }
        }
        if (!failed.empty()) {
            refutations.push_back(std::move(failed));
            return false;
        }
        left = std::to_string(c.edges.size()) + " candidate edges cover every line";
        if (std::getenv("KAVENTO_PROOF_DEBUG") != nullptr) {
            for (const auto& [i, j] : c.edges) {
                const Vec3& a = c.vertices[std::size_t(i)];
                const Vec3& b = c.vertices[std::size_t(j)];
                std::fprintf(stderr, "  edge (%g %g %g) - (%g %g %g)\n", a.x, a.y, a.z, b.x, b.y, b.z);
            }
        }
        return true;
    };
    if (tryShifts(0)) {
        return {false, false, left, {}, {}};
    }
    // Each failed placement added exactly one list, so `refutations` has as many lists as
    // placements tried.
    return {true, false, excluded, std::move(refutations), {}};
}

TaskVerdict Prover::prove(const Task& task) {
    TaskVerdict verdict{task.name, 0, 0, {}, {}};
    forEachChoice(task, [&](const std::vector<std::size_t>& options) {
        const Choice choice = choiceOf(task, options);
        const Finding finding = check(choice.pictures);
        if (choice.allRight) {
            // A curved body may draw the right pictures although no polyhedron does, so a right
            // choice excluded for its curves raises no alarm.
            if (finding.impossible && !finding.curved) {
                verdict.rightExcluded = choice.name + ": " + finding.reason;
            }
            return;
        }
        ++verdict.choices;
        verdict.curved += finding.curved ? 1 : 0;
        if (!finding.impossible) {
            verdict.open.push_back(choice.name + ": " + finding.reason);
        }
    });
    return verdict;
}

std::string describe(const TaskVerdict& verdict) {
    if (!verdict.rightExcluded.empty()) {
        return verdict.task + ": FEHLER, the right choice is excluded: " + verdict.rightExcluded;
    }
    if (verdict.unique()) {
        std::string out = verdict.task + ": eindeutig (" + std::to_string(verdict.choices) +
                          " falsche Wahlen ausgeschlossen";
        if (verdict.curved > 0) {
            out += ", " + std::to_string(verdict.curved) + " davon nur, weil ein Bild Kurven zeichnet";
        }
        return out + ")";
    }
    std::string out = verdict.task + ": unentschieden";
    for (const std::string& open : verdict.open) {
        out += "\n    " + open;
    }
    return out;
}

} // namespace kavento::drawing::proof
