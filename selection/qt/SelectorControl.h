// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

namespace kavento::selection {

// The keyboard side of one selector: it takes the focus in the window's tab order and steps with
// Left and Right by clicking its own arrow buttons, so the keys follow every rule the buttons do
// (a disabled button, as after a right answer or for a found view, does nothing). While it has
// the focus it draws a frame around its arrow buttons, outside the picture area, so the frame
// never covers a drawing. It lies beneath the buttons and paints nothing else.
class SelectorControl final : public QWidget {
    Q_OBJECT
public:
    SelectorControl(QToolButton* back, QToolButton* forward, QWidget* parent);

    // Frame width plus the gap between frame and buttons.
    static constexpr int kMargin = 3;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* back_;
    QToolButton* forward_;
};

} // namespace kavento::selection
