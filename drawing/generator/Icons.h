// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg/JpegCodec.h"

#include <QImage>

#include <array>

namespace kavento::assets {

// The sizes a desktop looks for in the hicolor icon theme.
constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

// A program's icon: the body that `withBody` shows over `background` (the same title picture
// without bodies), cut free, centred in a square, transparent around it, at size x size pixels.
[[nodiscard]] QImage programIcon(const jpeg::RgbImage& withBody, const jpeg::RgbImage& background, int size);

} // namespace kavento::assets
