// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramContext.h"
#include "core/Auswertung.h"
#include "core/ShellLayout.h"

#include <QColor>
#include <QDialog>
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstddef>

class QLabel;
class QPushButton;

namespace kavento {

// A vertical bar gauge: range 0 to 100, filling from the bottom, white behind, a single border.
class BarGauge final : public QWidget {
    Q_OBJECT
public:
    BarGauge(const QColor& fill, QWidget* parent);
    void setValue(int value);
    [[nodiscard]] int value() const { return value_; }
    [[nodiscard]] QColor fillColour() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    int value_ = 0;
};

// TfrmAuswertung: shows the tally of the run that just ended as two numbers, two gauges that
// animate up to the rounded percentage and two percentages. Created once per program; every
// opening (exec) recomputes from the tally. Until the animation has ended the pupil can neither
// use nor close it ("Schließen" is hidden or greyed); afterwards "Schließen", Enter or Esc
// closes it. The window manager's close request never does.
class AuswertungDialog final : public QDialog {
    Q_OBJECT
public:
    AuswertungDialog(ProgramContext& context, QWidget* parent);

    static constexpr int kClientWidth = layout::kAuswertungDesign.clientWidth;
    static constexpr int kClientHeight = layout::kAuswertungDesign.clientHeight;
    static constexpr std::chrono::milliseconds kStepDelay{100};

    // Tests shorten the wait between animation steps; the product keeps kStepDelay.
    void setStepDelay(std::chrono::milliseconds delay) { stepDelay_ = delay; }
    [[nodiscard]] bool isAnimating() const { return animating_; }

signals:
    // The display of this opening is complete: the gauges rest, "Schließen" can be used.
    void displayFinished();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    // The window manager's close request lands here; it does not close this dialog (Esc is
    // handled as a key, see keyPressEvent).
    void reject() override {}

private:
    void buildControls();
    void activate();
    void showStep(const AuswertungSchritt& schritt);
    // The two fractions in the panels, or empty panels.
    void showFractions(bool shown);
    void nextStep();
    void finish();
    void applySizeableOuterSize();

    ProgramContext& context_;
    const AuswertungVariante variante_;
    QLabel* lblAnzahl_ = nullptr;
    BarGauge* gauRichtig_ = nullptr;
    BarGauge* gauFalsch_ = nullptr;
    QLabel* lblPRichtig_ = nullptr;
    QLabel* lblPFalsch_ = nullptr;
    QLabel* pnlRichtig_ = nullptr;
    QLabel* pnlFalsch_ = nullptr;
    QPushButton* btnSchliessen_ = nullptr;

    QTimer timer_;
    std::chrono::milliseconds stepDelay_ = kStepDelay;
    Auswertung auswertung_;
    std::size_t nextStep_ = 0;
    bool animating_ = false;
    QMargins appliedFrame_;
};

} // namespace kavento
