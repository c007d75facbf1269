// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SelectionLayouts.h"
#include "core/AccessibleNames.h"
#include "core/Auswahldaten.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavento::selection {

// The run logic's name for the view a selector of the layout picks.
constexpr Ansicht ansichtOf(SelectorView view) {
    switch (view) {
    case SelectorView::Frontalriss:
        return Ansicht::Frontalriss;
    case SelectorView::Grundriss:
        return Ansicht::Grundriss;
    case SelectorView::Aufriss:
        return Ansicht::Aufriss;
    case SelectorView::Kreuzriss:
        break;
    }
    return Ansicht::Kreuzriss;
}

// The layout's view for the run logic's view; the two name the same four views.
constexpr SelectorView selectorViewOf(Ansicht ansicht) {
    switch (ansicht) {
    case Ansicht::Frontalriss:
        return SelectorView::Frontalriss;
    case Ansicht::Grundriss:
        return SelectorView::Grundriss;
    case Ansicht::Aufriss:
        return SelectorView::Aufriss;
    case Ansicht::Kreuzriss:
        break;
    }
    return SelectorView::Kreuzriss;
}

// The view's German name, as the window titles and screen readers say it.
constexpr const char* viewName(SelectorView view) {
    switch (view) {
    case SelectorView::Frontalriss:
        return "Frontalriss";
    case SelectorView::Grundriss:
        return "Grundriss";
    case SelectorView::Aufriss:
        return "Aufriss";
    case SelectorView::Kreuzriss:
        break;
    }
    return "Kreuzriss";
}

// A candidate picture's name for screen readers, e.g. "Frontalriss, Kandidat 3 von 23";
// `number` counts from 1.
inline std::string candidateName(SelectorView view, int number, int count) {
    return names::candidate(viewName(view), number, count);
}

// A given picture's name for screen readers: its view or views, never its body.
inline std::string givenName(const PictureListSpec& list) {
    std::vector<std::string_view> views;
    for (const SelectorView v : list.combined) {
        views.emplace_back(viewName(v));
    }
    if (views.empty()) {
        views.emplace_back(viewName(list.view));
    }
    return names::givenView(views);
}

} // namespace kavento::selection
