// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every name and description a screen reader meets in the exercise windows, for the desktop and
// the browser alike. A name describes what the pupil sees and never what is right: a given view
// is named by its view alone, a candidate by its place in the circle of candidates.

#include <string>
#include <string_view>
#include <vector>

namespace kavento::names {

// A given picture by the views it holds: "Aufriss", "Aufriss und Grundriss",
// "Aufriss, Kreuzriss und Grundriss".
[[nodiscard]] std::string givenView(const std::vector<std::string_view>& views);

// A candidate by its place among `count`: "Frontalriss, Kandidat 3 von 23"; `number` counts
// from 1. An entry past the count (a list the easy run uses only in part) is never shown and
// carries its view alone.
[[nodiscard]] std::string candidate(std::string_view view, int number, int count);

// A selector by the candidate it shows: "Auswahl Frontalriss, Kandidat 3 von 23".
[[nodiscard]] std::string selector(std::string_view shownCandidate);
[[nodiscard]] std::string selectorDescription();

// A selector's arrow buttons: "Grundriss: vorheriger Kandidat".
[[nodiscard]] std::string stepButton(std::string_view view, bool forward);

// The pictures beneath the lists: the empty frame with the projection axes, or a frame.
[[nodiscard]] std::string framePicture(bool axesOnly);

// The quiz: a given picture by its view, an answer picture by its view and its answer,
// "Grundriss, Antwort A". `view` is empty while the control shows no picture.
[[nodiscard]] std::string quizGiven(std::string_view view, bool upper);
[[nodiscard]] std::string quizAnswer(std::string_view view, char letter);
inline constexpr std::string_view kQuizGivenPanel = "Vorgegebene Risse";
inline constexpr std::string_view kQuizAnswerPanel = "Antwortmöglichkeiten";

// The evaluation's gauges.
inline constexpr std::string_view kGaugeRichtig = "Anteil richtig";
inline constexpr std::string_view kGaugeFalsch = "Anteil falsch";

// The evaluation at rest, spoken with its button: "Richtig: 1 / 5, 20,000 %. Falsch: 4 / 5,
// 80,000 %.", after the line of bodies where there is one.
[[nodiscard]] std::string evaluationSummary(std::string_view koerperzeile, std::string_view richtig,
                                            std::string_view prozentRichtig, std::string_view falsch,
                                            std::string_view prozentFalsch);

// The launcher's title picture.
inline constexpr std::string_view kTitlePicture = "Titelbild: Körper im Frontalriss";

// A value read with its caption: "Verwendete Körper: 3"; the caption alone while empty.
[[nodiscard]] std::string captioned(std::string_view caption, std::string_view value);

// The evaluation's percentage of right or wrong answers as read while its gauge still moves:
// the figure it comes to rest at ("Richtig: 20,000 %"), never the animation's step.
[[nodiscard]] std::string restingPercentage(bool richtig, std::string_view percentageAtRest);

} // namespace kavento::names
