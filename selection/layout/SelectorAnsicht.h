// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SelectionLayouts.h"
#include "core/AccessibleNames.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavento::selection {

// A candidate picture's name for screen readers, e.g. "Frontalriss, Kandidat 3 von 23";
// `number` counts from 1.
inline std::string candidateName(Riss view, int number, int count) {
    return names::candidate(namen(view).titel, number, count);
}

// A given picture's name for screen readers: its view or views, never its body.
inline std::string givenName(const PictureListSpec& list) {
    std::vector<std::string_view> views;
    for (const Riss v : list.combined) {
        views.emplace_back(namen(v).titel);
    }
    if (views.empty()) {
        views.emplace_back(namen(list.view).titel);
    }
    return names::givenView(views);
}

} // namespace kavento::selection
