// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <cassert>
#include <stdexcept>

namespace kavento {

// Reseeding restarts the engine and the count of draws while the count of seedings grows, and each
// draw reduces raw 32-bit engine values to the range asked for.
void Random::seed(std::uint32_t seed) {
    engine_.seed(seed);
    drawsMade_ = 0;
    ++timesSeeded_;
}

int Random::draw(int n) {
    if (n < 1) {
        throw std::invalid_argument("Random::draw needs n >= 1");
    }
    ++drawsMade_;
    const auto range = static_cast<std::uint32_t>(n);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = std::uint32_t(0xFFFFFFFFu) - (std::uint32_t(0xFFFFFFFFu) % range + 1) % range;
    std::uint32_t value = 0;
    // For n = 10 the limit is 4294967289, leaving 4294967290 values, a multiple of 10; the six
    // above it are drawn again. The retries do not raise drawsMade_.
    do {
        value = static_cast<std::uint32_t>(engine_());
    } while (value > limit);
    return static_cast<int>(value % range);
}

} // namespace kavento
