// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Auswahlstand.h"
#include "core/Hinweise.h"
#include "core/ProgramState.h"
#include "quiz/core/Quiz.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavento::web {

// One program's session in the browser edition: the program state, the run of every
// exercise window it opened and the quiz, over the same cores as the desktop. Every operation
// returns what the page must show as JSON (UTF-8), so the pages only mirror it, and the
// native trace prints the same text for the same operations.
class WebSitzung {
public:
    explicit WebSitzung(int program);
    ~WebSitzung();
    WebSitzung(const WebSitzung&) = delete;
    WebSitzung& operator=(const WebSitzung&) = delete;

    void seed(std::uint32_t seed);
    // Seeds from the clock, as the desktop does without --seed; returns the seed.
    std::uint32_t seedAusUhr();

    // What a launcher entry writes before it opens its window.
    void setzeModus(bool leicht, int aufgabenart);

    // A view-selection window, by class name ("TfrmKV1Fr"): set-up, the arrows of the
    // selector at `selektor` (selector order), OK and "Weiter". Each returns the display.
    std::string auswahlOeffnen(const std::string& klasse);
    std::string auswahlSchritt(const std::string& klasse, int selektor, bool vorwaerts);
    // {"richtig":…, "meldung":{…, "anzeige": the display while the box is open}, "anzeige":…}
    std::string auswahlPruefen(const std::string& klasse);
    std::string auswahlWeiter(const std::string& klasse);
    std::string auswahlAnzeige(const std::string& klasse) const;
    // For the windows that copy their candidates from the picture store: per selector, the body
    // whose picture each candidate shows ([[3, 7, …], …]), at the difficulty of the last set-up.
    std::string auswahlQuellen(const std::string& klasse) const;

    // The quiz window: activation, answer button 0 to 3 (A to D), "Weiter", "Neuer Durchgang",
    // closing. Each returns {"ereignisse":[…], "fenster":…}: the message boxes and evaluations
    // in the order the window shows them, each with the window as it stands behind it.
    std::string quizAktivieren();
    std::string quizAntwort(int knopf);
    std::string quizWeiter();
    std::string quizNeu();
    std::string quizSchliessen();
    // The pictures of the task the quiz has closed and still shows; none while one is open.
    [[nodiscard]] std::vector<quiz::Picture> quizGeloest() const;
    // The same as text for the page ("G3 A5"), empty while a task is open.
    [[nodiscard]] std::string quizGeloestText() const;

    // Closing an exercise window by its Datei menu shows the evaluation first when this is true.
    [[nodiscard]] bool schliessenZeigtAuswertung() const;
    // One opening of the evaluation dialog: what it shows, and the percentage it writes.
    std::string auswerten();
    // The evaluation dialog has come to rest.
    void auswertungBeendet();

    [[nodiscard]] std::string uebungsstand() const;

    // "Warum falsch?": the program's witnesses (the text kavento-warum wrote) and, after a wrong
    // check or a wrong quiz answer, the explanation the page shows: {"satz", "ort", "ansage",
    // "marken": [{"selektor" (-1 for a given view), "riss", "bild" (the quiz's image),
    // "x1", "y1", "x2", "y2"}]}, or null where there is none.
    void ladeHinweise(const std::string& text);
    std::string auswahlWarumFalsch(const std::string& klasse) const;
    std::string quizWarumFalsch() const;

private:
    class QuizAufzeichnung;
    selection::Auswahllauf& lauf(const std::string& klasse);
    const selection::Auswahllauf& lauf(const std::string& klasse) const;
    std::string quizErgebnis();

    ProgramId program_;
    ProgramState state_;
    std::map<std::string, std::unique_ptr<selection::Auswahllauf>> laeufe_;
    std::unique_ptr<QuizAufzeichnung> quizAnsicht_;
    std::unique_ptr<quiz::Quiz> quiz_;
    hinweise::Hinweise hinweise_;
    std::optional<quiz::Button> quizFalsch_; // the last answer, while it was wrong
};

// A seed given in the address, by the rule the desktop applies to --seed (parseSeed).
// {"gueltig":true,"seed":N} or {"gueltig":false}.
std::string seedAusText(const std::string& text);

// The picture export's file-name rule, as JSON, with its errors: "keinName", shown instead of
// writing when the path gives no name (else null), and "nichtErstellt", when writing fails.
std::string exportZiel(const std::string& pfad);

} // namespace kavento::web
