// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/core/Aufgaben.h"

#include "core/Random.h"

namespace kavento::quiz {

// The pass tables: row n is task n of the current pass. All zero until their kind is first
// shuffled; each shuffle of a kind overwrites its table whole and leaves the others alone.
struct Durchgaenge {
    Table<6> durchgang1{};
    Table<7> durchgang2{};
    Table<6> durchgang3{};
    Table<6> durchgang4{};

    // Row n (from 1) of the pass table of a kind.
    [[nodiscard]] std::span<const std::int32_t> zeile(int art, int n) const;
};

// Rebuild one pass table from its source table: the sixteen rows in a random order, and for
// kinds 2 to 4 the four candidates of every row in a random order as well. All draws come from
// the program's one generator; the right-answer cell and the given pictures are never moved.
void mischeAufgaben1(Durchgaenge& durchgaenge, Random& random);
void mischeAufgaben2(Durchgaenge& durchgaenge, Random& random);
void mischeAufgaben3(Durchgaenge& durchgaenge, Random& random);
void mischeAufgaben4(Durchgaenge& durchgaenge, Random& random);
// The shuffle of kind 1 to 4.
void mischeAufgaben(int art, Durchgaenge& durchgaenge, Random& random);

} // namespace kavento::quiz
