// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QWidget>

namespace kavento {
namespace {

QHash<QString, QAccessible::Role>& roles() {
    static QHash<QString, QAccessible::Role> byClass;
    return byClass;
}

// Qt asks with the name of every class from the object's own one up to QObject; only the
// classes given a role answer, so every other widget keeps Qt's own interface.
QAccessibleInterface* interfaceWithRole(const QString& className, QObject* object) {
    const auto found = roles().constFind(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (found == roles().cend() || widget == nullptr) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, *found);
}

} // namespace

void setAccessibleRole(const QMetaObject& type, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        return true;
    }();
    (void)installed;
    roles().insert(QString::fromLatin1(type.className()), role);
}

} // namespace kavento
