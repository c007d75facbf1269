// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quiz's three picture sets (Kavento2's picture store), each with every name it goes by and
// the view its pictures show: the quiz, its "Warum falsch?", "Körper ansehen", the desktop's
// store and the browser's session all read them here.

#include "Riss.h"

#include <array>
#include <cstddef>
#include <optional>

namespace kavento {

enum class PictureSet : unsigned char { G, A, S };

inline constexpr std::array<PictureSet, 3> kPictureSets{PictureSet::G, PictureSet::A, PictureSet::S};

struct PictureSetNamen {
    char buchstabe;       // the set's name, in the store, on the page and in a solved task ("G3 A5")
    const char* bildname; // its pictures' names before their number: "imgG" (imgG07)
    Riss riss;            // the view its pictures show
};

namespace detail {
inline constexpr std::array<PictureSetNamen, 3> kPictureSetNamen{{
    {'G', "imgG", Riss::Grundriss},
    {'A', "imgA", Riss::Aufriss},
    {'S', "imgS", Riss::Frontalriss},
}};
} // namespace detail

constexpr const PictureSetNamen& namen(PictureSet set) {
    return detail::kPictureSetNamen[static_cast<std::size_t>(set)];
}

// The set a letter names.
constexpr std::optional<PictureSet> pictureSetMitBuchstabe(char buchstabe) {
    return mitNamen(kPictureSets, [buchstabe](const PictureSetNamen& n) { return n.buchstabe == buchstabe; });
}

// Every letter reads back into its own set.
static_assert([] {
    for (const PictureSet set : kPictureSets) {
        if (pictureSetMitBuchstabe(namen(set).buchstabe) != set) {
            return false;
        }
    }
    return true;
}());

} // namespace kavento
