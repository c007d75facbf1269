// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Auswahldaten.h"
#include "core/Random.h"
#include "core/Uebungsstand.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavento::selection {

enum class Meldungsart { Information, Fehler };

struct Meldung {
    Meldungsart art;
    std::string text;
    bool operator==(const Meldung&) const = default;
};

inline constexpr std::string_view kRichtigGewaehlt = "Du hast richtig gewählt !";
inline constexpr std::string_view kAuswahlFalsch = "Deine Auswahl ist leider falsch !";

// The run state of a view-selection window. Selector vectors follow the order of
// AuswahlDaten::selektoren.
// Where the keys go after an operation, as the window sets its focus: the selector first in the
// window's reading order (after the set-up and after "Weiter"), "Weiter" (once a check has
// solved the body), or wherever the focus was.
enum class Fokus { Bleibt, ErsterSelektor, Weiter };

struct Auswahlstand {
    int koerperMax = 0;
    int aktKoerper = 0;     // body on display, 1 to koerperMax; 0 before the first set-up
    int vorigerKoerper = 0; // body of the last draw
    std::vector<int> kandidat;
    std::vector<int> kandidatMax;
    std::vector<bool> gefunden; // found flags; used where the window judges by them
    bool pfeileAktiv = false;   // the arrow buttons of every selector not locked by its found flag
    bool okAktiv = false;
    bool weiterAktiv = false;
    bool koerperMaxImLabel = false; // "1 / 23" after the set-up, the bare count after "Weiter"
    Fokus fokus = Fokus::Bleibt;    // set by the last operation
};

// What the window shows: one visible entry per picture list, three label texts (UTF-8), the
// title and the enabled buttons. Every other entry of every list is hidden.
struct Anzeige {
    std::string titel;
    int vorgabebild = 0;             // visible entry of each Vorgabebilder list; 0: none
    std::vector<int> kandidatenbild; // visible entry of each selector's list, in selector order
    std::string anzahlKoerper;
    std::string anzahlVersuche;
    std::string gesamtanzahl;
    std::vector<bool> pfeileAktiv; // each selector's pair of arrow buttons, in selector order
    bool okAktiv = false;
    bool weiterAktiv = false;
    Fokus fokus = Fokus::Bleibt;
    bool operator==(const Anzeige&) const = default;
};

// Shows a modal message box and returns once the pupil has closed it.
using MeldungZeigen = std::function<void(const Meldung&)>;

// The run of one view-selection window: its state and the five operations. It writes the
// program-wide tally and draws from the program's generator, which it never seeds.
//
// A window calls an operation from the matching event and then mirrors anzeige() into its
// controls. A check shows its message through the callback while the tally still holds the
// old attempt counts (only AnzahlRichtig has been counted); counts, found flags and buttons
// change after the box is closed. An operation whose button is disabled does nothing.
class Auswahllauf {
public:
    Auswahllauf(AuswahlFenster fenster, Uebungsstand& uebungsstand, Random& random);

    // FormActivate: a new run. `leicht` chooses the difficulty of the Kavento1 windows.
    void setUp(bool leicht);
    // The arrow buttons of the selector that picks `ansicht`.
    void stepForward(Riss ansicht);
    void stepBack(Riss ansicht);
    // OK: judges the selection, shows the message, counts the attempt. True when right.
    bool check(const MeldungZeigen& zeigen);
    // "Weiter": a different body and new start candidates.
    void nextBody();

    [[nodiscard]] const Auswahlstand& stand() const { return stand_; }
    [[nodiscard]] const AuswahlDaten& daten() const { return *daten_; }
    [[nodiscard]] AuswahlFenster fenster() const { return fenster_; }
    [[nodiscard]] Anzeige anzeige() const;
    // The candidate the selector of `ansicht` shows.
    [[nodiscard]] int kandidat(Riss ansicht) const { return stand_.kandidat[index(ansicht)]; }
    [[nodiscard]] bool gefunden(Riss ansicht) const { return stand_.gefunden[index(ansicht)]; }
    // Whether the arrow buttons of the selector at `i` (selector order) can be used.
    [[nodiscard]] bool pfeileAktiv(std::size_t i) const { return stand_.pfeileAktiv && !stand_.gefunden[i]; }

private:
    [[nodiscard]] std::size_t index(Riss ansicht) const;
    void step(Riss ansicht, int richtung);
    void drawStartCandidates();
    void searching();

    AuswahlFenster fenster_;
    Uebungsstand& uebungsstand_;
    Random& random_;
    const AuswahlDaten* daten_;
    Auswahlstand stand_;
};

} // namespace kavento::selection
