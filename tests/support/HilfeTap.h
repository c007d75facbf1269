// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A finger's way to an entry of a window's Hilfe menu: a tap on the menu's title in the menu
// bar, then a tap on the entry, as a touchscreen sends them.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kavento::testing {

// Whether the first tap opened the menu (the second is then sent to the entry).
inline ::testing::AssertionResult tapThroughHilfe(QWidget& window, QAction& entry) {
    auto* bar = window.findChild<QMenuBar*>();
    auto* hilfe = window.findChild<QMenu*>(QStringLiteral("menHilfe"));
    if (bar == nullptr || hilfe == nullptr) {
        return ::testing::AssertionFailure() << "no Hilfe menu";
    }
    // The test's own: deleting it takes it off the window system's list again.
    const std::unique_ptr<QPointingDevice> touchscreen(QTest::createTouchDevice());
    const auto tap = [&](QWidget* widget, QPoint at) {
        QTest::touchEvent(widget, touchscreen.get()).press(0, at);
        QTest::touchEvent(widget, touchscreen.get()).release(0, at);
    };
    tap(bar, bar->actionGeometry(hilfe->menuAction()).center());
    if (!QTest::qWaitFor([&] { return hilfe->isVisible(); }) || !QTest::qWaitForWindowExposed(hilfe)) {
        return ::testing::AssertionFailure() << "the tap opens no menu";
    }
    tap(hilfe, hilfe->actionGeometry(&entry).center());
    return ::testing::AssertionSuccess();
}

} // namespace kavento::testing
