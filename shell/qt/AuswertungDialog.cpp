// SPDX-License-Identifier: GPL-3.0-or-later
#include "AuswertungDialog.h"
#include "core/AccessibleNames.h"

#include "ControlParts.h"
#include "WindowRules.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

namespace kavento {
namespace {

using layout::kAuswertungDesign;

// On the dialog's button-coloured background a label draws its text in ButtonText (its
// foreground role follows its parent's background role), so both roles take the colour; the
// exercise windows' setTextColour sets only WindowText.
void setForegroundColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const char* name, const layout::Box& box, const QString& text,
                  const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(toRect(box));
    label->setFont(arialBold(kAuswertungDesign.fontPixels));
    label->setAlignment(Qt::AlignCenter);
    setForegroundColour(label, colour);
    return label;
}

QLabel* makePanel(QWidget* parent, const char* name, const layout::Box& box, const QString& text,
                  const QColor& colour) {
    QLabel* panel = makeLabel(parent, name, box, text, colour);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    return panel;
}

const QColor kGruen(0x00, 0x80, 0x00);
// The column titles, which screen readers also read with each number beneath them.
const QString kRichtig = QStringLiteral("Richtig");
const QString kFalsch = QStringLiteral("Falsch");

} // namespace

BarGauge::BarGauge(const QColor& fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

// Values outside 0 to 100 are clamped, so the bar cannot leave its frame, and an unchanged value
// causes no repaint.
void BarGauge::setValue(int value) {
    value = std::clamp(value, 0, 100);
    if (value != value_) {
        value_ = value;
        update();
    }
}

void BarGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, Qt::white);
    // Whole-number arithmetic, rounded down: a gauge 250 high has 248 rows inside its frame, so a
    // value of 67 fills 166 of them. The bar grows from the bottom; the + 1 is needed because
    // QRect::bottom() is the last row inside the rectangle.
    const int filled = inner.height() * value_ / 100;
    painter.fillRect(QRect(inner.left(), inner.bottom() - filled + 1, inner.width(), filled), fill_);
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the - 1. The
    // frame covers the edge that `inner` left out.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The window flags ask for a title bar without a close button, so the dialog is left through its
// own button. The variant is fixed in the initialiser list because the sizing and buildControls()
// read it.
AuswertungDialog::AuswertungDialog(ProgramContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), context_(context),
      variante_(auswertungVariante(context.program)) {
    setObjectName(QStringLiteral("TfrmAuswertung"));
    setWindowTitle(QStringLiteral("Auswertung"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    if (variante_.groesseVeraenderbar) {
        resize(kClientWidth, kClientHeight);
    } else {
        setFixedSize(kClientWidth, kClientHeight);
    }
    buildControls();
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &AuswertungDialog::nextStep);
    installCaptionDragLock(this);
    placeAtEveryShowing(this, WindowPlace::OverMainWindow);
}

void AuswertungDialog::buildControls() {
    if (variante_.koerperzeile) {
        lblAnzahl_ = makeLabel(this, "lblAnzahl", kAuswertungDesign.koerperzeile(variante_.koerperzeileTop),
                               QString(), kGruen);
    }
    makeLabel(this, "lblRichtig", kAuswertungDesign.lblRichtig, kRichtig, kNavy);
    makeLabel(this, "lblFalsch", kAuswertungDesign.lblFalsch, kFalsch, kMaroon);

    gauRichtig_ = new BarGauge(QColor(0xB9, 0xE9, 0xF9), this);
    gauRichtig_->setObjectName(QStringLiteral("gauRichtig"));
    gauRichtig_->setGeometry(toRect(kAuswertungDesign.gauRichtig));
    gauRichtig_->setAccessibleName(
        QString::fromUtf8(names::kGaugeRichtig.data(), names::kGaugeRichtig.size()));
    gauFalsch_ = new BarGauge(QColor(0xFF, 0x91, 0x91), this);
    gauFalsch_->setObjectName(QStringLiteral("gauFalsch"));
    gauFalsch_->setGeometry(toRect(kAuswertungDesign.gauFalsch));
    gauFalsch_->setAccessibleName(QString::fromUtf8(names::kGaugeFalsch.data(), names::kGaugeFalsch.size()));

    // Created after the gauges, so they lie over them; labels paint no background of their own.
    lblPRichtig_ =
        makeLabel(this, "lblPRichtig", kAuswertungDesign.lblPRichtig, QStringLiteral("0,00%"), Qt::black);
    lblPFalsch_ =
        makeLabel(this, "lblPFalsch", kAuswertungDesign.lblPFalsch, QStringLiteral("0,00%"), Qt::black);

    pnlRichtig_ =
        makePanel(this, "pnlRichtig", kAuswertungDesign.pnlRichtig, QStringLiteral("6 / 16"), kNavy);
    pnlFalsch_ =
        makePanel(this, "pnlFalsch", kAuswertungDesign.pnlFalsch, QStringLiteral("14 / 16"), kMaroon);

    // The close icon is loaded when the button first appears: the style's standard icon costs
    // about as much as the rest of a program's start-up (bench/startup, docs/benchmarks.md).
    btnSchliessen_ = new FocusFrameButton(QStringLiteral("Schließen"), this);
    btnSchliessen_->setObjectName(QStringLiteral("btnSchliessen"));
    btnSchliessen_->setGeometry(toRect(kAuswertungDesign.btnSchliessen));
    btnSchliessen_->setFont(arialBold(kAuswertungDesign.fontPixels));
    btnSchliessen_->setAutoDefault(false);
    btnSchliessen_->hide();
    connect(btnSchliessen_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void AuswertungDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. It must not start the animation again.
    if (event->spontaneous()) {
        return;
    }
    if (variante_.groesseVeraenderbar) {
        applySizeableOuterSize();
    }
    activate();
}

bool AuswertungDialog::event(QEvent* event) {
    // The frame is known only once the window manager has framed the window; the outer size
    // follows as soon as it is.
    if (variante_.groesseVeraenderbar && windowHandle()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (windowHandle()->frameMargins() != appliedFrame_) {
                // Deferred until the current event is done, so the resize does not run inside its
                // handling. Several events may queue it before it runs; each run works from the
                // margins of that moment, so repeats give the same size.
                QTimer::singleShot(0, this, &AuswertungDialog::applySizeableOuterSize);
            }
            break;
        default:
            break;
        }
    }
    return QDialog::event(event);
}

void AuswertungDialog::applySizeableOuterSize() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    appliedFrame_ = frame;
    resize(kAuswertungDesign.sizeableOuterWidth - frame.left() - frame.right(),
           kAuswertungDesign.sizeableOuterHeight - frame.top() - frame.bottom());
}

void AuswertungDialog::activate() {
    timer_.stop();
    auswertung_ = auswertungOeffnen(context_.program, context_.state);

    if (lblAnzahl_ && auswertung_.koerperzeile) {
        lblAnzahl_->setText(QString::fromStdString(*auswertung_.koerperzeile));
    }
    // Outside the quiz the panels show the new fractions only once the gauges rest.
    showFractions(variante_.panelsVorAnimation);

    if (auswertung_.schritte.empty()) {
        showStep(auswertung_.ende);
        finish();
        return;
    }
    animating_ = true;
    // Shown since an earlier opening, the button is greyed while it cannot be used.
    btnSchliessen_->setEnabled(false);
    showStep(auswertung_.schritte.front());
    nextStep_ = 1;
    timer_.start(stepDelay_);
}

void AuswertungDialog::showStep(const AuswertungSchritt& schritt) {
    gauRichtig_->setValue(schritt.gauRichtig);
    gauFalsch_->setValue(schritt.gauFalsch);
    setCaptionedText(lblPRichtig_, kRichtig, QString::fromStdString(schritt.lblPRichtig));
    setCaptionedText(lblPFalsch_, kFalsch, QString::fromStdString(schritt.lblPFalsch));
    // A screen reader reading the dialog as it opens hears where the gauges will rest: the
    // animation's steps are for the eye, and its first step's figures would mislead.
    lblPRichtig_->setAccessibleName(
        QString::fromStdString(names::restingPercentage(true, auswertung_.ende.lblPRichtig)));
    lblPFalsch_->setAccessibleName(
        QString::fromStdString(names::restingPercentage(false, auswertung_.ende.lblPFalsch)));
}

// False empties both panels, so fractions from an earlier opening do not stand beside moving
// gauges.
void AuswertungDialog::showFractions(bool shown) {
    setCaptionedText(pnlRichtig_, kRichtig,
                     shown ? QString::fromStdString(auswertung_.pnlRichtig) : QString());
    setCaptionedText(pnlFalsch_, kFalsch, shown ? QString::fromStdString(auswertung_.pnlFalsch) : QString());
}

void AuswertungDialog::nextStep() {
    // Every step stands for one wait; the last wait ends the animation.
    if (nextStep_ < auswertung_.schritte.size()) {
        showStep(auswertung_.schritte[nextStep_++]);
        return;
    }
    timer_.stop();
    finish();
}

void AuswertungDialog::finish() {
    animating_ = false;
    // At rest the gauges stand at the rounded percentage.
    gauRichtig_->setValue(auswertung_.ende.gauRichtig);
    gauFalsch_->setValue(auswertung_.ende.gauFalsch);
    showFractions(true);
    if (btnSchliessen_->icon().isNull()) {
        btnSchliessen_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    }
    btnSchliessen_->setEnabled(true);
    btnSchliessen_->show();
    // Spoken with the button as it takes the focus: the counts and percentages at rest, never
    // those of the animation's first step.
    btnSchliessen_->setAccessibleDescription(QString::fromStdString(names::evaluationSummary(
        auswertung_.koerperzeile.value_or(std::string()), auswertung_.pnlRichtig,
        auswertung_.ende.lblPRichtig, auswertung_.pnlFalsch, auswertung_.ende.lblPFalsch)));
    btnSchliessen_->setFocus(Qt::OtherFocusReason);
    auswertungBeendet(context_.program, context_.state.uebungsstand);
    emit displayFinished();
}

void AuswertungDialog::keyPressEvent(QKeyEvent* event) {
    // Nothing at all while the gauges move; at rest Enter and Esc press "Schließen".
    if (animating_) {
        // Accepting the event without acting keeps Esc from QDialog, which would reject and close
        // the dialog in mid-animation.
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Going through the button makes Esc end with Accepted, just like a click, where QDialog's
        // own handling would give Rejected.
        btnSchliessen_->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace kavento
