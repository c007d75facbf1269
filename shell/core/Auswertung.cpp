// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswertung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kavento {

// Turns a run's tally into what the evaluation dialog shows. auswerten() picks the denominator by
// program, then builds the panel texts, the animation steps and the resting display; schritt()
// makes each of these displays from a single-precision fraction. Whole percentages are rounded in
// integers, label texts from the exact digits of the value. auswertungOeffnen() comes first and
// stores the percentage in the state; auswertungBeendet() follows once the dialog rests.
int prozentRichtig(std::int32_t richtig, std::int32_t nenner) {
    if (nenner <= 0) {
        throw std::invalid_argument("prozentRichtig needs a positive denominator");
    }
    // In whole numbers, so that a half is recognised exactly.
    const std::int64_t zaehler = std::int64_t{100} * richtig;
    std::int64_t ganz = zaehler / nenner;
    std::int64_t rest = zaehler % nenner;
    // Division truncates towards zero, so a negative remainder is shifted to make `ganz` the
    // floor: -100 / 8 gives -12 rest -4, which becomes -13 rest 4.
    if (rest < 0) {
        rest += nenner;
        --ganz;
    }
    const std::int64_t doppelt = 2 * rest;
    // Compares the remainder with half the denominator without dividing. 3 of 8 gives 37 rest 4,
    // an exact half on an odd number, so 38; 1 of 8 gives 12 rest 4 and stays at 12.
    if (doppelt > nenner || (doppelt == nenner && ganz % 2 != 0)) {
        ++ganz;
    }
    return static_cast<int>(ganz);
}

namespace {

// An unsigned whole number of any size, little-endian in 32-bit words: just enough arithmetic
// to write a double's exact decimal expansion without floating-point to_chars, which not every
// standard library has.
class Ganzzahl {
public:
    explicit Ganzzahl(std::uint64_t wert)
        : worte_{static_cast<std::uint32_t>(wert), static_cast<std::uint32_t>(wert >> 32)} {}

    // Whole words are inserted as zeros at the low end, the remaining 0 to 31 bits become a
    // multiplication: 33 bits are one word and a factor of 2.
    void linksSchieben(int bits) {
        worte_.insert(worte_.begin(), static_cast<std::size_t>(bits / 32), 0U);
        mal(std::uint32_t{1} << (bits % 32));
    }
    void mal(std::uint32_t faktor) {
        std::uint64_t uebertrag = 0;
        for (std::uint32_t& wort : worte_) {
            // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32,
            // which still fits 64 bits.
            const std::uint64_t produkt = std::uint64_t{wort} * faktor + uebertrag;
            wort = static_cast<std::uint32_t>(produkt);
            uebertrag = produkt >> 32;
        }
        if (uebertrag != 0) {
            worte_.push_back(static_cast<std::uint32_t>(uebertrag));
        }
    }
    // Divides in place and returns the remainder.
    std::uint32_t teilen(std::uint32_t teiler) {
        std::uint64_t rest = 0;
        // Long division from the highest word down. The remainder stays below the divisor, so each
        // quotient fits one word. The divisor must not be 0.
        for (auto wort = worte_.rbegin(); wort != worte_.rend(); ++wort) {
            const std::uint64_t stelle = (rest << 32) | *wort;
            *wort = static_cast<std::uint32_t>(stelle / teiler);
            rest = stelle % teiler;
        }
        return static_cast<std::uint32_t>(rest);
    }
    // Splits off the bits from `bits` upwards: returns them, and keeps the lower ones.
    Ganzzahl obenAbtrennen(int bits) {
        Ganzzahl oben(0);
        const auto ganzeWorte = static_cast<std::size_t>(bits / 32);
        const int restBits = bits % 32;
        oben.worte_.clear();
        for (std::size_t i = ganzeWorte; i < worte_.size(); ++i) {
            std::uint64_t wort = worte_[i] >> restBits;
            if (restBits != 0 && i + 1 < worte_.size()) {
                // The low bits of the next word fill the top of this one; the cast below drops
                // what lies above 32 bits.
                wort |= std::uint64_t{worte_[i + 1]} << (32 - restBits);
            }
            oben.worte_.push_back(static_cast<std::uint32_t>(wort));
        }
        if (oben.worte_.empty()) {
            oben.worte_.push_back(0);
        }
        // Keeps the words up to the one the cut runs through, then masks that word. A cut on a
        // word boundary gives the mask 0 and clears it.
        worte_.resize(std::min(worte_.size(), ganzeWorte + 1), 0U);
        if (ganzeWorte < worte_.size()) {
            worte_[ganzeWorte] &= (std::uint32_t{1} << restBits) - 1;
        }
        return oben;
    }
    [[nodiscard]] bool null() const {
        return std::all_of(worte_.begin(), worte_.end(), [](std::uint32_t w) { return w == 0; });
    }
    [[nodiscard]] std::string dezimal() const {
        // Works on a copy because teilen() changes the number. Digits come out lowest first, hence
        // the insertion at the front; the do loop yields "0" for zero.
        Ganzzahl rest = *this;
        std::string ziffern;
        do {
            ziffern.insert(ziffern.begin(), static_cast<char>('0' + rest.teilen(10)));
        } while (!rest.null());
        return ziffern;
    }

private:
    std::vector<std::uint32_t> worte_;
};

// The whole part of |v| in decimal digits and the first `stellen` decimals, all exact.
std::pair<std::string, std::string> exakteZiffern(double v, int stellen) {
    int exponent = 0;
    const double mantisse = std::frexp(std::fabs(v), &exponent);
    constexpr int kMantissenBits = 53;
    // frexp gives a mantissa below 1 with at most 53 significant bits, so scaling by 2^53 makes it
    // whole without rounding. From here |v| = zahl * 2^exponent.
    Ganzzahl zahl(static_cast<std::uint64_t>(std::ldexp(mantisse, kMantissenBits)));
    exponent -= kMantissenBits;
    // No bits lie below the binary point, so the decimals are all zeros.
    if (exponent >= 0) {
        zahl.linksSchieben(exponent);
        return {zahl.dezimal(), std::string(static_cast<std::size_t>(stellen), '0')};
    }
    const int bruchBits = -exponent;
    // After this split `zahl` holds just the fraction, as a multiple of 2^-bruchBits.
    const std::string ganz = zahl.obenAbtrennen(bruchBits).dezimal();
    std::string dezimalen;
    for (int i = 0; i < stellen; ++i) {
        // The fraction is below 1, so ten times it has one digit before the point, which is split
        // off: 0.25 gives 2.5, digit 2, then 0.5 gives 5.
        zahl.mal(10);
        dezimalen += zahl.obenAbtrennen(bruchBits).dezimal();
    }
    return {ganz, dezimalen};
}

} // namespace

std::string prozentText(double v) {
    if (!std::isfinite(v)) {
        throw std::invalid_argument("prozentText needs a finite value");
    }
    // Every binary fraction has a finite decimal expansion; its fourth decimal decides:
    // 5 or more rounds the magnitude up.
    const auto [ganz, vierDezimalen] = exakteZiffern(v, 4);
    // The comma is left out until the end so that a carry can run from the decimals into the whole
    // part.
    std::string zahl = ganz + vierDezimalen.substr(0, 3);
    if (vierDezimalen[3] >= '5') {
        std::size_t i = zahl.size();
        // Nines turn to zeros until a digit can take the carry. 99.9998 starts as "99999", runs
        // through to the front and becomes "100000", shown as "100,000 %".
        while (i > 0 && zahl[i - 1] == '9') {
            zahl[--i] = '0';
        }
        if (i == 0) {
            zahl.insert(zahl.begin(), '1');
        } else {
            ++zahl[i - 1];
        }
    }
    // Checked after rounding, so that -0.0002 reads "0,000 %" without a minus sign.
    const bool null = zahl.find_first_not_of('0') == std::string::npos;
    std::string text = (v < 0 && !null) ? "-" : "";
    text += zahl.substr(0, zahl.size() - 3) + "," + zahl.substr(zahl.size() - 3) + " %";
    return text;
}

// Scales the final ratio linearly, so i = prozent gives the full ratio. Neither `prozent` nor
// `nenner` may be 0.
float anteilRichtig(int i, int prozent, std::int32_t richtig, std::int32_t nenner) {
    // Worked in extended precision, in this order, and only then stored as single precision.
    const long double wert = static_cast<long double>(i) / prozent *
                             (static_cast<long double>(richtig) / static_cast<long double>(nenner));
    return static_cast<float>(wert);
}

float anteilFalsch(float anteilRichtig) {
    // The long double constant keeps the subtraction in extended precision, so the result is
    // rounded to float once.
    return static_cast<float>(1.0L - anteilRichtig);
}

std::int32_t quizMaximum(std::int32_t aufgabenart) {
    return aufgabenart == 1 ? 16 : 32;
}

std::int32_t koerperBearbeitet(const Uebungsstand& stand) {
    // On the third body the result is 2 before its first check and 3 after it.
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
    // Kavento4 leaves the switch to end here, as would a value outside the enumerators.
    return {true, 10, true, false, false, false};
}

namespace {

// The gauges always add up to 100. The wrong label comes from the complement of the stored
// fraction, not from the count of wrong answers.
AuswertungSchritt schritt(int gauge, float anteil) {
    return {gauge, 100 - gauge, prozentText(static_cast<double>(anteil) * 100.0),
            prozentText(static_cast<double>(anteilFalsch(anteil)) * 100.0)};
}

} // namespace

Auswertung auswerten(ProgramId program, const Uebungsstand& stand, std::int32_t aufgabenart) {
    const AuswertungVariante variante = auswertungVariante(program);
    const std::int32_t richtig = stand.anzahlRichtig;
    // A denominator of 0 or less makes prozentRichtig() below throw, so no half-filled result is
    // returned.
    const std::int32_t nenner = variante.quizNenner ? quizMaximum(aufgabenart) : stand.gesamtanzahl;

    Auswertung a;
    if (variante.koerperzeile) {
        a.koerperzeile =
            "Es wurde(n) insgesamt " + std::to_string(koerperBearbeitet(stand)) + " Körper bearbeitet.";
    }
    a.richtig = richtig;
    a.falsch = nenner - richtig;
    a.pnlRichtig = std::to_string(a.richtig) + " / " + std::to_string(nenner);
    a.pnlFalsch = std::to_string(a.falsch) + " / " + std::to_string(nenner);
    a.prozentRichtig = prozentRichtig(richtig, nenner);
    // Both ends count: 3 of 5 gives 60 % and 61 steps. At 0 % the loop must not run, since
    // anteilRichtig() would divide 0 by 0.
    for (int i = 0; i <= a.prozentRichtig && a.prozentRichtig > 0; ++i) {
        a.schritte.push_back(schritt(i, anteilRichtig(i, a.prozentRichtig, richtig, nenner)));
    }
    // At rest the labels give the true ratio, also when it rounds to 0 %: a label of 0,000 %
    // beside "1 / 201" would contradict the panel.
    a.ende = schritt(a.prozentRichtig, anteilRichtig(1, 1, richtig, nenner));
    return a;
}

bool schliessenZeigtAuswertung(const Uebungsstand& stand) {
    return stand.gesamtanzahl != 0;
}

Auswertung auswertungOeffnen(ProgramId program, ProgramState& state) {
    Auswertung a = auswerten(program, state.uebungsstand, state.aufgabenart);
    // Written after auswerten() has returned, so a throw leaves the tally as it was.
    state.uebungsstand.prozentRichtig = a.prozentRichtig;
    return a;
}

void auswertungBeendet(ProgramId program, Uebungsstand& stand) {
    // Of the variants above just Kavento2 sets this; for the other programs the call changes
    // nothing.
    if (auswertungVariante(program).setztAuswertungGezeigt) {
        stand.auswertungGezeigt = true;
    }
}

} // namespace kavento
