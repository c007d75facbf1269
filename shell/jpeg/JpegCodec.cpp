// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>

namespace kavento::jpeg {
namespace {

// libjpeg's default handler calls exit(); ours jumps back and reports the message.
struct ErrorManager {
    // Must stay the first member: libjpeg only knows this base, and onError() casts its address
    // back to the whole ErrorManager.
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit never returns. The text is formatted into the manager before
// the jump, because the code after setjmp destroys cinfo and then still needs the message.
void onError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// Levels from 0 upward are trace messages and are dropped, so nothing is printed.
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0) { // a warning: corrupt or truncated data
        onError(cinfo);
    }
}

void installErrorManager(ErrorManager& manager) {
    // Fills in every handler, so the two replacements have to come after it.
    jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
}

} // namespace

std::vector<std::uint8_t> encode(const RgbImage& image, int quality) {
    // The product is formed in size_t, so large sides do not overflow int. A 2 x 2 picture must
    // bring exactly 12 bytes; with fewer, the row pointers below would run past the end of the
    // pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        throw JpegError("JPEG-Kodierung: ungültige Bildgröße");
    }
    jpeg_compress_struct cinfo{};
    ErrorManager errors;
    installErrorManager(errors);
    // Set before jpeg_create_compress(), which can already report an error through it.
    cinfo.err = &errors.base;
    // Kept on the heap: locals written after setjmp are indeterminate after the jump.
    struct Output {
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        ~Output() { std::free(buffer); }
    };
    const auto output = std::make_unique<Output>();
    // The first pass returns 0 and goes on; an error in any libjpeg call below returns here with
    // 1. The exception is thrown from here, so it never has to unwind through libjpeg's C frames.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        throw JpegError(std::string("JPEG-Kodierung: ") + errors.message);
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates this buffer with malloc and leaves it to the caller, hence the free() in
    // Output.
    jpeg_mem_dest(&cinfo, &output->buffer, &output->size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quantisation tables, so the quality
    // has to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto stride = static_cast<std::size_t>(image.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.pixels.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes the last bytes and the final buffer address and size, so the copy below must wait for
    // it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return {output->buffer, output->buffer + output->size};
}

RgbImage decode(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        throw JpegError("JPEG-Dekodierung: keine Daten");
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager errors;
    installErrorManager(errors);
    cinfo.err = &errors.base;
    RgbImage image;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw JpegError(std::string("JPEG-Dekodierung: ") + errors.message);
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    // TRUE makes a stream that holds only tables, and no picture, an error.
    jpeg_read_header(&cinfo, TRUE);
    // A header of a few bytes can claim 65535 x 65535 pixels; refuse before allocating for it.
    if (cinfo.image_width > kMaxDecodeSide || cinfo.image_height > kMaxDecodeSide ||
        std::uint64_t{cinfo.image_width} * cinfo.image_height > kMaxDecodePixels) {
        const std::string size =
            std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height);
        // This refusal does not pass through the setjmp branch, so it has to release the decoder
        // itself.
        jpeg_destroy_decompress(&cinfo);
        throw JpegError("JPEG-Dekodierung: Bild zu groß (" + size + ")");
    }
    // Reading the header sets a default here, so the choice comes after it and before the start.
    // Grey pictures are expanded to three channels, which the stride relies on; a colour space
    // libjpeg cannot convert to RGB ends as a JpegError.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image.width = static_cast<int>(cinfo.output_width);
    image.height = static_cast<int>(cinfo.output_height);
    const auto stride = static_cast<std::size_t>(image.width) * 3;
    // A picture of 792 x 554 has a stride of 2376 and takes 1316304 bytes.
    image.pixels.resize(stride * image.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPLE* row = image.pixels.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

} // namespace kavento::jpeg
