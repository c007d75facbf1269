// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Warum falsch?" in a view-selection window: the witness for the selection the run stands on
// after a wrong check, for the desktop window and the browser edition alike.

#include "core/Auswahlstand.h"
#include "core/Hinweise.h"

#include <optional>

namespace kavento::selection {

// The witness, or none: in any other state than after a wrong check, or without a witness.
[[nodiscard]] std::optional<hinweise::Widerlegung>
widerlegungNachPruefung(const Auswahllauf& lauf, bool leicht, const hinweise::Hinweise& daten);

// Which selector (in selector order) shows a chosen line's picture; -1 for a given view's line.
[[nodiscard]] int selektorDerLinie(const AuswahlDaten& daten, const hinweise::Linie& linie);

} // namespace kavento::selection
