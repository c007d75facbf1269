// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four views a body is drawn in, each with every name it goes by: the catalogues, the
// bodies' text form, the window titles, the screen readers, the "Warum falsch?" sentences and
// its witnesses' file all read them here.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kavento {

// In the order the views are named together ("Grund-, Auf- und Kreuzriss"), then the oblique one.
enum class Riss : unsigned char { Grundriss, Aufriss, Kreuzriss, Frontalriss };

inline constexpr std::array<Riss, 4> kRisse{Riss::Grundriss, Riss::Aufriss, Riss::Kreuzriss,
                                            Riss::Frontalriss};

struct RissNamen {
    const char* wort;  // the catalogues' and the bodies' text form's word: "grundriss"
    const char* titel; // as titles, sentences and screen readers name it: "Grundriss"
    const char* stamm; // what a list of views writes before "-riss": "Grund" ("Grund- und Aufriss")
    char buchstabe;    // its letter in the witnesses' file: 'G'
};

namespace detail {
inline constexpr std::array<RissNamen, 4> kRissNamen{{
    {"grundriss", "Grundriss", "Grund", 'G'},
    {"aufriss", "Aufriss", "Auf", 'A'},
    {"kreuzriss", "Kreuzriss", "Kreuz", 'K'},
    {"frontalriss", "Frontalriss", "Frontal", 'F'},
}};
} // namespace detail

constexpr const RissNamen& namen(Riss riss) {
    return detail::kRissNamen[static_cast<std::size_t>(riss)];
}

// The first of `values` whose names `fits`, if any: how a name is read back into its value.
template <typename Value, std::size_t N, typename Fits>
constexpr std::optional<Value> mitNamen(const std::array<Value, N>& values, Fits fits) {
    for (const Value value : values) {
        if (fits(namen(value))) {
            return value;
        }
    }
    return std::nullopt;
}

// The view a catalogue word names.
constexpr std::optional<Riss> rissMitWort(std::string_view wort) {
    return mitNamen(kRisse, [wort](const RissNamen& n) { return n.wort == wort; });
}

// The view a title names ("Grundriss").
constexpr std::optional<Riss> rissMitTitel(std::string_view titel) {
    return mitNamen(kRisse, [titel](const RissNamen& n) { return n.titel == titel; });
}

// The view a witnesses' file letter names.
constexpr std::optional<Riss> rissMitBuchstabe(char buchstabe) {
    return mitNamen(kRisse, [buchstabe](const RissNamen& n) { return n.buchstabe == buchstabe; });
}

// Every name reads back into its own view: no two views share one.
static_assert([] {
    for (const Riss riss : kRisse) {
        const RissNamen& n = namen(riss);
        if (rissMitWort(n.wort) != riss || rissMitTitel(n.titel) != riss ||
            rissMitBuchstabe(n.buchstabe) != riss) {
            return false;
        }
    }
    return true;
}());

} // namespace kavento
