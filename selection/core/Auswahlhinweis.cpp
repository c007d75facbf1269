// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Auswahlhinweis.h"

namespace kavento::selection {

std::optional<hinweise::Widerlegung> widerlegungNachPruefung(const Auswahllauf& lauf, bool leicht,
                                                             const hinweise::Hinweise& daten) {
    const Anzeige anzeige = lauf.anzeige();
    if (anzeige.okAktiv || anzeige.weiterAktiv) {
        return std::nullopt; // not the state after a wrong check
    }
    const AuswahlDaten& d = lauf.daten();
    std::vector<hinweise::Wahl> wahl;
    for (std::size_t i = 0; i < d.selektoren.size(); ++i) {
        wahl.push_back({d.selektoren[i].ansicht, anzeige.kandidatenbild.at(i)});
    }
    // Kavento1's windows take their bodies from the store's set of the difficulty.
    return daten.fenster(hinweise::fensterKey(d.klasse, d.bilderAusSpeicher, leicht, anzeige.vorgabebild),
                         wahl);
}

int selektorDerLinie(const AuswahlDaten& daten, const hinweise::Linie& linie) {
    if (linie.rolle == hinweise::Rolle::Gegeben) {
        return -1;
    }
    for (std::size_t i = 0; i < daten.selektoren.size(); ++i) {
        if (daten.selektoren[i].ansicht == linie.riss) {
            return int(i);
        }
    }
    return -1;
}

} // namespace kavento::selection
