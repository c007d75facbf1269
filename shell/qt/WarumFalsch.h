// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Warum falsch?" in an exercise window: the entry of the Hilfe menu (key F1), offered only
// while the window stands after a wrong answer for which the proof has a witness. Chosen, it
// marks the witness's lines in colour over the unchanged pictures, shows its sentence over the
// bottom panel and has screen readers announce sentence and place. The window withdraws it at
// its next step, answer or "Weiter"; then marks and sentence are gone.

#include "ProgramContext.h"
#include "core/Erklaerung.h"
#include "core/Hinweise.h"

#include <QLabel>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QWidget;

namespace kavento {

// The witnesses of the program (":/kavento/KaventoN/warum"), read at the first call.
[[nodiscard]] const hinweise::Hinweise& warumDaten(ProgramId program);

// The picture a layer of marks (object name "warumMarken") lies over: its sibling beneath it.
[[nodiscard]] QWidget* markiertesBild(const QWidget& marken);

// The sentence over the bottom panel: screen readers meet it as an alert, its name the sentence,
// its description where the marked lines lie.
class WarumSatz final : public QLabel {
    Q_OBJECT
public:
    explicit WarumSatz(QWidget* parent);
};

class WarumFalsch final : public QObject {
    Q_OBJECT
public:
    // The picture control that shows a line of a witness (the visible one of its view).
    using PictureFor = std::function<QWidget*(const hinweise::Linie&)>;

    // `client` is the window's client area (792 x 554); `sentenceBox` where in it the sentence
    // is shown. Without hints (--ohne-hinweise) the window gets no entry at all.
    WarumFalsch(QDialog& window, QWidget& client, ProgramContext& context, PictureFor pictures);

    // After a wrong answer: offered if there is a witness.
    void anbieten(std::optional<hinweise::Widerlegung> widerlegung);
    // The next step, answer or "Weiter": the entry disabled, marks and sentence gone.
    void zurueckziehen();
    // Shows the explanation (the entry's action).
    void zeigen();

    [[nodiscard]] QAction* action() const { return action_; }
    [[nodiscard]] bool gezeigt() const { return !marks_.empty(); }

private:
    QWidget& client_;
    PictureFor pictures_;
    QAction* action_ = nullptr;
    std::optional<hinweise::Widerlegung> widerlegung_;
    std::vector<QWidget*> marks_;
    WarumSatz* satz_ = nullptr;
};

} // namespace kavento
