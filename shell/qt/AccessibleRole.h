// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

struct QMetaObject;

namespace kavento {

// Makes screen readers meet every widget of class `type` in `role`, with the name and description the widget
// is given. Qt takes the role from the nearest Qt base class otherwise: a label that paints its own drawing
// would be read as a text, not as a picture.
void setAccessibleRole(const QMetaObject& type, QAccessible::Role role);

} // namespace kavento
