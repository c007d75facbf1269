// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SelectionLayouts.h"
#include "core/Auswahldaten.h"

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

} // namespace kavento::selection
