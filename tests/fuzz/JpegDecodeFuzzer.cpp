// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: decoding any bytes gives a picture or a JpegError, never a crash, an exit()
// from libjpeg, or an allocation far beyond what the data can describe.
#include "jpeg/JpegCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const kavento::jpeg::RgbImage image = kavento::jpeg::decode(std::span(data, size));
        if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
            __builtin_trap();
        }
    } catch (const kavento::jpeg::JpegError&) {
    }
    return 0;
}
