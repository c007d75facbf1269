// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kavento {

// Whether the PDF file at `path` was written to its end: Qt's PDF writer does not report failed
// writes (a full disk), but a complete file ends with the offset of its cross-reference table,
// and that table is where the offset says.
[[nodiscard]] bool isCompletePdf(const QString& path);

} // namespace kavento
