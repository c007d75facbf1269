// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegFile.h"

#include "ReplacingFile.h"
#include "jpeg/JpegCodec.h"

#include <QImage>
#include <QString>

#include <cstring>
#include <vector>

namespace kavento {

// Works through convert, pack, encode and write; each failing step returns false before commit(),
// and only commit() can report success.
bool writeJpegFile(const QImage& picture, const QString& path) {
    if (picture.isNull()) {
        return false;
    }
    // Fixes the layout at three bytes a pixel, which rowBytes and the memcpy below rely on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg::RgbImage image{rgb.width(), rgb.height(), {}};
    const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied singly because QImage pads its lines to 4 bytes: at width 5 a line takes
        // 16 bytes, the packed row 15.
        std::memcpy(image.pixels.data() + rowBytes * y, rgb.constScanLine(y), rowBytes);
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = jpeg::encode(image, 100);
    } catch (const jpeg::JpegError&) {
        return false;
    }
    ReplacingFile file(path);
    if (!file.isOpen()) {
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto size = static_cast<qint64>(bytes.size());
    // A write may take fewer bytes than offered, so the next starts at done.
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.file().write(data + done, size - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return file.commit();
}

} // namespace kavento
