// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Warum falsch?" in the quiz: which pictures an answer chose and which were given, as the
// witnesses are looked up, for the desktop window and the browser edition alike.

#include "core/Hinweise.h"
#include "quiz/core/Quiz.h"

#include <optional>
#include <string>
#include <vector>

namespace kavento::quiz {

// A picture as the picture store names it: "imgG08", "imgS27".
[[nodiscard]] std::string bildName(const Picture& picture);

// The images of an answer button: its candidate, or in kind 1 its column's Grundriss and Aufriss.
[[nodiscard]] std::vector<Image> antwortBilder(int art, Button button);

// The witness for the answer `button` of the task the window shows, in kind `art`, or none.
[[nodiscard]] std::optional<hinweise::Widerlegung>
widerlegungDerAntwort(const WindowState& window, int art, Button button, const hinweise::Hinweise& daten);

// The image of the window that shows the line: a given one, or one of the answer's.
[[nodiscard]] std::optional<Image> bildDerLinie(const WindowState& window, int art, Button button,
                                                const hinweise::Linie& linie);

} // namespace kavento::quiz
