// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramState.h"

#include <chrono>

namespace kavento {

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        // Stopping at the first value beyond the range keeps the sum from overflowing.
        if (c < '0' || c > '9' ||
            (value = value * 10 + static_cast<std::uint64_t>(c - '0')) > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t SeedSource::next() const {
    if (fixedSeed_) {
        return *fixedSeed_;
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

} // namespace kavento
