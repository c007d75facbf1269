// SPDX-License-Identifier: GPL-3.0-or-later
// kavento-warum: the witnesses of "Warum falsch?" for every program, from the proof. For every
// task of every table and window and every wrong choice a pupil can make, the fewest lines that
// make it impossible (hinweise/core/Hinweise.h gives the format).
//   kavento-warum OUT_DIR    writes OUT_DIR/Kavento1.warum ... Kavento4.warum
#include "core/Hinweise.h"
#include "proof/Tasks.h"
#include "proof/Witness.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using kavento::Riss;
using namespace kavento::drawing;
using namespace kavento::drawing::proof;
using namespace kavento::drawing::proof::testing;
namespace hw = kavento::hinweise;

namespace {

// The digit at index 7 picks the program: "kavento3-leicht.kat" gives "3" and so "Kavento3". The
// name must therefore start with exactly seven characters before a one-digit number; a name
// shorter than seven makes substr throw.
std::string programOf(const std::string& catalogue) {
    return "Kavento" + catalogue.substr(7, 1); // "kavento3-leicht.kat"
}

std::vector<std::string> names(const std::vector<TargetPicture>& pictures) {
    std::vector<std::string> out;
    for (const TargetPicture& p : pictures) {
        out.push_back(p.name);
    }
    return out;
}

// A quiz task is answered through its first selector alone, so the task must have at least one.
// Each entry is keyed by picture names, and a wrong option without a witness gets no entry.
void addQuiz(hw::Hinweise& h, proof::Prover& prover, const Task& task, int art) {
    for (std::size_t o = 0; o < task.selectors[0].options.size(); ++o) {
        const Option& option = task.selectors[0].options[o];
        if (option.right) {
            continue;
        }
        if (const auto w = proof::widerlegung(prover, task, {o})) {
            h.setzeQuiz(hw::quizKey(art, names(task.given), names(option.pictures)), h.fuege(*w));
        }
    }
}

// Stores one number for every combination of options, right ones included, so that a combination
// can be found by its position alone.
void addWindow(hw::Hinweise& h, proof::Prover& prover, const Task& task, const std::string& key) {
    std::vector<std::pair<Riss, int>> selectors;
    for (const Selector& s : task.selectors) {
        selectors.emplace_back(rissOf(s), int(s.options.size()));
    }
    std::vector<int> numbers;
    // Works like a counter whose last selector turns fastest. With 3 and 4 options, the choice (1,
    // 2) lands at index 1 * 4 + 2 = 6 of 12.
    std::vector<std::size_t> choice(task.selectors.size(), 0);
    std::function<void(std::size_t)> each = [&](std::size_t s) {
        if (s == choice.size()) {
            const auto w = proof::widerlegung(prover, task, choice);
            // The -1 holds the place of a combination without a witness; leaving it out would
            // shift all later positions.
            numbers.push_back(w ? h.fuege(*w) : -1);
            return;
        }
        for (std::size_t o = 0; o < task.selectors[s].options.size(); ++o) {
            choice[s] = o;
            each(s + 1);
        }
    };
    each(0);
    h.setzeFenster(key, std::move(selectors), std::move(numbers));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: kavento-warum AUSGABEORDNER\n");
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out);
        // Parts whose catalogues belong to the same program collect in one entry, so files are
        // written only after the last part.
        std::map<std::string, hw::Hinweise> programs;
        for (const Part& part : parts()) {
            const Catalogue catalogue =
                readCatalogue(std::string(KAVENTO_CATALOGUE_DIR "/") + part.catalogue);
            const Pictures pictures(catalogue);
            proof::Prover prover(catalogue);
            hw::Hinweise& h = programs[programOf(part.catalogue)];
            const std::string name = part.name;
            for (const Task& task : part.tasks(catalogue, pictures)) {
                if (name.starts_with("Quiz")) {
                    // The quiz number is the last character of the part's name, so only a single
                    // digit works: '2' - '0' is 2.
                    addQuiz(h, prover, task, name.back() - '0');
                    continue;
                }
                addWindow(h, prover, task, warumKey(part, task));
            }
        }
        for (const auto& [program, h] : programs) {
            std::ofstream file(out / (program + ".warum"), std::ios::binary);
            file << h.schreibe();
            // Also catches a file that could not be opened, since writing to such a stream leaves
            // it failed.
            if (!file) {
                std::fprintf(stderr, "kavento-warum: %s kann nicht geschrieben werden\n", program.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavento-warum: %s\n", e.what());
        return 1;
    }
    return 0;
}
