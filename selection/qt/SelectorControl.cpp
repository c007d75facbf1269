// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectorControl.h"
#include "core/AccessibleNames.h"

#include "AccessibleRole.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace kavento::selection {

// Joins two arrow buttons into one keyboard stop. Pressing a button moves the focus here, and Left
// or Right here clicks a button, so mouse and keys step by the same route. Place both buttons
// first: their rectangles are read once, in the constructor.
SelectorControl::SelectorControl(QToolButton* back, QToolButton* forward, QWidget* parent)
    : QWidget(parent), back_(back), forward_(forward) {
    setAccessibleRole(staticMetaObject, QAccessible::Grouping);
    setAccessibleDescription(QString::fromStdString(names::selectorDescription()));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(back->geometry().united(forward->geometry()).adjusted(-kMargin, -kMargin, kMargin, kMargin));
    stackUnder(back);
    // A click on an arrow button leaves the keys with the selector just used.
    for (QToolButton* button : {back, forward}) {
        connect(button, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    }
}

void SelectorControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        back_->click();
        break;
    case Qt::Key_Right:
        forward_->click();
        break;
    // The base class ignores the key, so it travels on to the parent widget.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SelectorControl::paintEvent(QPaintEvent*) {
    if (!hasFocus()) {
        return;
    }
    constexpr int kFrameWidth = 2;
    const QRect outer = rect();
    QPainter painter(this);
    // The clip leaves a ring two pixels wide; with kMargin at 3, one pixel stays free between the
    // ring and the buttons.
    painter.setClipRegion(
        QRegion(outer).subtracted(outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth)));
    painter.fillRect(outer, palette().color(QPalette::Highlight));
}

} // namespace kavento::selection
