// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kavento::jpeg {
namespace {

// Tests the JPEG codec mostly on its own output. gradient() makes a picture with red rising to the
// right, green rising downwards and blue fixed, and encode() turns it into bytes. The tests then
// decode those bytes as they are, search them for frame markers, or damage a copy and expect
// decode() to throw a JpegError. The last test hands encode() images it has to refuse.
RgbImage gradient(int width, int height) {
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // Integer division keeps this below 255: at width 16 the last column gives 15 * 255 /
            // 16 = 239.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 128;
        }
    }
    return image;
}

TEST(JpegCodec, RoundTripKeepsSizeAndColours) {
    // Neither side is a multiple of 16, the block size with 4:2:0 chroma, so the right and bottom
    // edges fall in partly filled blocks: 97 = 6 * 16 + 1 and 61 = 3 * 16 + 13.
    const RgbImage original = gradient(97, 61);
    const std::vector<std::uint8_t> bytes = encode(original, 100);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8); // start of image
    const RgbImage decoded = decode(bytes);
    ASSERT_EQ(decoded.width, 97);
    ASSERT_EQ(decoded.height, 61);
    int worst = 0;
    for (std::size_t i = 0; i < original.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(original.pixels[i]) - int(decoded.pixels[i])));
    }
    EXPECT_LE(worst, 12); // quality 100 with 4:2:0 chroma stays close
}

TEST(JpegCodec, EncodesBaselineFrames) {
    const std::vector<std::uint8_t> bytes = encode(gradient(16, 16), 100);
    bool baseline = false, progressive = false;
    // FF C0 opens a baseline frame, FF C2 a progressive one. Compressed data has 00 or a restart
    // code after an FF byte, so it cannot imitate either.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        baseline |= bytes[i] == 0xFF && bytes[i + 1] == 0xC0;
        progressive |= bytes[i] == 0xFF && bytes[i + 1] == 0xC2;
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
}

TEST(JpegCodec, BadDataGivesAClearErrorNotACrash) {
    const std::vector<std::uint8_t> good = encode(gradient(64, 64), 90);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> garbage(500, 0x5A);
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 20);
    std::vector<std::uint8_t> corruptedTables = good;
    // The first 20 bytes stay intact, so the data still opens like a JPEG and the fault comes
    // later. XOR with a non-zero value changes each byte it touches.
    for (std::size_t i = 20; i < 200 && i < corruptedTables.size(); ++i) {
        corruptedTables[i] ^= 0xA5;
    }
    for (const Case& c : {Case{"empty", {}}, Case{"garbage", garbage}, Case{"header only", headerOnly},
                          Case{"truncated", truncated}, Case{"corrupted tables", corruptedTables}}) {
        try {
            (void)decode(c.data);
            ADD_FAILURE() << c.name << " decoded without error";
        } catch (const JpegError& error) {
            EXPECT_NE(std::string(error.what()).find("JPEG"), std::string::npos) << c.name;
        }
    }
}

// Found by the decode fuzzer: 220 bytes claimed 8200 x 32776 pixels and made decode() allocate
// 800 MB before the data ran out.
TEST(JpegCodec, RefusesAForgedHugeSizeBeforeAllocating) {
    std::vector<std::uint8_t> bytes = encode(gradient(16, 16), 90);
    std::size_t sof = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    }
    // Offset 0 holds the start-of-image marker, so 0 can stand for "not found". Going on without a
    // frame header would overwrite the wrong bytes.
    ASSERT_NE(sof, 0u);
    // SOF0: marker, length (2), precision (1), height (2), width (2).
    for (const auto& [height, width] :
         {std::pair{0xFF00, 0xFF00}, std::pair{0x8008, 0x2008}, std::pair{16, 0x2001}}) {
        std::vector<std::uint8_t> forged = bytes;
        // Sizes are stored high byte first: 0x2001 becomes 20 01, a width of 8193. With 16 rows
        // that case has just 131088 pixels, so one long side must be enough for a refusal.
        forged[sof + 5] = static_cast<std::uint8_t>(height >> 8);
        forged[sof + 6] = static_cast<std::uint8_t>(height & 0xFF);
        forged[sof + 7] = static_cast<std::uint8_t>(width >> 8);
        forged[sof + 8] = static_cast<std::uint8_t>(width & 0xFF);
        try {
            (void)decode(forged);
            ADD_FAILURE() << width << " x " << height << " decoded";
        } catch (const JpegError& error) {
            // The text tells a refusal by size from the error for data that runs out, which is a
            // JpegError too.
            EXPECT_NE(std::string(error.what()).find("zu groß"), std::string::npos) << error.what();
        }
    }
}

TEST(JpegCodec, RejectsInconsistentInput) {
    // 10 x 10 pixels at three bytes each need 300 bytes, not 10.
    RgbImage bad{10, 10, std::vector<std::uint8_t>(10)};
    EXPECT_THROW((void)encode(bad), JpegError);
    EXPECT_THROW((void)encode(RgbImage{}), JpegError);
}

} // namespace
} // namespace kavento::jpeg
