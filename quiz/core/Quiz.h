// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/core/Durchgang.h"
#include "quiz/core/QuizLayout.h"

#include "core/ProgramState.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavento::quiz {

inline constexpr std::string_view kRichtigMeldung = "Deine Auswahl ist richtig.";
inline constexpr std::string_view kFalschMeldung = "Deine Auswahl ist leider falsch.";

// The texts and scoring that differ by quiz kind.
struct KindTexts {
    std::string_view frage;               // pnlText at activation
    std::string_view frageNeuerDurchgang; // pnlText after "Neuer Durchgang"
    std::string_view regel;               // pnlUnten
    int maximum;                          // points of a whole pass
};

inline constexpr std::array<KindTexts, 4> kKindTexts{{
    {"Welcher Grund- und Aufriss passt zum Frontalriss?", "Welcher Grund- und Aufriss passt zum Schrägriss?",
     "Für jede richtige Antwort erhältst du 1 Punkt.", 16},
    // The second pass asks for the Frontalriss too: it is what the candidates show.
    {"Welcher Frontalriss passt zum Grund- und Aufriss?", "Welcher Frontalriss passt zum Grund- und Aufriss?",
     "Für jede richtige Antwort erhältst du 2 Punkte, bei Wiederholung nur 1 Punkt.", 32},
    {"Welcher Aufriss passt zum Grundriss?", "Welcher Aufriss passt zum Grundriss?",
     "Für jede richtige Antwort erhältst du 2 Punkte, bei Wiederholung nur 1 Punkt.", 32},
    {"Welcher Grundriss passt zum Aufriss?", "Welcher Grundriss passt zum Aufriss?",
     "Für jede richtige Antwort erhältst du 2 Punkte, bei Wiederholung nur 1 Punkt.", 32},
}};

constexpr const KindTexts& kindTexts(int art) {
    return kKindTexts.at(static_cast<std::size_t>(art - 1));
}

// The pass maximum the evaluation dialog divides by: 16 for kind 1, 32 otherwise.
constexpr int passMaximum(int art) {
    return kindTexts(art).maximum;
}

// pnlRichtig: "7 / 32 Punkten".
std::string punkteText(int art, int punkte);

// What the window must do. Every call mirrors one step of a handler, in order; the two modal
// calls return when the pupil has closed the box or dialog.
class QuizView {
public:
    virtual ~QuizView() = default;
    // Copy the store's picture into the image control and repaint that control at once.
    virtual void showPicture(Image image, Picture picture) = 0;
    virtual void setText(Panel panel, std::string_view text) = 0;
    virtual void setButton(Button button, bool visible, bool enabled) = 0;
    // Place pnlLinks and the images as the kind wants them (activation only).
    virtual void applyLayout(const KindLayout& layout) = 0;
    // Modal information box with a single OK button.
    virtual void message(std::string_view text) = 0;
    // The evaluation dialog, modal; it sets uebungsstand.auswertungGezeigt when it has run.
    virtual void showEvaluation() = 0;
};

// The run state of the quiz window (all zero or false before the first activation).
struct Quizstand {
    std::int32_t aufgabeNr = 0; // current task 1 to 16; 17 once the last one is answered
    std::int32_t loesung = 0;   // kind 1: the right button of the shown task, 1 = A, 2 = B
    std::int32_t anordnung = 0; // kind 1: 2 = the two pairs are shown in swapped columns
    bool versucht = false;      // kinds 2 to 4: the task has had its first answer
    bool erledigt = false;      // kinds 2 to 4: the task is closed
};

// The state of the window's controls as the quiz last set them; a window created once keeps
// them from one opening to the next (so does this object).
struct WindowState {
    struct ButtonState {
        bool visible = true;
        bool enabled = true;
    };
    std::array<std::optional<Picture>, 6> pictures{};
    std::array<std::string, 6> texts{"", "", "", "", "0 / 16 Punkten", ""};
    std::array<ButtonState, 6> buttons{
        {{true, true}, {true, true}, {true, true}, {true, true}, {true, false}, {true, false}}};
    int layoutArt = 0; // the kind whose layout was applied last, 0 for the design

    [[nodiscard]] const std::optional<Picture>& picture(Image i) const { return pictures[index(i)]; }
    [[nodiscard]] const std::string& text(Panel p) const { return texts[index(p)]; }
    [[nodiscard]] const ButtonState& button(Button b) const { return buttons[index(b)]; }
    [[nodiscard]] bool pressable(Button b) const { return button(b).visible && button(b).enabled; }
};

// A picture control's name for screen readers, as the window stands: its view and its place,
// "Aufriss" for a given one, "Grundriss, Antwort A" for an answer (in kind 1 both pictures of
// a pair belong to one answer). Never the picture's number: that would tell the answer.
[[nodiscard]] std::string pictureName(Image image, const WindowState& window);

// The quiz window's run logic. One instance lives as long as the window, and with it the pass
// tables. It reads Aufgabenart and writes the points into the tally of the program state, and
// draws from the program's generator (which it never seeds).
class Quiz {
public:
    Quiz(ProgramState& program, QuizView& view) : program_(program), view_(view) {}

    // The launcher has opened the window: start a new pass of kind program.aufgabenart.
    void formActivate();
    // An answer button was pressed. Presses of a hidden or disabled button are ignored.
    void btnClick(Button button);
    void btnWeiterClick();
    void btnNeuClick();
    // The window is being closed: the evaluation, when the pass has points that it has not shown.
    void formDeactivate();

    [[nodiscard]] const Quizstand& stand() const { return stand_; }
    [[nodiscard]] const WindowState& window() const { return window_; }
    [[nodiscard]] const Durchgaenge& durchgaenge() const { return durchgaenge_; }
    [[nodiscard]] int art() const { return art_; }

private:
    void setText(Panel panel, std::string text);
    void setButton(Button button, bool visible, bool enabled);
    void enable(Button button, bool enabled) { setButton(button, window_.button(button).visible, enabled); }
    void show(Image image, PictureSet set, std::int32_t nummer);
    void showPunkte();
    [[nodiscard]] bool answersInKind(Button button) const;
    void showAnswerButtonsOfKind();
    void zeigeAufgabe(int n);
    void newPass(std::string_view frage);
    void answerKind1(Button button);
    void answerKind2To4(Button button);
    std::int32_t& punkte() { return program_.uebungsstand.anzahlRichtig; }

    ProgramState& program_;
    QuizView& view_;
    Durchgaenge durchgaenge_;
    Quizstand stand_;
    WindowState window_;
    int art_ = 0; // the kind of the current opening
};

// The pictures of the task the pupil has just closed, the given ones and the right answer, while
// it is still shown (until "Weiter" or a new pass); else none.
[[nodiscard]] std::vector<Picture> geloesteAufgabe(const Quiz& quiz);

} // namespace kavento::quiz
