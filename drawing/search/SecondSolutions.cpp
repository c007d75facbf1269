// SPDX-License-Identifier: GPL-3.0-or-later
// The search for second solutions: one Search per set of target pictures (search/Search.h).
#include "search/SecondSolutions.h"

#include "search/Search.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace kavento::drawing::search {

// The order of the calls is fixed: findBlock needs the extents that readTargets collects, and
// makeSamples clips its sight rays against the block faces that findBlock builds. When findBlock
// fails, nothing is added to the statistics or the hits.
void Search::run() {
    readTargets();
    if (!findBlock()) {
        return;
    }
    makeSamples();
    makeCuts();
    const long long f = static_cast<long long>(cuts_.size());
    // Counts the uncut block, each single cut and each unordered pair: 4 cuts give 1 + 4 + 6 = 11
    // members. The sum is added up because several searches can share one result.
    result_.statistics.familySize += 1 + f + f * (f - 1) / 2;
    result_.statistics.samples += static_cast<long long>(samples_.size());
    if (std::getenv("KAVENTO_SEARCH_DEBUG")) {
        std::fprintf(stderr, "block %g %g %g - %g %g %g: %zu cuts, %zu samples, %zu regions\n", block_.lo[0],
                     block_.lo[1], block_.lo[2], block_.hi[0], block_.hi[1], block_.hi[2], cuts_.size(),
                     samples_.size(), regions_.size());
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

namespace {

// A composite picture counts once per layer, so a single picture with two layers already gives two
// views.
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
    // Several searches, or several solids, can hit the same candidate. insert reports false for a
    // name already seen, so one hit stays per candidate.
    std::erase_if(result.hits, [&](const Hit& h) { return !seen.insert(h.candidate).second; });
    return result;
}

std::string describe(const Hit& hit) {
    std::string solid = hit.solid;
    // The search resumes at the replaced position, which now holds a semicolon, so the loop moves
    // on to the next line break.
    for (std::size_t at = solid.find('\n'); at != std::string::npos; at = solid.find('\n', at)) {
        solid.replace(at, 1, "; ");
    }
    return hit.task + ": the wrong " + hit.candidate + " fits a solid with the given views: " + solid;
}

} // namespace kavento::drawing::search
