// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace kavento {
namespace {

// The widget that stands in for the keyboard focus, while that focus stays where it was.
struct StandIn {
    QPointer<QWidget> standIn;
    QPointer<QWidget> focus;
};
StandIn& standIn() {
    static StandIn current;
    return current;
}

class WidgetWithRole final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const StandIn& current = standIn();
        if (current.standIn == widget() && current.focus != nullptr && current.focus->hasFocus()) {
            s.focusable = true;
            s.focused = true;
        }
        return s;
    }
};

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
    return new WidgetWithRole(widget, *found);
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

void speakAsFocus(QWidget* standInWidget, QWidget* focus) {
    if (!QAccessible::isActive() || standInWidget == nullptr || focus == nullptr || !focus->hasFocus()) {
        return;
    }
    standIn() = {standInWidget, focus};
    QAccessibleEvent event(standInWidget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace kavento
