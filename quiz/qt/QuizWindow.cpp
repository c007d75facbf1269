// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuizWindow.h"
#include "core/AccessibleNames.h"

#include "quiz/core/QuizHinweis.h"

#include "ControlParts.h"
#include "DateiMenu.h"
#include "KoerperAnsicht.h"
#include "Modal.h"
#include "PictureStore.h"
#include "WindowRules.h"
#include "koerper/core/QuizBody.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

namespace kavento::quiz {
namespace {

// Puts the quiz on screen with Qt: it builds the controls from the design tables, sends clicks to
// the quiz object and carries out what that object asks for through the view calls. A click runs
// the quiz handler to its end, message boxes included, and then puts the focus on a usable button
// and updates the offers to explain a wrong answer or view the body. Showing the window starts a
// pass, and closing it may bring up the evaluation first. The rules and the score stay in the quiz
// object; the widgets follow its record of the controls.
constexpr std::array<const char*, 2> kShapeNames{"shpLinks", "shpRechts"};

QRect toRect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

QString nameOf(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// The store is looked up at each call, not when the source is made, so it may be registered later.
// The context is captured by reference and must outlive the returned function.
QuizPictureSource storePictures(ProgramContext& context) {
    return [&context](PictureSet set, int nummer) {
        const auto* store = context.window<PictureStore>(WindowId::Bilder);
        if (!store) {
            throw std::logic_error("Kavento2 hat keinen Bilderspeicher");
        }
        return store->Bild(set, nummer);
    };
}

QuizWindow::QuizWindow(ProgramContext& context, QWidget* parent, QuizPictureSource pictures)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context), pictures_(std::move(pictures)), quiz_(context.state, *this) {
    setObjectName(QStringLiteral("TfrmRisse"));
    setWindowTitle(qs(kWindowDesign.caption));
    setFont(arialBold(kWindowDesign.fontPixels));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // The dialog takes its size from the fixed client area, so it cannot be resized by hand.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client"));
    client_->setFixedSize(kWindowDesign.clientWidth, kWindowDesign.clientHeight);
    frame->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    // The click handlers made here use warum_ and koerperAnsehen_, which are set further down.
    // That works because they run on a click, after construction.
    buildControls();
    attachDateiMenu(*this, context, dateiMenuSpec(WindowId::Risse));
    warum_ = new WarumFalsch(*this, *client_, context,
                             [this](const hinweise::Linie& linie) { return pictureShowing(linie); });
    koerperAnsehen_ = addKoerperAnsehen(*this, [this] { openKoerper(); });
    installCaptionDragLock(this);
    placeAtEveryShowing(this, WindowPlace::OverMainWindow);
}

void QuizWindow::buildControls() {
    // The first texts come from the quiz's own record, so labels and record agree before the first
    // activation.
    const WindowState& state = quiz_.window();
    for (std::size_t p = 0; p < panels_.size(); ++p) {
        const PanelDesign& design = kWindowDesign.panels[p];
        const auto panel = static_cast<Panel>(p);
        if (design.whiteShape) {
            // Outer bevel lowered, inner raised; the drawings lie on a white shape inside it.
            auto* frame = new QLabel(client_);
            frame->setObjectName(nameOf(kPanelNames[p]));
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            frame->setLineWidth(1);
            frame->setMidLineWidth(0);
            panels_[p] = frame;
            // Two panels have a white shape, so a single test picks its slot; a third would need
            // more than this.
            const std::size_t s = panel == Panel::pnlLinks ? 0 : 1;
            auto* shape = new QWidget(frame);
            shape->setObjectName(nameOf(kShapeNames[s]));
            shape->setAutoFillBackground(true);
            QPalette white = shape->palette();
            white.setColor(QPalette::Window, Qt::white);
            shape->setPalette(white);
            shape->setAttribute(Qt::WA_TransparentForMouseEvents);
            shapes_[s] = shape;
            placePanel(panel, design.rect);
        } else {
            panels_[p] = makeTextPanel(client_, nameOf(kPanelNames[p]), toRect(design.rect),
                                       qs(state.text(panel)), kWindowDesign.fontPixels,
                                       QColor(QRgb(design.textColour)), design.inner != Bevel::None);
        }
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const ImageDesign& design = kWindowDesign.images[i];
        // The panels must exist by now, as the images are placed inside them; made after the white
        // shape, they lie above it.
        images_[i] = makePicture(panels_[index(design.parent)], nameOf(kImageNames[i]), toRect(design.rect));
        images_[i]->setVisible(design.visible);
    }
    // Screen readers speak the pictures by their role, and by their view once they show one.
    panels_[index(Panel::pnlLinks)]->setAccessibleName(qs(names::kQuizGivenPanel));
    panels_[index(Panel::pnlRechts)]->setAccessibleName(qs(names::kQuizAnswerPanel));
    for (std::size_t i = 0; i < images_.size(); ++i) {
        // An empty state gives names by role and place alone, as no picture is shown yet.
        images_[i]->setAccessibleName(qs(pictureName(static_cast<Image>(i), WindowState{})));
    }
    for (std::size_t b = 0; b < buttons_.size(); ++b) {
        const ButtonDesign& design = kWindowDesign.buttons[b];
        auto* button = new QPushButton(qs(design.caption), client_);
        button->setObjectName(nameOf(kButtonNames[b]));
        button->setGeometry(toRect(design.rect));
        button->setFont(arialBold(design.fontPixels));
        button->setEnabled(design.enabled);
        buttons_[b] = button;
    }
    // The keys A to D answer like the buttons; a shortcut works only while its button is shown
    // and enabled, so the keys follow the same rules.
    for (const Button b : kAnswerButtons) {
        QPushButton* button = buttons_[index(b)];
        button->setShortcut(QKeySequence(button->text()));
        connect(button, &QPushButton::clicked, this, [this, b] {
            // Withdrawn first, because the offer belongs to the previous answer.
            warum_->zurueckziehen();
            // Read before the call, since btnClick may disable this very button. Without it, an
            // ignored press, which scores nothing either, would pass for a wrong answer.
            const bool pressable = quiz_.window().pressable(b);
            const std::int32_t before = context_.state.uebungsstand.anzahlRichtig;
            quiz_.btnClick(b);
            // Every right answer scores: a press that scored nothing was wrong.
            if (pressable && context_.state.uebungsstand.anzahlRichtig == before) {
                offerWarumFalsch(b);
            }
            focusAfterAnswer(b);
            offerKoerper();
        });
    }
    connect(buttons_[index(Button::btnWeiter)], &QPushButton::clicked, this, [this] {
        // The offer goes before the handler runs, because the next task replaces the pictures it
        // refers to.
        warum_->zurueckziehen();
        quiz_.btnWeiterClick();
        keepFocusUsable();
        offerKoerper();
    });
    connect(buttons_[index(Button::btnNeu)], &QPushButton::clicked, this, [this] {
        warum_->zurueckziehen();
        quiz_.btnNeuClick();
        // The press has disabled its own button, so the focus needs a new place.
        keepFocusUsable();
        offerKoerper();
    });
}

void QuizWindow::keepFocusUsable() {
    // Disabling the focused button can leave the focus nowhere (all four answer buttons at
    // once); the keys then go on with the button to use next: Weiter, else an answer.
    const QWidget* focus = focusWidget();
    if (focus != nullptr && focus->isEnabled() && focus->isVisible()) {
        return;
    }
    // After the last task all of these but "Neuer Durchgang" are disabled, so it comes last and
    // catches that case. If no button is usable, the focus stays as it is.
    for (const Button b :
         {Button::btnWeiter, Button::btnA, Button::btnB, Button::btnC, Button::btnD, Button::btnNeu}) {
        QPushButton* button = buttons_[index(b)];
        if (button->isEnabled() && button->isVisible()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// "Körper ansehen" is offered while a closed task is still shown.
void QuizWindow::offerKoerper() {
    // Asks the quiz afresh after each step, so the action goes off by itself when a new task is
    // shown.
    koerperAnsehen_->setEnabled(!geloesteAufgabe(quiz_).empty());
}

// The body of the closed task: the first of the catalogue that gives all its pictures, shown
// in the views the task showed.
void QuizWindow::openKoerper() {
    const std::vector<Picture> pictures = geloesteAufgabe(quiz_);
    if (pictures.empty()) {
        return;
    }
    const koerper::BoundarySet& set = embeddedBodies("Kavento2", "quiz");
    const std::optional<koerper::TaskBody> task = koerper::quizTaskBody(set, pictures);
    if (!task) {
        throw std::logic_error("no body gives the pictures of the task");
    }
    // The dialog lives on the stack and exec blocks, so the task it was built from outlasts it.
    KoerperDialog dialog(set, task->body, this, task->views);
    dialog.exec();
}

void QuizWindow::offerWarumFalsch(Button button) {
    // Remembered because the explanation asks for a line's picture through pictureShowing, which
    // needs to know whose candidate to search.
    answered_ = button;
    warum_->anbieten(
        widerlegungDerAntwort(quiz_.window(), quiz_.art(), button, warumDaten(context_.program)));
}

QWidget* QuizWindow::pictureShowing(const hinweise::Linie& linie) const {
    const std::optional<Image> image = bildDerLinie(quiz_.window(), quiz_.art(), answered_, linie);
    return image ? images_[index(*image)] : nullptr;
}

void QuizWindow::focusAfterAnswer(Button answered) {
    // A wrong first answer disables its button: the keys go on with the next answer still
    // enabled in reading order, so the retry stays the pupil's own; a finished task goes on
    // with "Weiter".
    const QPushButton* was = buttons_[index(answered)];
    // An ignored press leaves its button usable, and the focus then stays where it is.
    if (was->isEnabled() && was->isVisible()) {
        return;
    }
    if (QPushButton* weiter = buttons_[index(Button::btnWeiter)]; weiter->isEnabled()) {
        weiter->setFocus(Qt::OtherFocusReason);
        return;
    }
    {
        std::vector<QWidget*> answers;
        for (const Button b : kAnswerButtons) {
            answers.push_back(buttons_[index(b)]);
        }
        // Sorts by row, then column. With the designed places the order is C, D, A, B, as C and D
        // stand above.
        std::stable_sort(answers.begin(), answers.end(), [](const QWidget* x, const QWidget* y) {
            return std::pair(x->y(), x->x()) < std::pair(y->y(), y->x());
        });
        const auto at = std::find(answers.begin(), answers.end(), was);
        // Starts behind the pressed button and wraps round: after a wrong A the order is B, C, D,
        // A. After B, the last one, it begins again at C.
        std::rotate(answers.begin(), at == answers.end() ? answers.begin() : at + 1, answers.end());
        for (QWidget* next : answers) {
            if (next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    // Reached when no answer is left and "Weiter" is off, as after the last task.
    keepFocusUsable();
}

void QuizWindow::placePanel(Panel panel, const Rect& rect) {
    QLabel* frame = panels_[index(panel)];
    frame->setGeometry(toRect(rect));
    const int inset = kWindowDesign.shapeInset;
    // The shape's place is relative to its frame, so it must be set again whenever the frame
    // changes size: a frame of 200 by 200 gives a shape of 196 by 196 at 2, 2. Panels without a
    // shape must not be passed here.
    shapes_[panel == Panel::pnlLinks ? 0 : 1]->setGeometry(
        frame->rect().adjusted(inset, inset, -inset, -inset));
}

void QuizWindow::showEvent(QShowEvent* event) {
    // One new pass per opening: a message box or the evaluation closing hands activation back
    // without showing this window again.
    if (!event->spontaneous()) {
        warum_->zurueckziehen();
        quiz_.formActivate();
        offerKoerper();
    }
    QDialog::showEvent(event);
}

void QuizWindow::done(int result) {
    // The evaluation runs its own event loop, during which done can be called again; the flag
    // keeps it from opening twice. It comes before the base call, while the window is still up.
    if (isVisible() && !closing_) {
        closing_ = true;
        quiz_.formDeactivate();
        closing_ = false;
    }
    QDialog::done(result);
}

void QuizWindow::keyPressEvent(QKeyEvent* event) {
    // No Cancel button: Esc does not close the quiz.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QuizWindow::changeEvent(QEvent* event) {
    // Always at its designed size, whatever asks for a maximised window.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        // Clearing the flag raises another state change, but that one no longer carries it, so
        // this does not repeat.
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QDialog::changeEvent(event);
}

void QuizWindow::showPicture(Image image, Picture picture) {
    Drawing copy;
    try {
        // An empty source is allowed and leaves the drawing empty, as a failing one does.
        if (pictures_) {
            copy = pictures_(picture.set, picture.number);
        }
    } catch (const std::exception& error) {
        // Without its drawings the quiz still runs; the image stays empty.
        qWarning("Risse: %s", error.what());
    }
    DrawingLabel* label = images_[index(image)];
    label->setDrawing(std::move(copy));
    // Relies on the quiz having recorded the picture before this call; otherwise the name would
    // describe the former one.
    label->setAccessibleName(qs(pictureName(image, quiz_.window())));
    // Paints at once instead of waiting for the event loop, as the view's contract asks.
    label->repaint();
}

void QuizWindow::setText(Panel panel, std::string_view text) {
    QLabel* label = panels_[index(panel)];
    label->setText(qs(text));
    label->repaint();
}

void QuizWindow::setButton(Button button, bool visible, bool enabled) {
    QPushButton* b = buttons_[index(button)];
    b->setVisible(visible);
    b->setEnabled(enabled);
}

void QuizWindow::applyLayout(const KindLayout& layout) {
    const Rect design = kWindowDesign.panels[index(Panel::pnlLinks)].rect;
    // Kind 3 gives top 260 and height 200, so the panel ends at 460, level with pnlRechts.
    placePanel(Panel::pnlLinks, {design.left, layout.pnlLinksTop, design.width, layout.pnlLinksHeight});
    const auto place = [this](Image image, const std::optional<Rect>& rect) {
        QLabel* label = images_[index(image)];
        // A hidden image keeps its old place; the next kind that shows it brings its own.
        if (rect) {
            label->setGeometry(toRect(*rect));
        }
        label->setVisible(rect.has_value());
    };
    place(Image::imgLO, layout.imgLO);
    place(Image::imgLU, layout.imgLU);
    // The layout lists the upper images first, unlike kCandidateImages, which follows the buttons
    // from A. Using that array here would put candidates in the wrong places.
    for (std::size_t c = 0; c < kKindLayoutImages.size(); ++c) {
        place(kKindLayoutImages[c], layout.candidates[c]);
    }
}

void QuizWindow::message(std::string_view text) {
    context_.platform.dialogs.showMessage(this, MessageKind::Information, qs(text));
}

void QuizWindow::showEvaluation() {
    // Without a registered evaluation window this returns at once and the quiz carries on.
    if (auto* evaluation = context_.window<QDialog>(WindowId::Auswertung)) {
        execModal(*evaluation);
    }
}

QObject* createQuizWindow(ProgramContext& context, QWidget* launcher) {
    // The launcher becomes the Qt parent and deletes the window with itself, so the caller must
    // not delete it after that.
    return new QuizWindow(context, launcher, storePictures(context));
}

} // namespace kavento::quiz
