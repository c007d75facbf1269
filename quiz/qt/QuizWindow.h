// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Drawing.h"
#include "ProgramContext.h"
#include "WarumFalsch.h"
#include "quiz/core/Quiz.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace kavento::quiz {

// Hands out a copy of a drawing of the picture store by set and number (from 1).
using QuizPictureSource = std::function<Drawing(PictureSet set, int nummer)>;

// The program's picture store, looked up each time a drawing is asked for: the store is created
// after the quiz window.
[[nodiscard]] QuizPictureSource storePictures(ProgramContext& context);

// TfrmRisse: the quiz window of Kavento2. Built from the layout tables, it runs the quiz logic and
// carries out what the logic asks of its controls. Created once; every opening starts a new pass.
class QuizWindow final : public QDialog, private QuizView {
    Q_OBJECT
public:
    QuizWindow(ProgramContext& context, QWidget* parent, QuizPictureSource pictures);

    [[nodiscard]] const Quiz& quiz() const { return quiz_; }
    // The client area below the menu bar, 792 x 554 as designed.
    [[nodiscard]] QWidget* client() const { return client_; }

    // Every way of closing ends here (close box, "Schließen"): the closing rule runs while the
    // window is still on screen.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // QuizView
    void showPicture(Image image, Picture picture) override;
    void setText(Panel panel, std::string_view text) override;
    void setButton(Button button, bool visible, bool enabled) override;
    void applyLayout(const KindLayout& layout) override;
    void message(std::string_view text) override;
    void showEvaluation() override;

    void buildControls();
    void placePanel(Panel panel, const Rect& rect);
    void keepFocusUsable();
    void offerKoerper();
    void openKoerper();
    void focusAfterAnswer(Button answered);
    // "Warum falsch?" after a wrong answer with `button`; the picture that shows a line of it.
    void offerWarumFalsch(Button button);
    QWidget* pictureShowing(const hinweise::Linie& linie) const;

    ProgramContext& context_;
    QuizPictureSource pictures_;
    Quiz quiz_;
    QWidget* client_ = nullptr;
    std::array<QLabel*, 6> panels_{};
    std::array<QWidget*, 2> shapes_{}; // shpLinks, shpRechts
    std::array<DrawingLabel*, 6> images_{};
    std::array<QPushButton*, 6> buttons_{};
    bool closing_ = false;
    QAction* koerperAnsehen_ = nullptr; // "Körper ansehen": enabled while a closed task is shown
    WarumFalsch* warum_ = nullptr;
    Button answered_ = Button::btnA; // the last wrong answer
};

// The window factory of WindowId::Risse.
QObject* createQuizWindow(ProgramContext& context, QWidget* launcher);

} // namespace kavento::quiz
