// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Warum falsch?" from the proof: of the lines that exclude a choice, the fewest that already do,
// told in the pixels of the pictures on screen. Every part of the choice that no polyhedral solid
// draws excludes it, so the fewest lines are sought over all of them. Among as few, a line the
// pupil chose is preferred to a given one, and a given one to a chosen one that is right on its
// own, so the explanation points at what the pupil got wrong and never at the right candidate;
// then a line no edge fits or a visibility before a length.

#include "core/Erklaerung.h"
#include "proof/Proof.h"

#include <optional>
#include <vector>

namespace kavento::drawing::proof {

// The witness for the choice (one option per selector of the task), or none where the proof
// does not exclude it by its lines (it stays open, is right, or a picture draws curves).
[[nodiscard]] std::optional<hinweise::Widerlegung> widerlegung(Prover& prover, const Task& task,
                                                               const std::vector<std::size_t>& choice);

} // namespace kavento::drawing::proof
