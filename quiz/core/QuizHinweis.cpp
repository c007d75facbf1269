// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/QuizHinweis.h"

#include "quiz/core/QuizLayout.h"

namespace kavento::quiz {
namespace {

// The given images of the kind, in the order of the task tables' columns: the Grundriss (below)
// before the Aufriss.
std::vector<Image> gegebeneBilder(int art) {
    // A place in the layout means the image is shown; kind 2 is the one with both.
    const KindLayout& layout = kindLayout(art);
    std::vector<Image> out;
    if (layout.imgLU) {
        out.push_back(Image::imgLU);
    }
    if (layout.imgLO) {
        out.push_back(Image::imgLO);
    }
    return out;
}

std::vector<std::string> namen(const WindowState& window, const std::vector<Image>& images) {
    std::vector<std::string> out;
    for (const Image image : images) {
        // Images without a picture are skipped, so the result can be shorter than the list; the
        // order is kept because the lookup key is built from it.
        if (window.picture(image)) {
            out.push_back(bildName(*window.picture(image)));
        }
    }
    return out;
}

} // namespace

std::string bildName(const Picture& p) {
    // Pads to two digits: 8 becomes "08", 27 stays "27".
    return namen(p.set).bildname + std::string(p.number < 10 ? "0" : "") + std::to_string(p.number);
}

std::vector<Image> antwortBilder(int art, Button button) {
    const std::size_t b = index(button) - index(Button::btnA);
    if (art == 1) {
        // Two places on lies the upper image of the same column: A gives imgRU1 and imgRO1. For C
        // or D in kind 1, at() throws.
        return {kCandidateImages.at(b), kCandidateImages.at(b + 2)};
    }
    return {kCandidateImages.at(b)};
}

std::optional<hinweise::Widerlegung> widerlegungDerAntwort(const WindowState& window, int art, Button button,
                                                           const hinweise::Hinweise& daten) {
    // Reads the pictures now in the window, so it must run before the next task replaces them.
    return daten.quiz(hinweise::quizKey(art, namen(window, gegebeneBilder(art)),
                                        namen(window, antwortBilder(art, button))));
}

std::optional<Image> bildDerLinie(const WindowState& window, int art, Button button,
                                  const hinweise::Linie& linie) {
    // The role narrows the search to one side, given or answered, before names are compared.
    const std::vector<Image> where =
        linie.rolle == hinweise::Rolle::Gegeben ? gegebeneBilder(art) : antwortBilder(art, button);
    for (const Image image : where) {
        if (window.picture(image) && bildName(*window.picture(image)) == linie.bild) {
            return image;
        }
    }
    return std::nullopt;
}

} // namespace kavento::quiz
