// SPDX-License-Identifier: GPL-3.0-or-later
#include "German.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kavento {

bool installGermanTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Austria), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QLocale::setDefault(germanLocale());
    return true;
}

QLocale germanLocale() {
    QLocale locale(QLocale::German, QLocale::Austria);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace kavento
