// SPDX-License-Identifier: GPL-3.0-or-later
#include "German.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

namespace kavento {

void useGermanLocale() {
    // Qt reads its system locale from the environment: LC_ALL for the formats, and LANGUAGE
    // where its first entry names another language. The C library is set from the user's
    // environment before that: when the application object sets it again from LC_ALL and the
    // German locale is not installed, the user's stays in place.
    std::setlocale(LC_ALL, "");
    qputenv("LC_ALL", "de_AT.UTF-8");
    qputenv("LANGUAGE", "de_AT:de");
}

bool installGermanTranslations(QCoreApplication& app) {
    QLocale::setDefault(germanLocale());
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Austria), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QLocale germanLocale() {
    QLocale locale(QLocale::German, QLocale::Austria);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace kavento
