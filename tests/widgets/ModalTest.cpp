// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace kavento {
namespace {

// How many connections the application holds on the window's focus-object signal.
int focusConnections(const QDialog& dialog) {
    struct Receivers : QObject {
        using QObject::receivers;
    };
    const QWindow* window = dialog.windowHandle();
    return window ? (window->*(&Receivers::receivers))(SIGNAL(focusObjectChanged(QObject*))) : 0;
}

// The program's windows live as long as the program and are opened again and again; closing one
// while it has the focus must not leave a connection behind each time.
TEST(Modal, ALastingWindowKeepsNoConnectionFromEarlierOpenings) {
    QDialog window;
    for (int opening = 1; opening <= 5; ++opening) {
        int whileOpen = -1;
        QTimer::singleShot(0, &window, [&] {
            const bool focused = QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 5000);
            EXPECT_TRUE(focused) << "opening " << opening;
            whileOpen = focusConnections(window);
            window.close();
        });
        execModal(window);
        EXPECT_EQ(whileOpen, 1) << "the focus window keeps its connection, opening " << opening;
        EXPECT_EQ(focusConnections(window), 0) << "after opening " << opening;
    }
}

} // namespace
} // namespace kavento
