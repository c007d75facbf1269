// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace kavento {

// Loads Qt's own German translations so that standard dialogs read German.
// Returns false when the translation file is not installed.
bool installGermanTranslations(QCoreApplication& app);

// The locale all numbers are formatted with: Austrian German, decimal comma, no grouping.
[[nodiscard]] QLocale germanLocale();

} // namespace kavento
