// SPDX-License-Identifier: GPL-3.0-or-later
// kavento-koerper-series: one turn of a body as a picture series, as the window draws it
// through the window's own drawing (for the README; scripts/koerper-series writes docs/koerper/).
//
//   kavento-koerper-series CATALOGUE BODY VIEW FRAMES OUT_PREFIX
//
// writes OUT_PREFIX-01.png ... from the start view to VIEW (grundriss, aufriss, kreuzriss or
// frontalriss), FRAMES pictures evenly spaced in time, the last one at rest.
#include "KoerperAnsicht.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <QApplication>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kavento;
using kavento::KoerperCanvas;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fputs("Aufruf: kavento-koerper-series KATALOG KÖRPER ANSICHT BILDER PRÄFIX\n", stderr);
        return 2;
    }
    try {
        const drawing::Catalogue c = drawing::readCatalogue(argv[1]);
        const koerper::Boundary body = drawing::Model(c, c.body(std::atoi(argv[2]))).boundary();
        const std::string word = argv[3];
        Riss view = Riss::Frontalriss;
        for (const Riss v : {Riss::Grundriss, Riss::Aufriss, Riss::Kreuzriss, Riss::Frontalriss}) {
            if (word == namen(v).wort) {
                view = v;
            }
        }
        const int frames = std::max(2, std::atoi(argv[4]));
        koerper::Turning turning({view});
        turning.turnTo(view);
        const KoerperCanvas canvas(body, c.scale, turning, nullptr);
        for (int i = 0; i < frames; ++i) {
            if (i > 0) {
                turning.advance(koerper::kTurnMilliseconds / (frames - 1));
            }
            const QImage image = canvas.picture(1.0);
            const QString name = QStringLiteral("%1-%2.png")
                                     .arg(QString::fromLocal8Bit(argv[5]))
                                     .arg(i + 1, 2, 10, QLatin1Char('0'));
            if (!image.save(name, "PNG")) {
                throw std::runtime_error("kann " + name.toStdString() + " nicht schreiben");
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kavento-koerper-series: %s\n", error.what());
        return 1;
    }
    return 0;
}
