// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

struct QMetaObject;
class QWidget;

namespace kavento {

// Makes screen readers meet every widget of class `type` in `role`, with the name and description the widget
// is given. Qt takes the role from the nearest Qt base class otherwise: a label that paints its own drawing
// would be read as a text, not as a picture.
void setAccessibleRole(const QMetaObject& type, QAccessible::Role role);

// Screen readers speak a focused control again only when the focus moves to another object; a
// changed name of the focused one is not spoken (Qt sends it to them as an object, not as its
// text). This moves the reader's focus to `standIn` (a widget of a class given a role above, such
// as the picture a selector now shows) while `focus` keeps the keyboard focus: the stand-in reports
// itself focused until the keyboard focus leaves `focus`, and a focus event names it. A stand-in
// the reader is on already (the focus itself, or the last stand-in) is spoken again through an
// unpainted child over it that the reader meets as the stand-in, its role, name and description.
void speakAsFocus(QWidget* standIn, QWidget* focus);

} // namespace kavento
