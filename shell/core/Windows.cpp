// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Windows.h"

namespace kavento {

// Every entry is where its enumerator says: eintrag() indexes by it.
static_assert([] {
    for (std::size_t i = 0; i < kAuswahlFensterListe.size(); ++i) {
        if (static_cast<std::size_t>(kAuswahlFensterListe[i].fenster) != i) {
            return false;
        }
    }
    return true;
}());

std::optional<AuswahlFenster> auswahlFensterNamens(std::string_view klasse) {
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        if (e.klasse == klasse) {
            return e.fenster;
        }
    }
    return std::nullopt;
}

std::string programmOrdner(AuswahlFenster fenster) {
    return "Kavento" + std::to_string(static_cast<int>(eintrag(fenster).program));
}

} // namespace kavento
