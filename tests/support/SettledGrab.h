// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace kavento::testing {

// The window as the screen shows it once it has settled (two grabs a moment apart agree): a
// loaded machine may still be mapping or painting it.
inline QImage settledGrab(QWidget* window) {
    const auto grab = [window] {
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QImage screen = grab();
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTest::qWait(100);
        const QImage again = grab();
        if (again == screen) {
            break;
        }
        screen = again;
    }
    return screen;
}

} // namespace kavento::testing
