#pragma once

#include "SelectionLayouts.h"

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace kavento::selection {

// Builders for the controls the exercise windows share; each takes its place from layout data.

[[nodiscard]] QFont arialBold(int pixelSize);
[[nodiscard]] QString qs(const std::string& text);

inline const QColor kMaroon{0x80, 0x00, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};

// A panel with a raised bevel and one centred text (pnlText, pnlUnten).
QLabel* makeTextPanel(QWidget* parent, const char* name, const Box& box, const QString& text, int fontPixels,
                      const QColor& colour, bool doubleBevel);
QLabel* makeLabel(QWidget* parent, const LabelSpec& spec, int fontPixels, const QColor& colour);
// A raised panel holding a title and a value label; returns the value label.
QLabel* makeCounterPanel(QWidget* parent, const CounterPanelSpec& spec);
QFrame* makeBevel(QWidget* parent, const NamedBox& spec);
// A picture control: the picture unscaled at its top-left corner, the rest transparent.
QLabel* makePicture(QWidget* parent, const PictureSpec& spec);
// A flat arrow button with its blue glyph and the greyed glyph while disabled; takes no focus.
QToolButton* makeArrowButton(QWidget* parent, const std::string& program, const std::string& name,
                             const Box& box, bool pointsLeft);

[[nodiscard]] QRect toRect(const Box& box);

} // namespace kavento::selection
