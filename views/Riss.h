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

// The view a catalogue word names, if any.
constexpr std::optional<Riss> rissMitWort(std::string_view wort) {
    for (const Riss riss : kRisse) {
        if (std::string_view(namen(riss).wort) == wort) {
            return riss;
        }
    }
    return std::nullopt;
}

// The view a title names ("Grundriss"), if any.
constexpr std::optional<Riss> rissMitTitel(std::string_view titel) {
    for (const Riss riss : kRisse) {
        if (std::string_view(namen(riss).titel) == titel) {
            return riss;
        }
    }
    return std::nullopt;
}

// The view a witnesses' file letter names, if any.
constexpr std::optional<Riss> rissMitBuchstabe(char buchstabe) {
    for (const Riss riss : kRisse) {
        if (namen(riss).buchstabe == buchstabe) {
            return riss;
        }
    }
    return std::nullopt;
}

} // namespace kavento
