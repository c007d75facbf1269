// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the run logic of a view-selection window with the seed a program was started with, and
// prints what a pupil who knows the answers would do: the arrow clicks to the right answer of the
// first `rounds` bodies (one "Weiter" between them), with the places of the buttons in the
// window's client area. The acceptance scripts follow this plan against the real program.
//
//   kavento_acceptance_plan WINDOW LEICHT SEED ROUNDS
//   WINDOW: KV1Fr KV1Gr KV2FL KV2FS KV2GL KV2GS KV3FL KV3FS KV3GL KV3GS; LEICHT: 1 or 0
//
// Output lines: "title T", "ok X Y", "weiter X Y", then per body "round N" followed by one
// "click X Y" per arrow press.
#include "SelectionLayouts.h"
#include "SelectorAnsicht.h"
#include "core/Auswahlstand.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace kavento;
using namespace kavento::selection;

namespace {

struct Window {
    AuswahlFenster fenster;
    [[nodiscard]] const SelectionWindowLayout& layout() const { return windowLayout(fenster); }
};

const std::map<std::string, Window>& windows() {
    static const std::map<std::string, Window> all{
        {"KV1Fr", {AuswahlFenster::KV1Fr}}, {"KV1Gr", {AuswahlFenster::KV1Gr}},
        {"KV2FL", {AuswahlFenster::KV2FL}}, {"KV2FS", {AuswahlFenster::KV2FS}},
        {"KV2GL", {AuswahlFenster::KV2GL}}, {"KV2GS", {AuswahlFenster::KV2GS}},
        {"KV3FL", {AuswahlFenster::KV3FL}}, {"KV3FS", {AuswahlFenster::KV3FS}},
        {"KV3GL", {AuswahlFenster::KV3GL}}, {"KV3GS", {AuswahlFenster::KV3GS}},
    };
    return all;
}

void printCentre(const char* what, const Box& box) {
    std::printf("%s %d %d\n", what, box.x + box.width / 2, box.y + box.height / 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || !windows().contains(argv[1])) {
        std::fprintf(stderr, "Aufruf: %s FENSTER LEICHT SEED RUNDEN\n", argv[0]);
        return 2;
    }
    const Window& window = windows().at(argv[1]);
    const bool leicht = std::string(argv[2]) == "1";
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const int rounds = std::atoi(argv[4]);
    const SelectionWindowLayout& layout = window.layout();

    // The launcher seeds the generator before any exercise window draws from it.
    Random random(seed);
    Uebungsstand tally;
    Auswahllauf lauf(window.fenster, tally, random);
    lauf.setUp(leicht);
    std::printf("title %s\n", lauf.daten().titel.c_str());
    printCentre("ok", layout.ok.box);
    printCentre("weiter", layout.weiter.box);

    for (int round = 1; round <= rounds; ++round) {
        if (round > 1) {
            lauf.nextBody();
        }
        std::printf("round %d\n", round);
        for (std::size_t i = 0; i < layout.candidates.size(); ++i) {
            const Riss ansicht = layout.candidates[i].view;
            const SelektorDaten& selektor = lauf.daten().selektor(ansicht);
            const int max = selektor.kandidatMax;
            const int forward =
                ((selektor.richtigFuer(lauf.stand().aktKoerper) - lauf.kandidat(ansicht)) % max + max) % max;
            // The shorter way round the circle, as a pupil who knows the answer would go.
            const bool back = max - forward < forward;
            const Box& button = back ? layout.arrows[i].left : layout.arrows[i].right;
            for (int n = 0; n < (back ? max - forward : forward); ++n) {
                printCentre("click", button);
            }
        }
        // Step the replay to the right answer and judge it, as the window does.
        for (std::size_t i = 0; i < layout.candidates.size(); ++i) {
            const Riss ansicht = layout.candidates[i].view;
            const int right = lauf.daten().selektor(ansicht).richtigFuer(lauf.stand().aktKoerper);
            while (lauf.kandidat(ansicht) != right) {
                lauf.stepForward(ansicht);
            }
        }
        if (!lauf.check([](const Meldung&) {})) {
            std::fprintf(stderr, "the replayed answer is not right\n");
            return 1;
        }
    }
    return 0;
}
