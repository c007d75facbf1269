// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's interface to the cores.
#include "WebSitzung.h"

#include <emscripten/bind.h>

// Registers the session class and two free functions with Embind, so that the page's JavaScript
// can call them. A session is constructed from a program number, and its methods are then called
// on that one object, which keeps the state between calls. The quoted names are the interface:
// changing one breaks the scripts that call it, even if the C++ method stays the same.
EMSCRIPTEN_BINDINGS(kavento) {
    using kavento::web::WebSitzung;
    // quizGeloest is bound to the method that returns text, since the vector of pictures has no
    // Embind registration here.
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
        .function("quizGeloest", &WebSitzung::quizGeloestText)

        .function("ladeHinweise", &WebSitzung::ladeHinweise)
        .function("auswahlWarumFalsch", &WebSitzung::auswahlWarumFalsch)
        .function("quizWarumFalsch", &WebSitzung::quizWarumFalsch);
    emscripten::function("seedAusText", &kavento::web::seedAusText);
    emscripten::function("exportZiel", &kavento::web::exportZiel);
}
