// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ProgramState.h"

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavento {

// The ten view-selection windows. Each is named once, in kAuswahlFensterListe below; the run
// data, the layouts, the program descriptions and the browser's data read it from there.
enum class AuswahlFenster { KV1Fr, KV2FL, KV2FS, KV3FL, KV3FS, KV1Gr, KV2GL, KV2GS, KV3GL, KV3GS };

// What a window's launcher entries ask for.
enum class Aufgabe { Frontalriss, Normalrisse };

struct AuswahlFensterEintrag {
    AuswahlFenster fenster;
    std::string_view klasse; // the window's class and object name, e.g. "TfrmKV1Fr"
    // The title it has from its creation on. Kavento1's windows add the Schwierigkeit chosen at
    // every set-up; the others keep it.
    std::string_view titel;
    ProgramId program; // the program that opens it; its pictures live in that program's folder
    Aufgabe aufgabe;
    // The Schwierigkeit the window stands for (1 or 2); 0 where the launcher's entry sets it
    // (Kavento1 opens one window for both).
    int schwierigkeit;
};

// In the order of the enumeration. (TfrmKV3FS never had a title of its own; it is named after
// its sibling.)
inline constexpr std::array<AuswahlFensterEintrag, 10> kAuswahlFensterListe{{
    {AuswahlFenster::KV1Fr, "TfrmKV1Fr", "Kavento 1 (Frontalriss erkennen)", ProgramId::Kavento1,
     Aufgabe::Frontalriss, 0},
    {AuswahlFenster::KV2FL, "TfrmKV2FL", "Kavento 2 (Frontalriss erkennen): Schwierigkeit 1",
     ProgramId::Kavento3, Aufgabe::Frontalriss, 1},
    {AuswahlFenster::KV2FS, "TfrmKV2FS", "Kavento 2 (Frontalriss erkennen): Schwierigkeit 2",
     ProgramId::Kavento3, Aufgabe::Frontalriss, 2},
    {AuswahlFenster::KV3FL, "TfrmKV3FL", "Kavento 3 (Frontalriss erkennen): Schwierigkeit 1",
     ProgramId::Kavento4, Aufgabe::Frontalriss, 1},
    {AuswahlFenster::KV3FS, "TfrmKV3FS", "Kavento 3 (Frontalriss erkennen): Schwierigkeit 2",
     ProgramId::Kavento4, Aufgabe::Frontalriss, 2},
    {AuswahlFenster::KV1Gr, "TfrmKV1Gr", "Kavento 1 (Grund- und Aufriss erkennen)", ProgramId::Kavento1,
     Aufgabe::Normalrisse, 0},
    {AuswahlFenster::KV2GL, "TfrmKV2GL", "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 1",
     ProgramId::Kavento3, Aufgabe::Normalrisse, 1},
    {AuswahlFenster::KV2GS, "TfrmKV2GS", "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2",
     ProgramId::Kavento3, Aufgabe::Normalrisse, 2},
    {AuswahlFenster::KV3GL, "TfrmKV3GL", "Kavento 3 (Grund- und Aufriss erkennen): Schwierigkeit 1",
     ProgramId::Kavento4, Aufgabe::Normalrisse, 1},
    {AuswahlFenster::KV3GS, "TfrmKV3GS", "Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2",
     ProgramId::Kavento4, Aufgabe::Normalrisse, 2},
}};

[[nodiscard]] constexpr const AuswahlFensterEintrag& eintrag(AuswahlFenster fenster) {
    return kAuswahlFensterListe.at(static_cast<std::size_t>(fenster));
}

// The window of this class name ("TfrmKV2FL"), as the browser names it, or none.
[[nodiscard]] std::optional<AuswahlFenster> auswahlFensterNamens(std::string_view klasse);

// The folder of the window's own pictures and of the program it belongs to: "Kavento3".
[[nodiscard]] std::string programmOrdner(AuswahlFenster fenster);

// Every window a program may create: one of the view-selection windows, or one of the others.
class WindowId {
    enum class Andere { Auswertung, Bilder, Risse };

public:
    // Implicit: every view-selection window is a window.
    constexpr WindowId(AuswahlFenster fenster) : code_(static_cast<int>(fenster)) {} // NOLINT
    static const WindowId Auswertung;
    static const WindowId Bilder;
    static const WindowId Risse;

    // The view-selection window this is, or none.
    [[nodiscard]] constexpr std::optional<AuswahlFenster> auswahl() const {
        return code_ < kAndere ? std::optional<AuswahlFenster>(static_cast<AuswahlFenster>(code_))
                               : std::nullopt;
    }

    friend constexpr bool operator==(const WindowId&, const WindowId&) = default;
    friend constexpr auto operator<=>(const WindowId&, const WindowId&) = default;

private:
    // The selection windows by their enumerators, the others after them.
    static constexpr int kAndere = static_cast<int>(kAuswahlFensterListe.size());
    constexpr explicit WindowId(Andere andere) : code_(kAndere + static_cast<int>(andere)) {}

    int code_;
};

inline constexpr WindowId WindowId::Auswertung{WindowId::Andere::Auswertung};
inline constexpr WindowId WindowId::Bilder{WindowId::Andere::Bilder};
inline constexpr WindowId WindowId::Risse{WindowId::Andere::Risse};

} // namespace kavento
