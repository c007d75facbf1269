// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "koerper/core/Turning.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kavento::web {

// "Körper ansehen" in the browser edition: one body of a catalogue's text form, its turning and
// its drawing, over the same core as the desktop's window. The page keeps the clock and the
// input and shows what this returns.
// The body of the task the quiz has closed, from the catalogue `text` and the task's pictures as
// WebSitzung::quizGeloestText gives them ("G3 A5"): {"koerper": 7, "ansichten": "Grundriss,Aufriss"}.
[[nodiscard]] std::string quizKoerper(const std::string& text, const std::string& geloest);

class WebKoerper {
public:
    // `text`: the catalogue's bodies; `ansichten`: the views to turn into, by name, separated by
    // commas ("Grundriss,Aufriss"), or empty for the catalogue's own.
    WebKoerper(const std::string& text, int body, const std::string& ansichten);

    [[nodiscard]] std::string titel() const;
    // The views' names in button order, as a JSON array.
    [[nodiscard]] std::string ansichten() const;
    [[nodiscard]] int anzahlAnsichten() const { return int(turning_.views().size()); }
    [[nodiscard]] std::string beschreibung() const { return turning_.description(); }
    [[nodiscard]] std::string ansage() const { return turning_.announcement(body_); }
    [[nodiscard]] bool bewegt() const { return turning_.moving(); }

    void zuAnsicht(int index);
    void startansicht() { turning_.home(); }
    bool weiter(double millisekunden) { return turning_.advance(millisekunden); }
    void ziehen(double dx, double dy) { turning_.drag(dx, dy); }
    void taste(int dx, int dy) { turning_.key(dx, dy); }

    // The pose now drawn, as text that reads back to the same pose exactly ("-30 20 0"): the
    // browser tests redraw it natively, also in the middle of a turn.
    [[nodiscard]] std::string pose() const;
    // The pose such a text names; an std::invalid_argument if it names none.
    [[nodiscard]] static koerper::Pose poseAus(const std::string& text);

    // Draws the pose at that many device pixels per CSS pixel into RGBA pixels, black on white;
    // or another pose, given as pose() writes it (an std::invalid_argument if it is none).
    void zeichnen(double devicePixelRatio);
    void zeichnen(double devicePixelRatio, const std::string& pose);
    [[nodiscard]] int bildBreite() const { return breite_; }
    [[nodiscard]] const std::vector<std::uint32_t>& pixel() const { return pixel_; }

private:
    void zeichnen(double devicePixelRatio, const koerper::Pose& pose);

    koerper::BoundarySet set_;
    int body_;
    koerper::Turning turning_;
    int breite_ = 0;
    std::vector<std::uint32_t> pixel_;
};

} // namespace kavento::web
