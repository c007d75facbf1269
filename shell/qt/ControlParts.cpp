// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlParts.h"
#include "core/AccessibleNames.h"

#include "Drawing.h"
#include "PaintCache.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace kavento {

// Builds and adjusts the widgets the windows share, turning a box, a text and a colour into a
// finished control. makeTextPanel draws on the font and colour helpers and hands its panel to
// cachePainting last, once everything is set. New widgets are children of the parent passed in,
// which deletes them. chainInReadingOrder reads the controls' positions, so it must run after they
// have been placed.
QFont arialBold(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toRect(const layout::Box& box) {
    return {box.left, box.top, box.width, box.height};
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* makeTextPanel(QWidget* parent, const QString& name, const QRect& rect, const QString& text,
                      int fontPixels, const QColor& colour, bool doubleBevel) {
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(name);
    panel->setGeometry(rect);
    panel->setFont(arialBold(fontPixels));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(doubleBevel ? 1 : 0);
    setTextColour(panel, colour);
    cachePainting(panel);
    return panel;
}

DrawingLabel* makePicture(QWidget* parent, const QString& name, const QRect& rect) {
    auto* picture = new DrawingLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(rect);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

void setCaptionedText(QLabel* label, const QString& caption, const QString& text) {
    label->setText(text);
    label->setAccessibleName(
        QString::fromStdString(names::captioned(caption.toStdString(), text.toStdString())));
}

void FocusFrameButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // A dotted frame inside the bevel, drawn here: the style draws its own only after a Tab.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    // An outline drawn with a 1-pixel pen reaches one pixel past the rectangle, hence 5 against 4:
    // a button 100 pixels wide gets its frame from column 4 to column 95, with 4 free on either
    // side.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}

// Compares y first and x second, so a control even one pixel lower counts as a later row.
std::vector<QWidget*> chainInReadingOrder(std::vector<QWidget*> controls) {
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
    return controls;
}

} // namespace kavento
