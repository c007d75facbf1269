// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Bitmap.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

// Which of a picture's renditions a screen shows, and what the rendition's file is called: the
// one rule the desktop applies and the browser edition reads from its data.
namespace kavento::drawing {

// The designed picture (rendition 0), then one for each screen scale of kScales.
inline constexpr std::size_t kRenditionCount = 1 + kScales.size();

[[nodiscard]] constexpr double renditionScale(std::size_t rendition) {
    return rendition == 0 ? 1.0 : kScales.at(rendition - 1);
}

// The rendition nearest the device pixels per designed pixel; halfway between two, the larger
// (sharper when shrunk).
[[nodiscard]] constexpr std::size_t renditionFor(double scale) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < kRenditionCount; ++i) {
        const double d = renditionScale(i) - scale;
        const double dBest = renditionScale(best) - scale;
        if ((d < 0 ? -d : d) <= (dBest < 0 ? -dBest : dBest)) {
            best = i;
        }
    }
    return best;
}

// The least scale from which renditionFor gives `rendition` (0 for the designed picture): the
// middle between it and the next smaller one.
[[nodiscard]] constexpr double renditionFrom(std::size_t rendition) {
    return rendition == 0 ? 0.0 : (renditionScale(rendition - 1) + renditionScale(rendition)) / 2;
}

// What the rendition adds to the designed name before its extension: "" for the designed picture,
// ".x150" at 150 % (imgFrL01.bmp, imgFrL01.x150.bmp).
[[nodiscard]] inline std::string renditionMark(std::size_t rendition) {
    if (rendition == 0) {
        return {};
    }
    return ".x" + std::to_string(static_cast<long>(std::lround(renditionScale(rendition) * 100)));
}

// The rendition's file beside the designed one: its mark before the extension.
[[nodiscard]] inline std::string renditionPath(std::string_view designed, std::size_t rendition) {
    const std::size_t dot = designed.rfind('.');
    const std::size_t cut = dot == std::string_view::npos ? designed.size() : dot;
    return std::string(designed.substr(0, cut)) + renditionMark(rendition) +
           std::string(designed.substr(cut));
}

} // namespace kavento::drawing
