// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QString;

namespace kavento {

// Encodes the picture as a baseline colour JPEG at quality 100 and writes it atomically:
// on failure an existing file stays as it was and nothing else is left behind.
bool writeJpegFile(const QImage& picture, const QString& path);

} // namespace kavento
