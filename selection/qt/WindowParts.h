// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlParts.h"
#include "SelectionLayouts.h"

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace kavento::selection {

// Builders for the controls of the view-selection windows, placed from their layout data; the
// ones all exercise windows share are in ControlParts.h.

QLabel* makeLabel(QWidget* parent, const LabelSpec& spec, int fontPixels, const QColor& colour);
// The value label of a counter panel, read by screen readers with its title.
struct CounterLabel {
    QLabel* value = nullptr;
    QString caption;
    void show(const QString& text) const;
};
// A raised panel holding a title and a value label.
CounterLabel makeCounterPanel(QWidget* parent, const CounterPanelSpec& spec);
QFrame* makeBevel(QWidget* parent, const NamedBox& spec);
// A picture control holding its built-in picture, if it names one.
DrawingLabel* makePicture(QWidget* parent, const PictureSpec& spec);
// Gives the control its built-in picture, if it has one.
void loadPicture(DrawingLabel* picture, const PictureSpec& spec);
// A flat arrow button with its blue glyph and the greyed glyph while disabled; takes no focus.
QToolButton* makeArrowButton(QWidget* parent, const std::string& program, const std::string& name,
                             const Box& box, bool pointsLeft);

[[nodiscard]] QRect toRect(const Box& box);

} // namespace kavento::selection
