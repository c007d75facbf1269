// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The proof compares line drawings, not pixels: two drawings whose lines differ by more than
// 1/32 px may still rasterise alike. A wrong choice whose pictures equal, pixel for pixel at the
// designed size and at every screen scale, those of the right choice or of a choice the proof
// leaves open is drawn, as the pupil sees it, by a body (or by a solid the proof allows): the
// pupil cannot tell it from an answer that stands.

#include "proof/Proof.h"

#include <string>
#include <vector>

namespace kavento::drawing::proof {

// The wrong choices of a task that draw the same pixels as an open one, each as
// "wrong choice: dieselben Pixel wie open choice". Choices are formed as Prover::prove forms them.
[[nodiscard]] std::vector<std::string> pixelTwins(const Task& task, Prover& prover);

} // namespace kavento::drawing::proof
