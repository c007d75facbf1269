// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace kavento {
namespace {

// The widget that stands in for the keyboard focus, while that focus stays where it was, and
// the one screen readers were last sent to: the last stand-in, or the widget the keyboard focus
// moved to since.
struct StandIn {
    QPointer<QWidget> standIn;
    QPointer<QWidget> focus;
    QPointer<QWidget> spoken;
};
StandIn& standIn() {
    static StandIn current;
    return current;
}

bool isStandIn(const QWidget* widget) {
    const StandIn& current = standIn();
    return current.standIn == widget && current.focus != nullptr && current.focus->hasFocus();
}

class WidgetWithRole final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (isStandIn(widget())) {
            s.focusable = true;
            s.focused = true;
        }
        return s;
    }
};

} // namespace

// An unpainted child over a stand-in that screen readers meet as the stand-in itself: its role,
// name and description are the stand-in's. A screen reader already on a widget speaks it again
// only when its focus moves, so a changed widget is spoken by moving the reader to its echo. The
// echo lies a pixel inside the stand-in: a reader takes two objects of one role, name and place
// for one and the same.
class AccessibleEcho final : public QWidget {
    Q_OBJECT
public:
    static QRect insideOf(const QWidget* original) { return original->rect().adjusted(1, 1, -1, -1); }

    explicit AccessibleEcho(QWidget* original) : QWidget(original) {
        setObjectName(original->objectName() + QStringLiteral("Echo"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(insideOf(original));
        show();
    }
};

namespace {

class EchoInterface final : public QAccessibleWidget {
public:
    explicit EchoInterface(AccessibleEcho* echo) : QAccessibleWidget(echo) {}
    QAccessible::Role role() const override { return original()->role(); }
    QString text(QAccessible::Text t) const override { return original()->text(t); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = isStandIn(widget());
        s.focused = s.focusable;
        return s;
    }

private:
    QAccessibleInterface* original() const {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
};

QHash<QString, QAccessible::Role>& roles() {
    static QHash<QString, QAccessible::Role> byClass;
    return byClass;
}

// Qt asks with the name of every class from the object's own one up to QObject; only the
// classes given a role answer, so every other widget keeps Qt's own interface.
QAccessibleInterface* interfaceWithRole(const QString& className, QObject* object) {
    if (className == QLatin1String(AccessibleEcho::staticMetaObject.className())) {
        return new EchoInterface(static_cast<AccessibleEcho*>(object));
    }
    const auto found = roles().constFind(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (found == roles().cend() || widget == nullptr) {
        return nullptr;
    }
    return new WidgetWithRole(widget, *found);
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        // A reader follows the keyboard focus to wherever it moves.
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { standIn().spoken = now; });
        return true;
    }();
    (void)installed;
}

AccessibleEcho* echoOf(QWidget* original) {
    if (auto* echo = original->findChild<AccessibleEcho*>(QString(), Qt::FindDirectChildrenOnly)) {
        echo->setGeometry(AccessibleEcho::insideOf(original));
        echo->raise();
        return echo;
    }
    return new AccessibleEcho(original);
}

} // namespace

void setAccessibleRole(const QMetaObject& type, QAccessible::Role role) {
    installFactory();
    roles().insert(QString::fromLatin1(type.className()), role);
}

void speakAsFocus(QWidget* standInWidget, QWidget* focus) {
    if (!QAccessible::isActive() || standInWidget == nullptr || focus == nullptr || !focus->hasFocus()) {
        return;
    }
    StandIn& current = standIn();
    QWidget* target = standInWidget;
    if (current.spoken == standInWidget) {
        target = echoOf(standInWidget);
        // What the reader may have kept of the echo's name is stale: the name is the original's.
        QAccessibleEvent renamed(target, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    current = {target, focus, target};
    QAccessibleEvent event(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace kavento

#include "AccessibleRole.moc"
