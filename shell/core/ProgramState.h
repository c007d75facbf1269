// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Random.h"
#include "core/Uebungsstand.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavento {

enum class ProgramId { Kavento1 = 1, Kavento2, Kavento3, Kavento4 };

// True when the screen makes every window open maximised: exactly 800 x 600 pixels.
constexpr bool isVollbildScreen(int width, int height) {
    return width == 800 && height == 600;
}

// The program-wide variables: mode flags, tally and the one random generator.
struct ProgramState {
    bool vollbild = false;        // Kavento1, Kavento3, Kavento4
    bool leicht = false;          // Kavento1: easy picture set chosen
    std::int32_t aufgabenart = 0; // Kavento2: quiz kind 1 to 4
    Uebungsstand uebungsstand;
    Random random;
};

// A seed given as text (--seed N, ?seed=N): a whole number from 0 to 4294967295, digits only.
[[nodiscard]] std::optional<std::uint32_t> parseSeed(std::string_view text);

// Where seeds come from: a fixed number given on the command line, or the clock.
class SeedSource {
public:
    explicit SeedSource(std::optional<std::uint32_t> fixedSeed = std::nullopt) : fixedSeed_(fixedSeed) {}
    // The fixed seed, or the time of day in milliseconds.
    [[nodiscard]] std::uint32_t next() const;
    [[nodiscard]] bool isFixed() const { return fixedSeed_.has_value(); }

private:
    std::optional<std::uint32_t> fixedSeed_;
};

// Maps the platform's non-client hit test so that the title bar cannot be dragged:
// the caption code becomes "nowhere", every other code passes unchanged.
constexpr int kHitCaption = 2;
constexpr int kHitNowhere = 0;
constexpr int lockCaptionHitTest(int platformResult) {
    return platformResult == kHitCaption ? kHitNowhere : platformResult;
}

} // namespace kavento
