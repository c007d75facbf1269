// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

namespace kavento {

namespace {

// Qt 6 connects the focus window's focusObjectChanged to the application at every activation
// and disconnects it when another window takes the focus; a window that is closed while it has
// the focus loses it without that disconnection, so each opening of a lasting window would
// leave one more connection on it. Dropping it once the window has lost the focus restores what
// Qt intends (only the focus window is connected); the next activation connects it again.
void dropStaleFocusConnection(QWindow* window) {
    static const char* const kSignal = SIGNAL(focusObjectChanged(QObject*));
    static const char* const kSlot = SLOT(_q_updateFocusObject(QObject*));
    static const bool slotExists =
        QGuiApplication::staticMetaObject.indexOfSlot("_q_updateFocusObject(QObject*)") >= 0;
    if (slotExists && window && QGuiApplication::focusWindow() != window) {
        QObject::disconnect(window, kSignal, qApp, kSlot);
    }
}

} // namespace

int execModal(QDialog& window) {
    const int result = window.exec();
    dropStaleFocusConnection(window.windowHandle());
    return result;
}

} // namespace kavento
