// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramState.h"

#include <chrono>

namespace kavento {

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
