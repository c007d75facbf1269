// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ShellLayout.h"

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <string_view>
#include <vector>

class QLabel;
class QWidget;

namespace kavento {

class DrawingLabel;

// Builders for the controls the exercise windows share; each window takes the places from its
// own layout data.

[[nodiscard]] QFont arialBold(int pixelSize);
[[nodiscard]] QString qs(std::string_view text);

inline const QColor kMaroon{0x80, 0x00, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};

void setTextColour(QWidget* widget, const QColor& colour);

// A box of the shell's layout data as Qt places it.
[[nodiscard]] QRect toRect(const layout::Box& box);

// A panel with a raised bevel and one centred text (pnlText, pnlUnten); a double bevel adds a
// lowered one inside it.
QLabel* makeTextPanel(QWidget* parent, const QString& name, const QRect& rect, const QString& text,
                      int fontPixels, const QColor& colour, bool doubleBevel);
// A picture control: the drawing unscaled at its top-left corner, the rest transparent.
DrawingLabel* makePicture(QWidget* parent, const QString& name, const QRect& rect);

// Shows `text` in a label whose caption stands elsewhere ("Verwendete Körper" above "3"): a
// screen reader reads the two together ("Verwendete Körper: 3").
void setCaptionedText(QLabel* label, const QString& caption, const QString& text);

// Chains the controls (children of one parent) into the tab order in reading order: top to
// bottom, and left to right within a row. Returns them in that order.
std::vector<QWidget*> chainInReadingOrder(std::vector<QWidget*> controls);

// A push button that shows its focus whenever it has it, by a focus frame inside its bevel: the
// style alone draws the focus only after a Tab, and draws a focused default button as it draws
// the default button.
class FocusFrameButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kavento
