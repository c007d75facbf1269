// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's interface to "Körper ansehen": a module of its own, loaded when the
// window first opens.
#include "WebKoerper.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(kavento_koerper) {
    using kavento::web::WebKoerper;
    emscripten::class_<WebKoerper>("WebKoerper")
        .constructor<std::string, int, std::string>()
        .function("titel", &WebKoerper::titel)
        .function("ansichten", &WebKoerper::ansichten)
        .function("beschreibung", &WebKoerper::beschreibung)
        .function("ansage", &WebKoerper::ansage)
        .function("bewegt", &WebKoerper::bewegt)
        .function("zuAnsicht", &WebKoerper::zuAnsicht)
        .function("startansicht", &WebKoerper::startansicht)
        .function("weiter", &WebKoerper::weiter)
        .function("ziehen", &WebKoerper::ziehen)
        .function("taste", &WebKoerper::taste)
        .function("pose", &WebKoerper::pose)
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
}
