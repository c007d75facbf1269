// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AccessibleNames.h"

namespace kavento::names {

// Composes the German texts that screen readers speak, from strings and numbers the caller passes
// in; the functions keep no state. Results nest: the text from candidate() is what selector()
// expects, and restingPercentage() builds on captioned(). Empty or out-of-range input picks a
// shorter wording instead of failing.
std::string givenView(const std::vector<std::string_view>& views) {
    std::string name;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i > 0) {
            // Of three views, i = 1 gets ", " and i = 2, the last, gets " und "; a single view
            // gets no separator.
            name += i + 1 == views.size() ? " und " : ", ";
        }
        name += views[i];
    }
    return name;
}

std::string candidate(std::string_view view, int number, int count) {
    std::string name(view);
    // A number of 0 or below, or a count of 0, also leaves the view alone.
    if (number >= 1 && number <= count) {
        name += ", Kandidat " + std::to_string(number) + " von " + std::to_string(count);
    }
    return name;
}

std::string selector(std::string_view shownCandidate) {
    return "Auswahl " + std::string(shownCandidate);
}

std::string selectorDescription() {
    return "Pfeiltasten links und rechts: anderer Kandidat";
}

std::string stepButton(std::string_view view, bool forward) {
    return std::string(view) + (forward ? ": nächster Kandidat" : ": vorheriger Kandidat");
}

std::string framePicture(bool axesOnly) {
    return axesOnly ? "Rissachsen" : "Rahmen";
}

std::string quizGiven(std::string_view view, bool upper) {
    // `upper` matters just while there is no view to name.
    if (view.empty()) {
        return upper ? "Vorgegebener Riss oben" : "Vorgegebener Riss unten";
    }
    return std::string(view);
}

std::string quizAnswer(std::string_view view, char letter) {
    // The std::string comes first because adding a char to a bare literal would move a pointer
    // instead of appending.
    const std::string answer = std::string("Antwort ") + letter;
    return view.empty() ? answer : std::string(view) + ", " + answer;
}

std::string evaluationSummary(std::string_view koerperzeile, std::string_view richtig,
                              std::string_view prozentRichtig, std::string_view falsch,
                              std::string_view prozentFalsch) {
    std::string summary;
    if (!koerperzeile.empty()) {
        // The space parts this line from "Richtig:"; without a line of bodies the summary starts
        // directly there.
        summary = std::string(koerperzeile) + " ";
    }
    summary += "Richtig: " + std::string(richtig) + ", " + std::string(prozentRichtig) + ". ";
    summary += "Falsch: " + std::string(falsch) + ", " + std::string(prozentFalsch) + ".";
    return summary;
}

std::string captioned(std::string_view caption, std::string_view value) {
    return value.empty() ? std::string(caption) : std::string(caption) + ": " + std::string(value);
}

std::string restingPercentage(bool richtig, std::string_view percentageAtRest) {
    return captioned(richtig ? "Richtig" : "Falsch", percentageAtRest);
}

} // namespace kavento::names
