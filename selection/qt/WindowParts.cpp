// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowParts.h"

#include "Drawing.h"
#include "PaintCache.h"

#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace kavento::selection {

// Builds the child widgets of a window from layout specs: each builder hands the new widget to its
// Qt parent, which owns it, and sets object name and geometry, so the returned pointers must not
// be deleted separately. Pictures take two steps: makePicture places the control, and loadPicture
// later fills it from the spec's resource. A counter panel is assembled from makeLabel, and its
// later texts go through the returned CounterLabel.
QRect toRect(const Box& box) {
    return {box.x, box.y, box.width, box.height};
}

QLabel* makeLabel(QWidget* parent, const LabelSpec& spec, int fontPixels, const QColor& colour) {
    auto* label = new QLabel(qs(spec.text), parent);
    label->setObjectName(qs(spec.name));
    label->setGeometry(toRect(spec.box));
    label->setFont(arialBold(fontPixels));
    label->setAlignment((spec.align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    setTextColour(label, colour);
    cachePainting(label);
    return label;
}

// Const although the label changes: the struct holds just a pointer to it, so copies of a
// CounterLabel drive the same label.
void CounterLabel::show(const QString& text) const {
    setCaptionedText(value, caption, text);
}

CounterLabel makeCounterPanel(QWidget* parent, const CounterPanelSpec& spec) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(qs(spec.panelName));
    panel->setGeometry(toRect(spec.box));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel is the counter: named by its title, the title is not read beside the value, whose
    // name carries the title already ("Versuche / Körper: 1").
    panel->setAccessibleName(qs(spec.title));
    cachePainting(panel);
    const QColor colour = spec.maroon ? kMaroon : parent->palette().color(QPalette::WindowText);
    // Both label boxes are relative to the panel, not to the window. The title never changes here,
    // so its pointer is dropped and the panel keeps it alive.
    makeLabel(panel, {spec.titleName, {5, 5, 160, 19}, spec.title}, 16, colour);
    const CounterLabel counter{
        makeLabel(panel, {spec.valueName, {5, 35, 160, 20}, spec.initialValue}, 16, colour), qs(spec.title)};
    // The label already has its initial text; sending it through show() ties it to the caption
    // from the start, not just after the first change.
    counter.show(counter.value->text());
    return counter;
}

QFrame* makeBevel(QWidget* parent, const NamedBox& spec) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(qs(spec.name));
    bevel->setGeometry(toRect(spec.box));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Without this the bevel would take the clicks meant for controls it overlaps.
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    cachePainting(bevel);
    return bevel;
}

DrawingLabel* makePicture(QWidget* parent, const PictureSpec& spec) {
    return kavento::makePicture(parent, qs(spec.name), toRect(spec.box));
}

void loadPicture(DrawingLabel* picture, const PictureSpec& spec) {
    // A spec without a resource is no error: the control keeps what it shows.
    if (spec.resource.empty()) {
        return;
    }
    Drawing drawing = Drawing::fromResource(qs(spec.resource));
    if (drawing.exists()) {
        picture->setDrawing(std::move(drawing));
    } else {
        // A missing picture is logged and the window still opens, with the control unchanged.
        qWarning("Bild %s fehlt", spec.resource.c_str());
    }
}

QToolButton* makeArrowButton(QWidget* parent, const std::string& program, const std::string& name,
                             const Box& box, bool pointsLeft) {
    auto* button = new QToolButton(parent);
    button->setObjectName(qs(name));
    button->setGeometry(toRect(box));
    // Keeps the button out of the tab order; its SelectorControl takes the focus instead.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->setIcon(glyphIcon(qs(arrowGlyphResource(program, pointsLeft, false)),
                              qs(arrowGlyphResource(program, pointsLeft, true)),
                              parent->devicePixelRatioF()));
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace kavento::selection
