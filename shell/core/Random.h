// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace kavento {

// The program's single random generator. Draws are computed here rather than with
// std::uniform_int_distribution so that a seed replays the same run on every platform.
class Random {
public:
    Random() = default;
    explicit Random(std::uint32_t seed) { engine_.seed(seed); }

    void seed(std::uint32_t seed);
    // One uniform draw from 0 to n - 1 (n >= 1).
    [[nodiscard]] int draw(int n);
    // A random number from 1 to n: one draw plus 1.
    [[nodiscard]] int from1To(int n) { return draw(n) + 1; }
    [[nodiscard]] std::uint64_t drawsMade() const { return drawsMade_; }
    [[nodiscard]] int timesSeeded() const { return timesSeeded_; }

private:
    std::mt19937 engine_{5489u};
    std::uint64_t drawsMade_ = 0;
    int timesSeeded_ = 0;
};

} // namespace kavento
