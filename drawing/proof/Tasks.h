// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every task that offers candidates, from the data the programs run on: the quiz's four tables,
// the Normalrisstabelle of Kavento1 and the selection data of the windows of Kavento3 and
// Kavento4. The proof's sweep and the witnesses of "Warum falsch?" read them alike.

#include "core/Auswahldaten.h"
#include "core/Hinweise.h"
#include "core/Normalrisstabelle.h"
#include "proof/Pictures.h"
#include "proof/Witness.h"
#include "quiz/core/Aufgaben.h"

#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kavento::drawing::proof::testing {

namespace sel = kavento::selection;

// The quiz: one task per row of a table.
inline std::vector<Task> quizTasks(const Catalogue& catalogue, const Pictures& pictures, int art) {
    using namespace kavento::quiz;
    // Goes from a column's cell to its picture set and from the set's name to the spec, so a row
    // needs to supply only the number.
    auto picture = [&](Cell cell, int number) {
        return pictures.at(pictures.spec(namen(setOf(cell)).bildname), number);
    };
    std::vector<Task> tasks;
    const TableShape& shape = tableShape(art);
    for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
        const auto row = aufgabenZeile(art, n);
        // Columns count from 1 and both arrays from 0, so column 3 reads content.at(2) and row[2].
        auto cell = [&](int column) -> TargetPicture {
            return picture(shape.content.at(std::size_t(column) - 1), row[std::size_t(column) - 1]);
        };
        Task task{
            "Aufgaben" + std::to_string(art) + " row " + std::to_string(n), &catalogue, {}, {Selector{}}};
        // Column 1 is given, column 2 holds the number of the right pair, and each pair is split
        // over two blocks: pair 1 takes columns 3 and 5, pair 2 columns 4 and 6. A 2 in row[1]
        // makes the second pair right.
        if (art == 1) {
            task.given = {cell(1)};
            for (int pair = 1; pair <= 2; ++pair) {
                const TargetPicture g = cell(2 + pair);
                const TargetPicture a = cell(4 + pair);
                task.selectors[0].options.push_back({g.name + "/" + a.name, {g, a}, pair == row[1]});
            }
        } else {
            for (int column = 1; column < shape.rightColumn; ++column) {
                task.given.push_back(cell(column));
            }
            for (int column = shape.firstCandidateColumn; column < shape.firstCandidateColumn + 4; ++column) {
                // The right column repeats the picture number of the right candidate: with 17
                // there and candidates 4, 17, 9 and 12, the second is right. Two candidates with
                // the same number would both count as right.
                const bool right = row[std::size_t(column) - 1] == row[std::size_t(shape.rightColumn) - 1];
                task.selectors[0].options.push_back(single(cell(column), right));
            }
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// Kavento1: the Frontalriss window (Aufriss and Grundriss given) and the Normalriss window
// (Frontalriss given, Aufriss and Grundriss chosen from the candidates its table copies).
inline std::vector<Task> kavento1Tasks(const Catalogue& catalogue, const Pictures& pictures,
                                       std::span<const sel::Normalriss> table, bool frontalWindow) {
    const PictureSpec& fr = pictures.spec("", Riss::Frontalriss);
    const PictureSpec& ar = pictures.spec("", Riss::Aufriss);
    const PictureSpec& gr = pictures.spec("", Riss::Grundriss);
    const int bodies = int(table.size());
    std::vector<Task> tasks;
    for (int k = 1; k <= bodies; ++k) {
        // warumKey takes this name apart again: the class must come first, without a space, and
        // the body number last, after a space.
        const std::string window(
            eintrag(frontalWindow ? AuswahlFenster::KV1Fr : AuswahlFenster::KV1Gr).klasse);
        Task task{window + " body " + std::to_string(k), &catalogue, {}, {}};
        if (frontalWindow) {
            task.given = {pictures.at(ar, k), pictures.at(gr, k)};
            Selector s;
            for (int c = 1; c <= bodies; ++c) {
                s.options.push_back(single(pictures.at(fr, c), c == k));
            }
            task.selectors.push_back(std::move(s));
        } else {
            task.given = {pictures.at(fr, k)};
            for (const auto& [column, spec] :
                 {std::pair{&sel::Normalriss::aufriss, &ar}, {&sel::Normalriss::grundriss, &gr}}) {
                Selector s;
                int counter = 0;
                for (int b = 1; b <= bodies; ++b) {
                    // A column gives each body the number of its candidate, and bodies with the
                    // same number share one picture. Only a body whose number exceeds `counter`
                    // adds an option: 1, 1, 2, 1, 3 offers the pictures of bodies 1, 3 and 5, and
                    // body 4 has candidate 1 as its right answer. This relies on new numbers
                    // appearing in the order 1, 2, 3, because `counter` rises by one each time.
                    if (table[std::size_t(b) - 1].*column > counter) {
                        ++counter;
                        Option o =
                            single(pictures.at(*spec, b), counter == table[std::size_t(k) - 1].*column);
                        o.name = window + " candidate " + std::to_string(counter) + " (" + o.name + ")";
                        s.options.push_back(std::move(o));
                    }
                }
                task.selectors.push_back(std::move(s));
            }
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// Kavento3 and Kavento4: a window's tasks from its selection data and its own pictures.
inline std::vector<Task> windowTasks(const Catalogue& catalogue, const Pictures& pictures,
                                     sel::AuswahlFenster fenster) {
    const sel::AuswahlDaten& data = sel::auswahlDaten(fenster, true);
    // A window whose only selector asks for the Frontalriss gives the window's composite picture
    // instead; in the others the Frontalriss is given and the selectors ask for their own views.
    const bool frontal = data.selektoren.size() == 1 && data.selektoren[0].ansicht == Riss::Frontalriss;
    std::vector<Task> tasks;
    for (int k = 1; k <= data.koerperMax; ++k) {
        Task task{data.klasse + " body " + std::to_string(k), &catalogue, {}, {}};
        if (frontal) {
            for (const PictureSpec& spec : catalogue.pictures) {
                if (spec.window == data.klasse && spec.composite()) {
                    task.given = {pictures.at(spec, k)};
                }
            }
        } else {
            task.given = {pictures.at(pictures.spec(data.klasse, Riss::Frontalriss), k)};
        }
        for (const sel::SelektorDaten& s : data.selektoren) {
            const PictureSpec& spec = pictures.spec(data.klasse, s.ansicht);
            Selector selector;
            for (int c = 1; c <= s.kandidatMax; ++c) {
                // The right number comes from richtigFuer, so several bodies can share one
                // candidate; a number outside 1 to kandidatMax would leave the selector without a
                // right option.
                Option o = single(pictures.at(spec, c), c == s.richtigFuer(k));
                o.name = data.klasse + "/" + o.name;
                selector.options.push_back(std::move(o));
            }
            task.selectors.push_back(std::move(selector));
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// `tasks` is a plain function pointer, which cannot carry a table, store or window along; the
// templates below bind these as template arguments instead. `name` also steers warumKey, which
// reads its start and end.
struct Part {
    const char* name;
    const char* catalogue;
    std::vector<Task> (*tasks)(const Catalogue&, const Pictures&);
};

// A test parameter reads as its part's name (in the test's name and in ctest's list alike).
inline void PrintTo(const Part& part, std::ostream* out) {
    *out << part.name;
}

inline constexpr auto partName = [](const auto& info) { return std::string(info.param.name); };

// The part's tasks, or only the task the environment variable names (e.g. "Aufgaben3 row 13").
inline std::vector<Task> tasksOf(const Part& part, const Catalogue& catalogue, const Pictures& pictures,
                                 const char* onlyVariable) {
    std::vector<Task> tasks = part.tasks(catalogue, pictures);
    // An unset variable keeps all tasks. Once set, it must equal the full task name; an unknown or
    // empty value leaves no task at all.
    if (const char* only = std::getenv(onlyVariable)) {
        std::erase_if(tasks, [&](const Task& t) { return t.name != only; });
    }
    return tasks;
}

// The key of a window task's witnesses as the programs look them up ("TfrmKV2GL 3",
// "TfrmKV1Gr/leicht 13"); quiz tasks are looked up by their pictures instead.
inline std::string warumKey(const Part& part, const Task& task) {
    // For part "KV1GrLeicht" and task "TfrmKV1Gr body 13" the cuts at the first and last space
    // give the class TfrmKV1Gr and body 13, and both flags are true. The flags come from the part
    // because the task's name does not tell the easy store from the hard one. std::stoi throws if
    // no number follows the last space.
    const std::string name = part.name;
    const std::string klasse = task.name.substr(0, task.name.find(' ')); // "TfrmKV2GL body 3"
    const int body = std::stoi(task.name.substr(task.name.rfind(' ') + 1));
    return kavento::hinweise::fensterKey(klasse, name.starts_with("KV1"), name.ends_with("Leicht"), body);
}

// The view a selector chooses.
inline Riss rissOf(const Selector& s) {
    // Reads the first picture of the first option, so the selector must have one; for a quiz pair
    // the second picture's view is not reported.
    return s.options.front().pictures.front().spec->view;
}

template <int Art> std::vector<Task> quiz(const Catalogue& c, const Pictures& p) {
    return quizTasks(c, p, Art);
}
template <bool Frontal> std::vector<Task> easyStore(const Catalogue& c, const Pictures& p) {
    return kavento1Tasks(c, p, sel::kNormalrisstabelleLeicht, Frontal);
}
template <bool Frontal> std::vector<Task> hardStore(const Catalogue& c, const Pictures& p) {
    return kavento1Tasks(c, p, sel::kNormalrisstabelleSchwer, Frontal);
}
template <sel::AuswahlFenster F> std::vector<Task> window(const Catalogue& c, const Pictures& p) {
    return windowTasks(c, p, F);
}

// Built once, at the first call, and then shared, so references to its parts stay valid. The
// windows' numbers lag the catalogues' by one: KV2 reads kavento3, KV3 reads kavento4. A new
// Kavento1 part needs a name that starts with KV1, and ends with Leicht for the easy store, or
// warumKey passes other flags.
inline const std::vector<Part>& parts() {
    static const std::vector<Part> p{
        {"Quiz1", "kavento2.kat", quiz<1>},
        {"Quiz2", "kavento2.kat", quiz<2>},
        {"Quiz3", "kavento2.kat", quiz<3>},
        {"Quiz4", "kavento2.kat", quiz<4>},
        {"KV1FrLeicht", "kavento1-leicht.kat", easyStore<true>},
        {"KV1GrLeicht", "kavento1-leicht.kat", easyStore<false>},
        {"KV1FrSchwer", "kavento1-schwer.kat", hardStore<true>},
        {"KV1GrSchwer", "kavento1-schwer.kat", hardStore<false>},
        {"KV2FL", "kavento3-leicht.kat", window<sel::AuswahlFenster::KV2FL>},
        {"KV2GL", "kavento3-leicht.kat", window<sel::AuswahlFenster::KV2GL>},
        {"KV2FS", "kavento3-schwer.kat", window<sel::AuswahlFenster::KV2FS>},
        {"KV2GS", "kavento3-schwer.kat", window<sel::AuswahlFenster::KV2GS>},
        {"KV3FL", "kavento4-leicht.kat", window<sel::AuswahlFenster::KV3FL>},
        {"KV3GL", "kavento4-leicht.kat", window<sel::AuswahlFenster::KV3GL>},
        {"KV3FS", "kavento4-schwer.kat", window<sel::AuswahlFenster::KV3FS>},
        {"KV3GS", "kavento4-schwer.kat", window<sel::AuswahlFenster::KV3GS>},
    };
    return p;
}

} // namespace kavento::drawing::proof::testing
