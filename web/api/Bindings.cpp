// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's interface to the cores.
#include "WebKoerper.h"
#include "WebSitzung.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(kavento) {
    using kavento::web::WebSitzung;
    emscripten::class_<WebSitzung>("WebSitzung")
        .constructor<int>()
        .function("seed", &WebSitzung::seed)
        .function("seedAusUhr", &WebSitzung::seedAusUhr)
        .function("setzeModus", &WebSitzung::setzeModus)
        .function("auswahlOeffnen", &WebSitzung::auswahlOeffnen)
        .function("auswahlSchritt", &WebSitzung::auswahlSchritt)
        .function("auswahlPruefen", &WebSitzung::auswahlPruefen)
        .function("auswahlWeiter", &WebSitzung::auswahlWeiter)
        .function("auswahlAnzeige", &WebSitzung::auswahlAnzeige)
        .function("auswahlQuellen", &WebSitzung::auswahlQuellen)
        .function("quizAktivieren", &WebSitzung::quizAktivieren)
        .function("quizAntwort", &WebSitzung::quizAntwort)
        .function("quizWeiter", &WebSitzung::quizWeiter)
        .function("quizNeu", &WebSitzung::quizNeu)
        .function("quizSchliessen", &WebSitzung::quizSchliessen)
        .function("schliessenZeigtAuswertung", &WebSitzung::schliessenZeigtAuswertung)
        .function("auswerten", &WebSitzung::auswerten)
        .function("auswertungBeendet", &WebSitzung::auswertungBeendet)
        .function("uebungsstand", &WebSitzung::uebungsstand)
        .function(
            "quizKoerperOffen", +[](const WebSitzung& s) { return !s.quizGeloest().empty(); });
    using kavento::web::WebKoerper;
    emscripten::class_<WebKoerper>("WebKoerper")
        .constructor<std::string, int, std::string>()
        .function("titel", &WebKoerper::titel)
        .function("ansichten", &WebKoerper::ansichten)
        .function("seite", &WebKoerper::seite)
        .function("beschreibung", &WebKoerper::beschreibung)
        .function("ansage", &WebKoerper::ansage)
        .function("bewegt", &WebKoerper::bewegt)
        .function("zuAnsicht", &WebKoerper::zuAnsicht)
        .function("startansicht", &WebKoerper::startansicht)
        .function("weiter", &WebKoerper::weiter)
        .function("ziehen", &WebKoerper::ziehen)
        .function("taste", &WebKoerper::taste)
        // The drawing as RGBA bytes over the module's memory, valid until the next call.
        .function(
            "bild",
            +[](WebKoerper& k, double devicePixelRatio) {
                k.zeichnen(devicePixelRatio);
                const auto& pixel = k.pixel();
                return emscripten::val(emscripten::typed_memory_view(
                    pixel.size() * 4, reinterpret_cast<const unsigned char*>(pixel.data())));
            })
        .function("bildBreite", &WebKoerper::bildBreite);
    emscripten::function("quizKoerper", &kavento::web::quizKoerper);
    emscripten::function("koerperBlatt", &kavento::koerper::selectionSheet);
    emscripten::function("seedAusText", &kavento::web::seedAusText);
    emscripten::function("exportZiel", &kavento::web::exportZiel);
}
