// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kavento {

// Program-wide exercise tally. Exercise windows write the counters while the pupil works;
// the evaluation dialog reads them and writes the percentage.
struct Uebungsstand {
    std::int32_t anzahlKoerper = 0;  // bodies begun in the current run, the shown one included
    std::int32_t anzahlVersuche = 0; // OK presses on the current body
    std::int32_t gesamtanzahl = 0;   // OK presses in the run
    std::int32_t anzahlRichtig = 0;  // right answers; in Kavento2 the points of the quiz pass
    std::int32_t prozentRichtig = 0; // 0 to 100, written by the evaluation dialog
    bool auswertungGezeigt = false;  // Kavento2 only: evaluation finished for the current pass
};

} // namespace kavento
