// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering the members that pass: through the engine, compared byte for byte.
#include "search/Search.h"

#include "solid/Model.h"

#include <algorithm>

namespace kavento::drawing::search {

// --- rendering ---

// The planes crossed at every pixel clear of the lines, sample after sample, without loss:
// runs of samples that cross alike as (run length, planes..., kEndOfCrossings), since
// neighbouring pixels mostly do and the key stays small.
std::vector<int> Search::exactCrossings(const std::vector<int>& members) const {
    CrossingsKey key;
    std::vector<int> planes;
    for (const Sample& s : denseSamples_) {
        planes.clear();
        crossingsAt(s, members, nullptr, &planes);
        key.add(planes);
    }
    return key.take();
}

void Search::verify(const std::vector<int>& members) {
    // Members crossing the same faces at every pixel clear of the lines differ at most in
    // slivers along the lines: one of them is rendered, the first met (fewer cuts first).
    // Exactly the same faces: a hash of them could pass a member that draws differently.
    if (!renderedKinds_.insert(exactCrossings(members)).second) {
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
        text += (text.empty() ? "" : "\n") + stepLine(s);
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

} // namespace kavento::drawing::search
