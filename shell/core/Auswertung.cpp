// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswertung.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kavento {

int prozentRichtig(std::int32_t richtig, std::int32_t nenner) {
    if (nenner <= 0) {
        throw std::invalid_argument("prozentRichtig needs a positive denominator");
    }
    // In whole numbers, so that a half is recognised exactly.
    const std::int64_t zaehler = std::int64_t{100} * richtig;
    std::int64_t ganz = zaehler / nenner;
    std::int64_t rest = zaehler % nenner;
    if (rest < 0) {
        rest += nenner;
        --ganz;
    }
    const std::int64_t doppelt = 2 * rest;
    if (doppelt > nenner || (doppelt == nenner && ganz % 2 != 0)) {
        ++ganz;
    }
    return static_cast<int>(ganz);
}

std::string prozentText(double v) {
    if (!std::isfinite(v)) {
        throw std::invalid_argument("prozentText needs a finite value");
    }
    // Every binary fraction has a finite decimal expansion; with enough digits to_chars writes
    // it exactly, and the fourth decimal then decides: 5 or more rounds the magnitude up.
    std::array<char, 1500> ziffern{};
    const auto [ende, fehler] = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), std::fabs(v),
                                              std::chars_format::fixed, 1100);
    if (fehler != std::errc{}) {
        throw std::runtime_error("prozentText: value out of range");
    }
    const std::string exakt(ziffern.data(), ende);
    const std::size_t punkt = exakt.find('.');
    std::string ganz = exakt.substr(0, punkt);
    std::string dezimalen = exakt.substr(punkt + 1, 3);
    std::string zahl = ganz + dezimalen;
    if (exakt[punkt + 4] >= '5') {
        std::size_t i = zahl.size();
        while (i > 0 && zahl[i - 1] == '9') {
            zahl[--i] = '0';
        }
        if (i == 0) {
            zahl.insert(zahl.begin(), '1');
        } else {
            ++zahl[i - 1];
        }
    }
    const bool null = zahl.find_first_not_of('0') == std::string::npos;
    std::string text = (v < 0 && !null) ? "-" : "";
    text += zahl.substr(0, zahl.size() - 3) + "," + zahl.substr(zahl.size() - 3) + " %";
    return text;
}

float anteilRichtig(int i, int prozent, std::int32_t richtig, std::int32_t nenner) {
    // Worked in extended precision, in this order, and only then stored as single precision.
    const long double wert = static_cast<long double>(i) / prozent *
                             (static_cast<long double>(richtig) / static_cast<long double>(nenner));
    return static_cast<float>(wert);
}

float anteilFalsch(float anteilRichtig) {
    return static_cast<float>(1.0L - anteilRichtig);
}

std::int32_t quizMaximum(std::int32_t aufgabenart) {
    return aufgabenart == 1 ? 16 : 32;
}

std::int32_t koerperBearbeitet(const Uebungsstand& stand) {
    return stand.anzahlVersuche > 0 ? stand.anzahlKoerper : stand.anzahlKoerper - 1;
}

AuswertungVariante auswertungVariante(ProgramId program) {
    switch (program) {
    case ProgramId::Kavento1:
        return {true, 5, false, false, false, false};
    case ProgramId::Kavento2:
        return {false, 0, false, true, true, true};
    case ProgramId::Kavento3:
        return {true, 10, false, false, false, false};
    case ProgramId::Kavento4:
        break;
    }
    return {true, 10, true, false, false, false};
}

namespace {

AuswertungSchritt schritt(int gauge, float anteil) {
    return {gauge, 100 - gauge, prozentText(static_cast<double>(anteil) * 100.0),
            prozentText(static_cast<double>(anteilFalsch(anteil)) * 100.0)};
}

} // namespace

Auswertung auswerten(ProgramId program, const Uebungsstand& stand, std::int32_t aufgabenart) {
    const AuswertungVariante variante = auswertungVariante(program);
    const std::int32_t richtig = stand.anzahlRichtig;
    const std::int32_t nenner = variante.quizNenner ? quizMaximum(aufgabenart) : stand.gesamtanzahl;

    Auswertung a;
    if (variante.koerperzeile) {
        a.koerperzeile =
            "Es wurde(n) insgesamt " + std::to_string(koerperBearbeitet(stand)) + " Körper bearbeitet.";
    }
    a.pnlRichtig = std::to_string(richtig) + " / " + std::to_string(nenner);
    a.pnlFalsch = std::to_string(nenner - richtig) + " / " + std::to_string(nenner);
    a.prozentRichtig = prozentRichtig(richtig, nenner);
    for (int i = 0; i <= a.prozentRichtig && a.prozentRichtig > 0; ++i) {
        a.schritte.push_back(schritt(i, anteilRichtig(i, a.prozentRichtig, richtig, nenner)));
    }
    // At rest the labels give the true ratio, also when it rounds to 0 %: a label of 0,000 %
    // beside "1 / 201" would contradict the panel.
    a.ende = schritt(a.prozentRichtig, anteilRichtig(1, 1, richtig, nenner));
    return a;
}

} // namespace kavento
