// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Drawing.h"
#include "ProgramContext.h"
#include "SelectionLayouts.h"
#include "WarumFalsch.h"
#include "WindowParts.h"
#include "core/Auswahlstand.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;

namespace kavento::selection {

class SelectorControl;

// Hands out a copy of a picture-store picture: set name ("FrL", "ArS", ...) and number.
using PictureSource = std::function<Drawing(const std::string& satz, int nummer)>;

// A view-selection exercise window: built from its layout data, it runs the shared run logic
// and mirrors the run state into its controls after every operation.
class SelectionWindow final : public QDialog {
    Q_OBJECT
public:
    SelectionWindow(AuswahlFenster fenster, ProgramContext& context, QWidget* parent,
                    PictureSource store = {});

    [[nodiscard]] const Auswahllauf& lauf() const { return lauf_; }
    [[nodiscard]] const SelectionWindowLayout& layoutData() const { return layout_; }
    // The client area below the menu bar, 792 x 554 as designed.
    [[nodiscard]] QWidget* client() const { return client_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PictureList {
        Riss view;
        std::vector<DrawingLabel*> entries;
    };

    void buildControls();
    void setUp();
    void copyStorePictures();
    void nameCandidates();
    void onStep(Riss ansicht, bool forward);
    void onCheck();
    void onWeiter();
    void focusFirstSelector();
    void mirror();
    void openKoerper();
    static void showOnly(PictureList& list, int visible);
    // "Warum falsch?": offered after a wrong check, the picture that shows a line of a witness.
    void offerWarumFalsch();
    QWidget* pictureShowing(const hinweise::Linie& linie);

    const SelectionWindowLayout& layout_;
    ProgramContext& context_;
    PictureSource store_;
    Auswahllauf lauf_;
    QWidget* client_ = nullptr;
    std::vector<PictureList> givenLists_;
    std::vector<std::pair<DrawingLabel*, const PictureSpec*>> ownPictures_; // not loaded yet
    std::map<Riss, PictureList> candidateLists_;
    std::vector<std::pair<Riss, QToolButton*>> arrowButtons_;
    std::map<Riss, SelectorControl*> selectors_;
    std::vector<QWidget*> tabOrder_; // selectors and buttons in reading order
    // Verwendete Körper, Versuche / Körper, Versuche insgesamt
    std::array<CounterLabel, 3> counters_{};
    QPushButton* btnWeiter_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QAction* koerperAnsehen_ = nullptr; // "Körper ansehen": enabled once the body is solved
    WarumFalsch* warum_ = nullptr;
};

} // namespace kavento::selection
