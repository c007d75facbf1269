// SPDX-License-Identifier: GPL-3.0-or-later
// The native drawings of "Körper ansehen" at rest, for the browser tests to compare the page's
// canvas with: kavento-koerper-bild FILE BODY DPR [VIEWS]. Prints, for the start view and then
// each view turned into, its name, the width, and the rows as 0 (white) and 1 (black).
#include "WebKoerper.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void print(kavento::web::WebKoerper& koerper, double dpr) {
    koerper.zeichnen(dpr);
    const int w = koerper.bildBreite();
    std::string rows;
    const auto& pixel = koerper.pixel();
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        rows += pixel[i] == 0xFF000000u ? '1' : '0';
        if ((i + 1) % std::size_t(w) == 0) {
            rows += '\n';
        }
    }
    std::cout << koerper.beschreibung() << '\n' << w << '\n' << rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kavento-koerper-bild FILE BODY DPR [VIEWS]\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        kavento::web::WebKoerper koerper(text.str(), std::stoi(argv[2]), argc > 4 ? argv[4] : "");
        const double dpr = std::stod(argv[3]);
        print(koerper, dpr);
        for (int i = 0; i < koerper.anzahlAnsichten(); ++i) {
            koerper.zuAnsicht(i);
            while (koerper.weiter(16)) {
            }
            print(koerper, dpr);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kavento-koerper-bild: %s\n", error.what());
        return 1;
    }
    return 0;
}
