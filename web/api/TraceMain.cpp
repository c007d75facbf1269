// SPDX-License-Identifier: GPL-3.0-or-later
// kavento-web-trace: applies operations read from standard input, one a line, to the native
// build of the browser edition's session and prints each result on a line of its own. The
// WebAssembly build run with the same lines must print the same text.
#include "WebSitzung.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

int main() {
    using kavento::web::WebSitzung;
    std::unique_ptr<WebSitzung> sitzung;
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        std::istringstream in(zeile);
        std::string op;
        in >> op;
        std::string a;
        // The text after the operation and one space, spaces included.
        const std::string rest = zeile.size() > op.size() ? zeile.substr(op.size() + 1) : std::string();
        std::string out = "-";
        if (op == "sitzung") {
            int program = 0;
            in >> program;
            sitzung = std::make_unique<WebSitzung>(program);
        } else if (op == "seed") {
            std::uint32_t seed = 0;
            in >> seed;
            sitzung->seed(seed);
        } else if (op == "modus") {
            int leicht = 0, art = 0;
            in >> leicht >> art;
            sitzung->setzeModus(leicht != 0, art);
        } else if (op == "oeffne") {
            in >> a;
            out = sitzung->auswahlOeffnen(a);
        } else if (op == "schritt") {
            int selektor = 0, vorwaerts = 0;
            in >> a >> selektor >> vorwaerts;
            out = sitzung->auswahlSchritt(a, selektor, vorwaerts != 0);
        } else if (op == "pruefe") {
            in >> a;
            out = sitzung->auswahlPruefen(a);
        } else if (op == "quellen") {
            in >> a;
            out = sitzung->auswahlQuellen(a);
        } else if (op == "weiter") {
            in >> a;
            out = sitzung->auswahlWeiter(a);
        } else if (op == "quizAktivieren") {
            out = sitzung->quizAktivieren();
        } else if (op == "quizAntwort") {
            int knopf = 0;
            in >> knopf;
            out = sitzung->quizAntwort(knopf);
        } else if (op == "quizWeiter") {
            out = sitzung->quizWeiter();
        } else if (op == "quizNeu") {
            out = sitzung->quizNeu();
        } else if (op == "quizSchliessen") {
            out = sitzung->quizSchliessen();
        } else if (op == "schliessen") {
            out = sitzung->schliessenZeigtAuswertung() ? "true" : "false";
        } else if (op == "auswerten") {
            out = sitzung->auswerten();
        } else if (op == "beendet") {
            sitzung->auswertungBeendet();
        } else if (op == "hinweise") {
            // The witnesses from a file (the text kavento-warum wrote), as the page hands them over.
            std::ifstream file(rest, std::ios::binary);
            if (!file) {
                std::cerr << "kavento-web-trace: " << rest << " nicht lesbar\n";
                return 2;
            }
            sitzung->ladeHinweise(std::string(std::istreambuf_iterator<char>(file), {}));
        } else if (op == "warum") {
            in >> a;
            out = sitzung->auswahlWarumFalsch(a);
        } else if (op == "quizWarum") {
            out = sitzung->quizWarumFalsch();
        } else if (op == "stand") {
            out = sitzung->uebungsstand();
        } else if (op == "seedtext") {
            out = kavento::web::seedAusText(rest);
        } else if (op == "export") {
            out = kavento::web::exportZiel(rest);
        } else {
            std::cerr << "kavento-web-trace: unbekannte Operation " << op << '\n';
            return 2;
        }
        std::cout << out << '\n';
    }
    return 0;
}
