// SPDX-License-Identifier: GPL-3.0-or-later
// The native drawings of "Körper ansehen", for the browser tests to compare the page's canvas
// with: kavento-koerper-bild FILE BODY DPR [VIEWS [POSES]]. Prints, for the start view and then
// each view turned into, its name, the width, and the rows as 0 (white) and 1 (black); given
// POSES (separated by ";", each as the page reports it, "-30 20 0"), the same for each of those
// instead, named by the pose as given.
#include "WebKoerper.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void print(const kavento::web::WebKoerper& koerper, const std::string& name) {
    const int w = koerper.bildBreite();
    std::string rows;
    const auto& pixel = koerper.pixel();
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        rows += pixel[i] == 0xFF000000u ? '1' : '0';
        if ((i + 1) % std::size_t(w) == 0) {
            rows += '\n';
        }
    }
    std::cout << name << '\n' << w << '\n' << rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kavento-koerper-bild FILE BODY DPR [VIEWS [POSES]]\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        kavento::web::WebKoerper koerper(text.str(), std::stoi(argv[2]), argc > 4 ? argv[4] : "");
        const double dpr = std::stod(argv[3]);
        if (argc > 5) {
            std::istringstream poses(argv[5]);
            std::string pose;
            while (std::getline(poses, pose, ';')) {
                koerper.zeichnen(dpr, pose);
                print(koerper, pose);
            }
            return 0;
        }
        koerper.zeichnen(dpr);
        print(koerper, koerper.beschreibung());
        for (int i = 0; i < koerper.anzahlAnsichten(); ++i) {
            koerper.zuAnsicht(i);
            while (koerper.weiter(16)) {
            }
            koerper.zeichnen(dpr);
            print(koerper, koerper.beschreibung());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kavento-koerper-bild: %s\n", error.what());
        return 1;
    }
    return 0;
}
