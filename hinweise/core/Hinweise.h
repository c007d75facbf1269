// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The witnesses of one program, written at build time by the proof (kavento-warum) and read by
// the program and the browser edition alike: for every task and every wrong choice a pupil can
// make, the `Widerlegung` "Warum falsch?" shows, or none.
//
// Text, one record a line: "B picture view extent" for the picture and view of the lines after it,
// "W grund andere deine n" and its n "L" lines (one `Widerlegung`, coordinates in 1/256 px,
// numbered from 0 in the order written); "F key views = runs" for a selection window's body (the
// key "TfrmKV2GL 3", or "TfrmKV1Gr/leicht 13"; views "G:15 A:15 K:15" its selectors and their
// candidate counts; runs one witness number per choice, the first selector's candidate varying
// slowest, "-" for none, "7*12" for twelve of witness 7); "Q key = number" for a quiz answer (the
// key "2 imgG08 imgA09 | imgS01": the kind, the given pictures, the chosen ones).

#include "core/Erklaerung.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavento::hinweise {

// One selector of a choice: its view and the candidate it shows (from 1).
struct Wahl {
    Riss riss = Riss::Grundriss;
    int kandidat = 1;
};

class Hinweise {
public:
    // Reads what `schreibe` wrote; throws std::runtime_error naming the line on anything else.
    [[nodiscard]] static Hinweise lies(std::string_view text);
    [[nodiscard]] std::string schreibe() const;

    // The number of the witness, adding it unless an equal one is there.
    int fuege(const Widerlegung& widerlegung);
    // A body of a window: its selectors with their candidate counts, and per choice a witness
    // number or -1 (choices in the order described above).
    void setzeFenster(const std::string& key, std::vector<std::pair<Riss, int>> selektoren,
                      std::vector<int> nummern);
    void setzeQuiz(const std::string& key, int nummer);

    // The witness of the choice, whatever order its selectors come in, or none.
    [[nodiscard]] std::optional<Widerlegung> fenster(const std::string& key,
                                                     const std::vector<Wahl>& wahl) const;
    [[nodiscard]] std::optional<Widerlegung> quiz(const std::string& key) const;

    [[nodiscard]] std::size_t anzahl() const { return widerlegungen_.size(); }

private:
    struct Fenster {
        std::vector<std::pair<Riss, int>> selektoren;
        std::vector<int> nummern;
    };
    std::vector<Widerlegung> widerlegungen_;
    std::map<std::string, int> index_; // a witness as written, to its number
    std::map<std::string, Fenster> fenster_;
    std::map<std::string, int> quiz_;
};

// The key of a selection window's body: the window class, with "/leicht" or "/schwer" where the
// window's bodies depend on the difficulty.
[[nodiscard]] std::string fensterKey(const std::string& klasse, bool nachSchwierigkeit, bool leicht,
                                     int koerper);

// The key of a quiz answer.
[[nodiscard]] std::string quizKey(int art, const std::vector<std::string>& gegeben,
                                  const std::vector<std::string>& gewaehlt);

} // namespace kavento::hinweise
