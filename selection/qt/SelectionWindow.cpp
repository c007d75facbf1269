// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionWindow.h"

#include "AccessibleRole.h"
#include "DateiMenu.h"
#include "Drawing.h"
#include "KoerperAnsicht.h"
#include "SelectorAnsicht.h"
#include "SelectorControl.h"
#include "WindowParts.h"
#include "WindowRules.h"
#include "core/Auswahlhinweis.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavento::selection {
namespace {

// Runs one selection window: it creates the controls from the layout, passes the pupil's actions
// to lauf_ and shows the resulting state. The exercise state lives in lauf_; each handler changes
// it there and then calls mirror, which updates pictures, counters, buttons and focus together.
// The controls are made once in the constructor, while the exercise starts anew in setUp at each
// opening. The offer to explain a wrong answer is made after a check and withdrawn as soon as the
// pupil steps, moves on or reopens the window.
QPushButton* makeButton(QWidget* parent, const NamedBox& spec, const QString& text) {
    auto* button = new FocusFrameButton(text, parent);
    button->setObjectName(qs(spec.name));
    button->setGeometry(toRect(spec.box));
    button->setFont(arialBold(16));
    return button;
}

} // namespace

// CustomizeWindowHint switches off the default title-bar hints, so the window has only those
// listed: title, system menu and close button.
SelectionWindow::SelectionWindow(AuswahlFenster fenster, ProgramContext& context, QWidget* parent,
                                 PictureSource store)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      layout_(windowLayout(fenster)), context_(context), store_(std::move(store)),
      lauf_(fenster, context.state.uebungsstand, context.state.random) {
    setObjectName(qs(layout_.className));
    setWindowTitle(qs(layout_.initialTitle));
    setFont([] {
        // The size is set in pixels, not points, because the layout is in pixels too and would not
        // follow a font that grows with the screen's resolution.
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        return font;
    }());
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client"));
    // The top left alignment keeps the client area at its own size when the window grows, so the
    // fixed coordinates of its controls stay right.
    frameLayout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    // A minimum size lets a sizeable window be enlarged or maximised. Otherwise the layout's size
    // constraint ties the dialog to the fixed client area.
    if (layout_.sizeable) {
        client_->setMinimumSize(kClientWidth, kClientHeight);
    } else {
        client_->setFixedSize(kClientWidth, kClientHeight);
        frameLayout->setSizeConstraint(QLayout::SetFixedSize);
    }
    buildControls();
    attachDateiMenu(*this, context, dateiMenuSpec(fenster));
    // Needs client_, so it comes after the controls. setUp and mirror use warum_ and
    // koerperAnsehen_ without a check, which works because they run only once the window is shown,
    // after this constructor.
    warum_ = new WarumFalsch(*this, *client_, context,
                             [this](const hinweise::Linie& linie) { return pictureShowing(linie); });
    koerperAnsehen_ = addKoerperAnsehen(*this, [this] { openKoerper(); });
    installCaptionDragLock(this);
    placeAtEveryShowing(this, WindowPlace::OverMainWindow);
}

void SelectionWindow::buildControls() {
    QWidget* c = client_;
    makeTextPanel(c, QStringLiteral("pnlText"), {0, 10, 792, 34}, qs(layout_.taskText),
                  layout_.taskFontPixels, kMaroon, false);
    for (const LabelSpec& title : layout_.viewTitles) {
        makeLabel(c, title, 16, kNavy);
    }
    for (const NamedBox& bevel : layout_.bevels) {
        makeBevel(c, bevel);
    }
    // Frames first: the body pictures lie above them.
    for (const PictureSpec& frame : layout_.framePictures) {
        DrawingLabel* picture = makePicture(c, frame);
        // The empty frame of the Normalriss windows holds only the projection axes.
        picture->setAccessibleName(qs(names::framePicture(frame.name == "Leer")));
        // Only the link to the layout entry is stored here; the drawing is loaded in setUp. The
        // pointer leads into the layout, whose lists must therefore stay unchanged until then.
        ownPictures_.emplace_back(picture, &frame);
    }
    // Screen readers speak each picture by what it shows: the given one by its view alone
    // ("Aufriss"), a candidate by its place ("Grundriss, Kandidat 2 von 17", named at set-up).
    auto& ownPictures = ownPictures_;
    const auto buildList = [c, &ownPictures](const PictureListSpec& spec, bool given) {
        PictureList list{spec.view, {}};
        for (std::size_t i = 0; i < spec.entries.size(); ++i) {
            DrawingLabel* picture = makePicture(c, spec.entries[i]);
            ownPictures.emplace_back(picture, &spec.entries[i]);
            // The count used here is the number of controls. nameCandidates replaces it at set-up:
            // the Grundriss list of TfrmKV1Gr starts with "von 25" and becomes "von 17" at the
            // easy level.
            picture->setAccessibleName(given ? qs(givenName(spec))
                                             : qs(candidateName(spec.view, static_cast<int>(i) + 1,
                                                                static_cast<int>(spec.entries.size()))));
            list.entries.push_back(picture);
        }
        return list;
    };
    givenLists_.push_back(buildList(layout_.given, true));
    if (!layout_.givenSecond.entries.empty()) {
        givenLists_.push_back(buildList(layout_.givenSecond, true));
    }
    for (const PictureListSpec& spec : layout_.candidates) {
        // The lists are keyed by view, so a view may occur only once among a window's candidates;
        // emplace would drop a second list.
        candidateLists_.emplace(spec.view, buildList(spec, false));
    }
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        counters_[i] = makeCounterPanel(c, layout_.counters.at(i));
    }

    for (std::size_t i = 0; i < layout_.arrows.size(); ++i) {
        const ArrowPairSpec& pair = layout_.arrows[i];
        // Arrow pair i steps candidate list i. From here on the view serves as the key, so the
        // click handlers do not depend on the order of the layout.
        const Riss ansicht = layout_.candidates.at(i).view;
        QToolButton* left = makeArrowButton(c, layout_.program, pair.leftName, pair.left, true);
        QToolButton* right = makeArrowButton(c, layout_.program, pair.rightName, pair.right, false);
        const char* view = namen(layout_.candidates.at(i).view).titel;
        left->setAccessibleName(qs(names::stepButton(view, false)));
        right->setAccessibleName(qs(names::stepButton(view, true)));
        connect(left, &QToolButton::clicked, this, [this, ansicht] { onStep(ansicht, false); });
        connect(right, &QToolButton::clicked, this, [this, ansicht] { onStep(ansicht, true); });
        arrowButtons_.emplace_back(ansicht, left);
        arrowButtons_.emplace_back(ansicht, right);
        auto* selector = new SelectorControl(left, right, c);
        selector->setObjectName(QStringLiteral("sel%1").arg(QString::fromUtf8(view)));
        selectors_.emplace(ansicht, selector);
    }
    btnWeiter_ = makeButton(c, layout_.weiter, QStringLiteral("Weiter"));
    btnOk_ = makeButton(c, layout_.ok, QStringLiteral("OK"));
    // Enter presses OK while no other push button has the focus.
    btnOk_->setDefault(true);
    connect(btnWeiter_, &QPushButton::clicked, this, &SelectionWindow::onWeiter);
    connect(btnOk_, &QPushButton::clicked, this, &SelectionWindow::onCheck);
    // The arrow buttons are left out: the keyboard reaches each pair through its selector, which
    // makes one stop per view instead of two.
    std::vector<QWidget*> focusable{btnWeiter_, btnOk_};
    for (const auto& [ansicht, selector] : selectors_) {
        focusable.push_back(selector);
    }
    tabOrder_ = chainInReadingOrder(std::move(focusable));

    makeTextPanel(c, QStringLiteral("pnlUnten"), {0, kClientHeight - 25, 792, 25},
                  qs(std::string(kBottomText)), layout_.bottomFontPixels, kNavy, true);
}

void SelectionWindow::showEvent(QShowEvent* event) {
    // Set-up runs once per opening; closing a message box or dialog does not show the window again.
    if (!event->spontaneous()) {
        // A spontaneous show event comes from the window system, for instance when a minimised
        // window is restored. It must not restart a running exercise.
        setUp();
    }
    // Our own check mark (a desktop theme's look-up costs more than the rest of the window),
    // read at the first opening for the screen the window opens on.
    if (btnOk_->icon().isNull()) {
        btnOk_->setIcon(glyphIcon(QStringLiteral(":/kavento/%1/Haken.png").arg(qs(layout_.program)), {},
                                  devicePixelRatioF()));
    }
    QDialog::showEvent(event);
}

void SelectionWindow::keyPressEvent(QKeyEvent* event) {
    // No Cancel button: Esc does not close the exercise window.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key here keeps it from QDialog, whose own handler would close the window
        // on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SelectionWindow::setUp() {
    if (context_.state.vollbild) {
        maximiseWindow(this);
    }
    // The window's own drawings are named at its first opening, and read when first shown.
    for (const auto& [picture, spec] : ownPictures_) {
        loadPicture(picture, *spec);
    }
    // Emptied so that later openings skip the loop above and the drawings are loaded only once.
    ownPictures_.clear();
    warum_->zurueckziehen();
    // Must precede everything below: the data, the title and the candidate counts all depend on
    // the difficulty passed here.
    lauf_.setUp(context_.state.leicht);
    if (lauf_.daten().bilderAusSpeicher) {
        copyStorePictures();
    }
    setWindowTitle(qs(lauf_.anzeige().titel));
    // Has to come before mirror, which builds each selector's name from the name of the candidate
    // it shows.
    nameCandidates();
    mirror();
}

// firstSelector gives an index in selector order, while selectors_ is keyed by view, so the
// candidate list at that index supplies the key. In TfrmKV2GL index 1 leads to the Aufriss.
void SelectionWindow::focusFirstSelector() {
    // The keys work at once: the selector first in reading order has the focus.
    selectors_.at(layout_.candidates.at(firstSelector(layout_)).view)->setFocus(Qt::OtherFocusReason);
}

void SelectionWindow::nameCandidates() {
    // The count depends on the difficulty in Kavento1, so the names are set at every set-up.
    for (const SelektorDaten& selektor : lauf_.daten().selektoren) {
        PictureList& list = candidateLists_.at(selektor.ansicht);
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            list.entries[i]->setAccessibleName(QString::fromStdString(
                candidateName(list.view, static_cast<int>(i) + 1, selektor.kandidatMax)));
        }
    }
}

void SelectionWindow::copyStorePictures() {
    // Without a picture source the controls keep what they have, and the rest of the set-up still
    // runs.
    if (!store_) {
        return;
    }
    const AuswahlDaten& daten = lauf_.daten();
    const auto setOf = [this](Riss view) { return storeSet(view, context_.state.leicht); };
    const auto fill = [](DrawingLabel* label, Drawing drawing) { label->setDrawing(std::move(drawing)); };
    // Given views: entry k shows body k.
    for (PictureList& list : givenLists_) {
        // Only the first koerperMax controls are filled. With 23 bodies in a list of 28, the last
        // five keep their earlier content, which does no harm as long as no higher number is
        // shown.
        for (int k = 1; k <= daten.koerperMax; ++k) {
            fill(list.entries.at(static_cast<std::size_t>(k - 1)), store_(setOf(list.view), k));
        }
    }
    // Candidates: each from the first body that has it as its right one.
    for (auto& [ansicht, list] : candidateLists_) {
        const SelektorDaten& selektor = daten.selektor(ansicht);
        // Entry c is the body that supplies candidate c + 1. In the easy table of TfrmKV1Gr bodies
        // 12, 13 and 23 share Aufriss 12, so index 11 holds 12 and the next entry is body 14.
        const std::vector<int> quellen = kandidatenQuellen(selektor, daten.koerperMax);
        for (std::size_t c = 0; c < quellen.size(); ++c) {
            fill(list.entries.at(c), store_(setOf(list.view), quellen[c]));
        }
    }
}

void SelectionWindow::onStep(Riss ansicht, bool forward) {
    // An explanation refers to the pictures just checked, so it goes before one of them changes.
    warum_->zurueckziehen();
    if (forward) {
        lauf_.stepForward(ansicht);
    } else {
        lauf_.stepBack(ansicht);
    }
    // Comes before the speaking below, so that the new candidate is visible and the selector
    // already carries its name.
    mirror();
    // A screen reader speaks the candidate now shown, as a sighted pupil sees it change.
    const int shown = lauf_.kandidat(ansicht);
    speakAsFocus(candidateLists_.at(ansicht).entries.at(static_cast<std::size_t>(shown - 1)),
                 selectors_.at(ansicht));
}

void SelectionWindow::onCheck() {
    lauf_.check([this](const Meldung& meldung) {
        // Every kind of message other than Information is shown as an error.
        context_.platform.dialogs.showMessage(
            this, meldung.art == Meldungsart::Information ? MessageKind::Information : MessageKind::Error,
            qs(meldung.text));
    });
    // The check can change which buttons are usable, so the controls are updated first. The
    // explanation follows because it finds its pictures through pictureShowing, which looks at
    // what is visible.
    mirror();
    offerWarumFalsch();
}

void SelectionWindow::onWeiter() {
    warum_->zurueckziehen();
    lauf_.nextBody();
    mirror();
}

void SelectionWindow::offerWarumFalsch() {
    warum_->anbieten(widerlegungNachPruefung(lauf_, context_.state.leicht, warumDaten(context_.program)));
}

QWidget* SelectionWindow::pictureShowing(const hinweise::Linie& linie) {
    const auto visible = [](const PictureList& list) -> QWidget* {
        for (DrawingLabel* entry : list.entries) {
            // isHidden asks about the entry itself, whereas isVisible would also be false while
            // the whole window is not shown. showOnly leaves at most one entry unhidden, so the
            // first one found is the right one.
            if (!entry->isHidden()) {
                return entry;
            }
        }
        return nullptr;
    };
    if (linie.rolle == hinweise::Rolle::Gegeben) {
        // One picture of all given views, or one list per view (TfrmKV1Fr).
        for (const PictureList& list : givenLists_) {
            // A single given list is taken without comparing views, because its picture may
            // combine several. In TfrmKV3FL the list's view is Aufriss, yet a line in the
            // Grundriss lies in the same picture.
            if (givenLists_.size() == 1 || list.view == linie.riss) {
                return visible(list);
            }
        }
        return nullptr;
    }
    for (const auto& [ansicht, list] : candidateLists_) {
        if (ansicht == linie.riss) {
            return visible(list);
        }
    }
    return nullptr;
}

void SelectionWindow::showOnly(PictureList& list, int visible) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        // visible counts from 1, so 3 shows index 2. Every entry is set, which hides the one shown
        // before; a number outside the list hides them all.
        list.entries[i]->setVisible(static_cast<int>(i) + 1 == visible);
    }
}

void SelectionWindow::mirror() {
    // One snapshot serves the whole update, so all the controls show the same state.
    const Anzeige anzeige = lauf_.anzeige();

    for (PictureList& list : givenLists_) {
        showOnly(list, anzeige.vorgabebild);
    }
    const AuswahlDaten& daten = lauf_.daten();
    // The state lists its values by selector index, while the buttons are keyed by view. The map
    // carries the arrow state from the one to the other.
    std::map<Riss, bool> pfeileAktiv;
    for (std::size_t i = 0; i < daten.selektoren.size(); ++i) {
        const Riss ansicht = daten.selektoren[i].ansicht;
        // Must be at least 1: for 0 the subtraction below would wrap to a huge index and at()
        // would throw.
        const int shown = anzeige.kandidatenbild.at(i);
        showOnly(candidateLists_.at(ansicht), shown);
        // Read on every step: the selector with the focus names the candidate it shows.
        selectors_.at(ansicht)->setAccessibleName(
            qs(names::selector(candidateLists_.at(ansicht)
                                   .entries.at(static_cast<std::size_t>(shown - 1))
                                   ->accessibleName()
                                   .toStdString())));
        pfeileAktiv[daten.selektoren[i].ansicht] = anzeige.pfeileAktiv.at(i);
    }
    counters_[0].show(qs(anzeige.anzahlKoerper));
    counters_[1].show(qs(anzeige.anzahlVersuche));
    counters_[2].show(qs(anzeige.gesamtanzahl));
    for (const auto& [ansicht, arrow] : arrowButtons_) {
        arrow->setEnabled(pfeileAktiv.at(ansicht));
    }
    // The buttons are enabled before the focus is set, because Qt ignores setFocus on a disabled
    // widget. If this came after the switch, Weiter could miss the focus just when it becomes
    // usable.
    btnOk_->setEnabled(anzeige.okAktiv);
    btnWeiter_->setEnabled(anzeige.weiterAktiv);
    koerperAnsehen_->setEnabled(anzeige.weiterAktiv);
    // The focus the last operation gives, as the core says (the page mirrors the same).
    switch (anzeige.fokus) {
    case Fokus::ErsterSelektor:
        focusFirstSelector();
        break;
    case Fokus::Weiter:
        btnWeiter_->setFocus(Qt::OtherFocusReason);
        break;
    case Fokus::Bleibt:
        break;
    }
}

// The solved body, from the catalogue of this window's pictures.
void SelectionWindow::openKoerper() {
    // The same condition that enables the command in mirror, so the solved body cannot be opened
    // while the exercise is still unsolved.
    if (!lauf_.anzeige().weiterAktiv) {
        return;
    }
    // The number of the given picture is also the number of the body, so the dialog opens at the
    // one just solved. exec returns only when the dialog is closed, so it can live on the stack.
    KoerperDialog dialog(
        embeddedBodies(layout_.program,
                       koerper::selectionSheet(layout_.program, layout_.className, context_.state.leicht)),
        lauf_.anzeige().vorgabebild, this);
    dialog.exec();
}

} // namespace kavento::selection
