// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ProgramState.h"

#include <optional>
#include <string>
#include <vector>

namespace kavento {

// The whole number nearest to 100 * richtig / nenner, halves to the even one (1 of 8 gives 12).
[[nodiscard]] int prozentRichtig(std::int32_t richtig, std::int32_t nenner);

// v rounded to three decimals, an exact half rounding up, with a decimal comma and " %":
// 66.6666687 gives "66,667 %". The rounding works on the exact value of v.
[[nodiscard]] std::string prozentText(double v);

// Fraction right of one animation step: i / prozent * (richtig / nenner), held in single precision.
[[nodiscard]] float anteilRichtig(int i, int prozent, std::int32_t richtig, std::int32_t nenner);
// Its complement, held in single precision.
[[nodiscard]] float anteilFalsch(float anteilRichtig);

// Points of a full Kavento2 quiz pass: 16 for kind 1, 32 for kinds 2 to 4.
[[nodiscard]] std::int32_t quizMaximum(std::int32_t aufgabenart);

// Bodies worked on in the run: those that had at least one check. Every body before the one
// on display had its right check ("Weiter" needs one); the body on display counts once checked.
[[nodiscard]] std::int32_t koerperBearbeitet(const Uebungsstand& stand);

// One step of the gauge animation: the gauges and the percentage labels (UTF-8).
struct AuswertungSchritt {
    int gauRichtig;
    int gauFalsch;
    std::string lblPRichtig;
    std::string lblPFalsch;
    bool operator==(const AuswertungSchritt&) const = default;
};

// How the evaluation dialog differs between the programs.
struct AuswertungVariante {
    bool koerperzeile;        // lblAnzahl shows the bodies worked on
    int koerperzeileTop;      // its top edge
    bool groesseVeraenderbar; // sizeable border with a fixed outer size instead of a fixed dialog border
    bool quizNenner;          // the denominator is the quiz maximum, else Gesamtanzahl
    bool panelsVorAnimation;  // the panels show their texts while the gauges move
    bool setztAuswertungGezeigt;
};
[[nodiscard]] AuswertungVariante auswertungVariante(ProgramId program);

// What one opening of the evaluation dialog shows, computed from the tally.
struct Auswertung {
    std::optional<std::string> koerperzeile; // "Es wurde(n) insgesamt 3 Körper bearbeitet."
    std::string pnlRichtig;                  // "3 / 5"
    std::string pnlFalsch;                   // "2 / 5"
    std::int32_t richtig = 0;                // the panels' counts: 3 right and 2 wrong of 5
    std::int32_t falsch = 0;
    int prozentRichtig = 0;
    // The animation, a step every 100 ms, from 0 up to prozentRichtig; empty when it is 0.
    std::vector<AuswertungSchritt> schritte;
    // The display at rest: the gauges at the rounded percentage, the labels at the true ratio.
    AuswertungSchritt ende;
};

// Precondition: the denominator is not 0 (Gesamtanzahl > 0, or the quiz kind is 1 to 4).
[[nodiscard]] Auswertung auswerten(ProgramId program, const Uebungsstand& stand, std::int32_t aufgabenart);

// The session's rules around the evaluation dialog, which the desktop and the browser both follow.
// Closing a view-selection window by its Datei menu shows the evaluation first once the run has
// had a check (its denominator is then not 0).
[[nodiscard]] bool schliessenZeigtAuswertung(const Uebungsstand& stand);
// One opening of the dialog: what it shows; the tally keeps the percentage it shows.
[[nodiscard]] Auswertung auswertungOeffnen(ProgramId program, ProgramState& state);
// The dialog has come to rest: where the program says so (the quiz), the pass counts as evaluated.
void auswertungBeendet(ProgramId program, Uebungsstand& stand);

} // namespace kavento
