// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace kavento {

// Makes German the locale Qt takes as the system's, so that Qt's own dialogs (the dates and
// sizes in the save dialog, the print dialog's units) read German whatever the user's locale.
// Call before the application object is created. The C library keeps the user's locale.
void useGermanLocale();

// Makes the German locale the default for the program and loads Qt's own German translations so that standard
// dialogs read German. Returns false when the translation file is not installed.
bool installGermanTranslations(QCoreApplication& app);

// The locale all numbers are formatted with: Austrian German, decimal comma, no grouping.
[[nodiscard]] QLocale germanLocale();

} // namespace kavento
