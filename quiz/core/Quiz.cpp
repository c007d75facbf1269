// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Quiz.h"

#include "core/AccessibleNames.h"

#include <stdexcept>

namespace kavento::quiz {

// Runs the quiz without knowing a widget: it holds the task number, the shuffled tables and a
// record of the controls, and hands changes on to the view. Opening the window or starting a new
// pass shuffles the kind's table and shows task 1; an answer that closes a task moves the number
// on and enables "Weiter", which shows the next row. The recorded button states decide which
// presses count, so record and view must change together through the setters here. The points live
// in the program state. formActivate must come first: the press handlers do nothing while no kind
// is set.
std::string punkteText(int art, int punkte) {
    return std::to_string(punkte) + " / " + std::to_string(passMaximum(art)) + " Punkten";
}

namespace {

std::string aufgabeText(int n) {
    return "Aufgabe: " + std::to_string(n) + " / " + std::to_string(kAufgabenProDurchgang);
}

// Columns count from 1 as in the task tables; the span does not check the index, so spalte must
// lie between 1 and the row's width.
std::int32_t cell(std::span<const std::int32_t> zeile, int spalte) {
    return zeile[static_cast<std::size_t>(spalte - 1)];
}

} // namespace

void Quiz::setText(Panel panel, std::string text) {
    window_.texts[index(panel)] = std::move(text);
    view_.setText(panel, window_.text(panel));
}

void Quiz::setButton(Button button, bool visible, bool enabled) {
    window_.buttons[index(button)] = {visible, enabled};
    view_.setButton(button, visible, enabled);
}

// The record is written before the view is called, because the window derives the picture's spoken
// name from that record while it shows the picture.
void Quiz::show(Image image, PictureSet set, std::int32_t nummer) {
    const Picture picture{set, nummer};
    window_.pictures[index(image)] = picture;
    view_.showPicture(image, picture);
}

void Quiz::showPunkte() {
    setText(Panel::pnlRichtig, punkteText(art_, punkte()));
}

bool Quiz::answersInKind(Button button) const {
    return button == Button::btnA || button == Button::btnB || kindLayout(art_).buttonsCAndDVisible;
}

// Changes visibility alone. In kind 1, C and D may stay enabled while hidden, which is harmless to
// the rules since a press needs both.
void Quiz::showAnswerButtonsOfKind() {
    for (const Button b : kAnswerButtons) {
        setButton(b, answersInKind(b), window_.button(b).enabled);
    }
}

void Quiz::zeigeAufgabe(int n) {
    const auto zeile = durchgaenge_.zeile(art_, n);
    const auto c = [&](int spalte) { return cell(zeile, spalte); };
    switch (art_) {
    case 1: {
        show(Image::imgLO, PictureSet::S, c(1));
        // The two pairs change sides at random on every showing, so the right one is not
        // always where the table has it.
        stand_.anordnung = program_.random.from1To(2);
        // Button A stands for the left column, imgRU1 with imgRO1. Swapped, it gets columns 4 and
        // 6 and B gets 3 and 5, so both pictures of a pair move together.
        const bool swapped = stand_.anordnung == 2;
        show(Image::imgRU1, PictureSet::G, c(swapped ? 4 : 3));
        show(Image::imgRU2, PictureSet::G, c(swapped ? 3 : 4));
        show(Image::imgRO1, PictureSet::A, c(swapped ? 6 : 5));
        show(Image::imgRO2, PictureSet::A, c(swapped ? 5 : 6));
        // The right button follows the swap: with 1 in column 2 and swapped columns, the right
        // pair stands under B and loesung becomes 2.
        stand_.loesung = swapped ? (c(2) == 1 ? 2 : 1) : c(2);
        return;
    }
    case 2:
        show(Image::imgLO, PictureSet::A, c(2));
        show(Image::imgLU, PictureSet::G, c(1));
        break;
    case 3:
        show(Image::imgLU, PictureSet::G, c(1));
        break;
    case 4:
        show(Image::imgLO, PictureSet::A, c(1));
        break;
    }
    const TableShape& shape = tableShape(art_);
    // One picture set serves all four candidates, taken from the content of the first candidate
    // column.
    const PictureSet set = setOf(shape.content[static_cast<std::size_t>(shape.firstCandidateColumn - 1)]);
    for (std::size_t i = 0; i < kCandidateImages.size(); ++i) {
        show(kCandidateImages[i], set, c(shape.firstCandidateColumn + static_cast<int>(i)));
    }
}

// What activation and "Neuer Durchgang" share: a fresh pass of the current kind from task 1,
// evaluated on closing like any pass until its own evaluation has been shown.
void Quiz::newPass(std::string_view frage) {
    stand_.aufgabeNr = 1;
    punkte() = 0;
    program_.uebungsstand.auswertungGezeigt = false;
    stand_.versucht = false;
    stand_.erledigt = false;
    showPunkte();
    // The shuffle must precede zeigeAufgabe, which the callers run next and which reads the rows
    // written here.
    mischeAufgaben(art_, durchgaenge_, program_.random);
    setText(Panel::pnlText, std::string(frage));
    showAnswerButtonsOfKind();
}

void Quiz::formActivate() {
    const int art = program_.aufgabenart;
    // Checked before anything changes, so a bad kind leaves the former pass as it was.
    if (art < 1 || art > kArten) {
        throw std::out_of_range("quiz kind must be 1 to 4");
    }
    art_ = art;
    setText(Panel::pnlAufgabe, aufgabeText(1));
    enable(Button::btnWeiter, false);
    for (const Button b : kAnswerButtons) {
        enable(b, true);
    }
    // btnNeu keeps its state: after a completed pass it stays enabled into the next opening.
    setText(Panel::pnlUnten, std::string(kindTexts(art_).regel));
    newPass(kindTexts(art_).frage);
    // Set before the first task is shown, because pictureName chooses between pairs and single
    // candidates by this value.
    window_.layoutArt = art_;
    view_.applyLayout(kindLayout(art_));
    zeigeAufgabe(1);
}

void Quiz::btnClick(Button button) {
    // The range check keeps the row lookup within the pass: after the last answer the number is
    // 17, and before the first activation it is 0.
    if (art_ == 0 || !window_.pressable(button) || stand_.aufgabeNr < 1 ||
        stand_.aufgabeNr > kAufgabenProDurchgang) {
        return;
    }
    if (art_ == 1) {
        answerKind1(button);
    } else {
        answerKind2To4(button);
    }
    // Closing task 16 gives 17. The answer has just enabled "Weiter", which must go off again as
    // no row follows; "Neuer Durchgang" opens once the modal evaluation has returned.
    if (stand_.aufgabeNr > kAufgabenProDurchgang) {
        enable(Button::btnWeiter, false);
        view_.showEvaluation();
        enable(Button::btnNeu, true);
    }
}

void Quiz::answerKind1(Button button) {
    const bool richtig =
        (button == Button::btnA && stand_.loesung == 1) || (button == Button::btnB && stand_.loesung == 2);
    if (richtig) {
        view_.message(kRichtigMeldung);
        punkte() += 1;
        stand_.aufgabeNr += 1;
        showPunkte();
    } else {
        view_.message(kFalschMeldung);
        // A wrong answer closes the task as well: kind 1 gives no second try.
        stand_.aufgabeNr += 1;
    }
    enable(Button::btnWeiter, true);
    enable(Button::btnA, false);
    enable(Button::btnB, false);
}

void Quiz::answerKind2To4(Button button) {
    const TableShape& shape = tableShape(art_);
    const auto zeile = durchgaenge_.zeile(art_, stand_.aufgabeNr);
    const int position = static_cast<int>(index(button)) + 1; // A = 1 ... D = 4
    // Compares picture numbers, not positions, so shuffled candidates need no bookkeeping. With
    // the first candidate column at 4, button C has position 3 and reads column 6.
    const bool richtig =
        cell(zeile, shape.firstCandidateColumn + position - 1) == cell(zeile, shape.rightColumn);
    if (richtig) {
        view_.message(kRichtigMeldung);
        // Two flags carry the score: right at once gives 2 points, right after one miss gives 1,
        // and a second miss closes the task with none.
        if (!stand_.versucht) {
            punkte() += 2;
            stand_.versucht = true;
            stand_.erledigt = true;
        } else if (!stand_.erledigt) {
            punkte() += 1;
            stand_.erledigt = true;
        }
    } else {
        view_.message(kFalschMeldung);
        enable(button, false);
        if (!stand_.versucht) {
            stand_.versucht = true;
        } else if (!stand_.erledigt) {
            stand_.erledigt = true;
        }
    }
    if (stand_.versucht && stand_.erledigt) {
        for (const Button b : kAnswerButtons) {
            enable(b, false);
        }
        enable(Button::btnWeiter, true);
        stand_.aufgabeNr += 1;
    }
    showPunkte();
}

void Quiz::btnWeiterClick() {
    if (art_ == 0 || !window_.pressable(Button::btnWeiter) || stand_.aufgabeNr > kAufgabenProDurchgang) {
        return;
    }
    stand_.versucht = false;
    stand_.erledigt = false;
    enable(Button::btnWeiter, false);
    for (const Button b : kAnswerButtons) {
        if (answersInKind(b)) {
            enable(b, true);
        }
    }
    // The number was already moved on when the last task closed, so it is not raised here.
    setText(Panel::pnlAufgabe, aufgabeText(stand_.aufgabeNr));
    zeigeAufgabe(stand_.aufgabeNr);
}

void Quiz::btnNeuClick() {
    if (art_ == 0 || !window_.pressable(Button::btnNeu)) {
        return;
    }
    setText(Panel::pnlAufgabe, aufgabeText(1));
    enable(Button::btnNeu, false);
    // Pressed mid-pass in a later opening, a "Weiter" left enabled would let the pupil skip back
    // to an untried task 1 after a wrong answer; the new pass starts like any task, with it off.
    enable(Button::btnWeiter, false);
    newPass(kindTexts(art_).frageNeuerDurchgang);
    zeigeAufgabe(1);
    for (const Button b : kAnswerButtons) {
        enable(b, true);
    }
}

void Quiz::formDeactivate() {
    // A pass without points closes silently, as does one whose evaluation has been seen.
    if (!program_.uebungsstand.auswertungGezeigt && punkte() > 0) {
        view_.showEvaluation();
    }
}

std::vector<Picture> geloesteAufgabe(const Quiz& quiz) {
    // While task 5 is open, the number is 5 and "Weiter" is off, so nothing is returned; once it
    // is closed, the number is 6 and "Weiter" is on. After task 16 "Weiter" is off, hence the test
    // for 17.
    const int closed = quiz.stand().aufgabeNr - 1;
    const bool shown =
        quiz.window().pressable(Button::btnWeiter) || quiz.stand().aufgabeNr > kAufgabenProDurchgang;
    if (quiz.art() == 0 || closed < 1 || closed > kAufgabenProDurchgang || !shown) {
        return {};
    }
    const auto zeile = quiz.durchgaenge().zeile(quiz.art(), closed);
    const auto c = [&](int spalte) { return cell(zeile, spalte); };
    switch (quiz.art()) {
    case 1: // the Frontalriss and the right pair
        // Column 2 holds the right pair in table order, so the swap on screen does not matter
        // here: a 2 picks columns 4 and 6.
        return {{PictureSet::S, c(1)}, {PictureSet::G, c(2 + c(2))}, {PictureSet::A, c(4 + c(2))}};
    case 2:
        return {{PictureSet::G, c(1)}, {PictureSet::A, c(2)}, {PictureSet::S, c(3)}};
    case 3:
        return {{PictureSet::G, c(1)}, {PictureSet::A, c(2)}};
    default:
        return {{PictureSet::A, c(1)}, {PictureSet::G, c(2)}};
    }
}

std::string pictureName(Image image, const WindowState& window) {
    const auto& picture = window.picture(image);
    std::string_view view;
    if (picture) {
        view = namen(namen(picture->set).riss).titel;
    }
    if (image == Image::imgLO || image == Image::imgLU) {
        return names::quizGiven(view, image == Image::imgLO);
    }
    if (window.layoutArt == 1) {
        // The pairs stand in columns: Aufriss above Grundriss, A on the left.
        return names::quizAnswer(view, image == Image::imgRO1 || image == Image::imgRU1 ? 'A' : 'B');
    }
    for (std::size_t c = 0; c < kCandidateImages.size(); ++c) {
        if (kCandidateImages[c] == image) {
            return names::quizAnswer(view, static_cast<char>('A' + c));
        }
    }
    return std::string(view);
}

} // namespace kavento::quiz
