// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebKoerper.h"

#include "Json.h"
#include "koerper/core/QuizBody.h"

#include <cstdio>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace kavento::web {
namespace {

// Joins the page to the body drawing core: it finds which body a solved quiz task shows, and turns
// and draws one body of a catalogue. The catalogue text is parsed once in the constructor, and the
// pose then lives in turning_. Moving the body does not redraw it: zeichnen() renders a pose, and
// bildBreite() and pixel() return the result of the last drawing. View names and picture codes
// that cannot be read end in an exception, as does a task that no body fits.
std::vector<Riss> benannt(const koerper::BoundarySet& set, const std::string& namen) {
    if (namen.empty()) {
        return set.views;
    }
    std::vector<Riss> views;
    std::istringstream in(namen);
    std::string name;
    while (std::getline(in, name, ',')) {
        const std::optional<Riss> view = rissMitTitel(name);
        if (!view) {
            throw std::invalid_argument("keine Ansicht " + name);
        }
        views.push_back(*view);
    }
    return koerper::inViewOrder(views);
}

} // namespace

std::string quizKoerper(const std::string& text, const std::string& geloest) {
    std::vector<quiz::Picture> bilder;
    std::istringstream in(geloest);
    std::string bild;
    while (in >> bild) {
        const std::optional<PictureSet> satz = pictureSetMitBuchstabe(bild.front());
        // The stream yields no empty words, so front() is valid before the length is tested. "G3"
        // gives the set with the letter G and the number 3; "G" alone is refused here.
        if (bild.size() < 2 || !satz) {
            throw std::invalid_argument("kein Bild " + bild);
        }
        bilder.push_back({*satz, std::stoi(bild.substr(1))});
    }
    const std::optional<koerper::TaskBody> task =
        koerper::quizTaskBody(koerper::readBoundaries(text), bilder);
    if (!task) {
        throw std::logic_error("kein Körper gibt die Bilder der Aufgabe");
    }
    std::string ansichten;
    for (const Riss view : task->views) {
        ansichten += (ansichten.empty() ? "" : ",") + std::string(namen(view).titel);
    }
    Json j;
    j.beginObject().field("koerper", task->body).field("ansichten", ansichten).endObject();
    return j.text();
}

// turning_ is built from set_, so set_ has to stay declared before it in the class: members are
// initialised in declaration order, not in the order written here.
WebKoerper::WebKoerper(const std::string& text, int body, const std::string& ansichten)
    : set_(koerper::readBoundaries(text)), body_(body), turning_(benannt(set_, ansichten)) {
    (void)set_.body(body_); // an unknown body fails here, not at the first frame
}

std::string WebKoerper::titel() const {
    return koerper::windowTitle(set_.program, body_);
}

std::string WebKoerper::ansichten() const {
    Json j;
    j.beginArray();
    for (const Riss view : turning_.views()) {
        j.value(namen(view).titel);
    }
    j.endArray();
    return j.text();
}

void WebKoerper::zuAnsicht(int index) {
    // An index outside the list is ignored without an exception and leaves the pose as it is.
    if (index >= 0 && index < int(turning_.views().size())) {
        turning_.turnTo(turning_.views()[std::size_t(index)]);
    }
}

std::string WebKoerper::pose() const {
    const koerper::Pose p = turning_.pose();
    char text[96];
    // 17 digits read back to the same double (the browser build's library writes no shorter
    // exact form).
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", p.yaw, p.pitch, p.oblique);
    return text;
}

void WebKoerper::zeichnen(double devicePixelRatio) {
    zeichnen(devicePixelRatio, turning_.pose());
}

koerper::Pose WebKoerper::poseAus(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    koerper::Pose p;
    std::string rest;
    // All three numbers must be there and only white space may follow: "-30 20 0" is read, "-30
    // 20" and "-30 20 0 5" are refused.
    if (!(in >> p.yaw >> p.pitch >> p.oblique) || in >> rest) {
        throw std::invalid_argument("keine Lage: " + text);
    }
    return p;
}

void WebKoerper::zeichnen(double devicePixelRatio, const std::string& pose) {
    zeichnen(devicePixelRatio, poseAus(pose));
}

void WebKoerper::zeichnen(double devicePixelRatio, const koerper::Pose& pose) {
    const drawing::Bitmap bitmap = koerper::poseDrawing(set_.body(body_), pose, set_.scale, devicePixelRatio);
    breite_ = bitmap.width();
    // Starts all white, so only black pixels need writing. They lie row by row: at a width of 100,
    // pixel (5, 2) is entry 205.
    pixel_.assign(std::size_t(bitmap.width()) * bitmap.height(), 0xFFFFFFFFu);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.black(x, y)) {
                pixel_[std::size_t(y) * breite_ + x] = 0xFF000000u; // opaque black, as RGBA bytes
            }
        }
    }
}

} // namespace kavento::web
