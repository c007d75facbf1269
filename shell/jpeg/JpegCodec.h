// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavento::jpeg {

// An 8-bit RGB picture, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes
};

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Baseline colour JFIF at the given quality (1 to 100).
[[nodiscard]] std::vector<std::uint8_t> encode(const RgbImage& image, int quality = 100);

// The largest picture decode() accepts: far above the title pictures it is for (792 x 554), far
// below what a forged header could make it allocate.
inline constexpr unsigned kMaxDecodeSide = 8192;
inline constexpr std::uint64_t kMaxDecodePixels = 16u * 1024 * 1024;

// Decodes any JPEG libjpeg reads into RGB. Bad or truncated data throws JpegError;
// libjpeg's warnings count as errors, so a damaged file never yields a half-grey picture. A
// picture beyond the limits above is refused as well.
[[nodiscard]] RgbImage decode(std::span<const std::uint8_t> data);

} // namespace kavento::jpeg
