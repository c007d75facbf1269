// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks every Kavento1 store set (one difficulty) must pass, as one parameterised suite that
// each set instantiates. Every constraint is read from the Normalrisstabelle the Normalriss window
// uses, so a table and a catalogue that drift apart fail here, naming bodies and pictures.

#include "core/Normalrisstabelle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>

namespace kavento::drawing::testing {

struct StoreSet {
    const char* catalogue; // file in the catalogue folder
    std::span<const selection::Normalriss> table;
    int frontalrissHeight; // the Frontalrisse are 167 wide, their height differs per set
};

inline void PrintTo(const StoreSet& set, std::ostream* out) {
    *out << set.catalogue;
}

class StoreSetTest : public ::testing::TestWithParam<StoreSet> {};

} // namespace kavento::drawing::testing
