// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Program.h"

namespace kavento {

// The four programs as data: launcher, menus, start-up rule and window order.
[[nodiscard]] const ProgramDescription& kavento1Description();
[[nodiscard]] const ProgramDescription& kavento2Description();
[[nodiscard]] const ProgramDescription& kavento3Description();
[[nodiscard]] const ProgramDescription& kavento4Description();
[[nodiscard]] const ProgramDescription& description(ProgramId id);

} // namespace kavento
