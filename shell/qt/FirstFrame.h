// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace kavento {

// Benchmarking aid: with KAVENTO_QUIT_AFTER_FIRST_FRAME=1 in the environment the process ends
// as soon as the first frame of `window` is on screen, so a script can time start-up from
// process start to first frame and read the peak memory of exactly that span. The exit skips
// all clean-up (std::_Exit) so tearing the windows down does not count.
class QuitAfterFirstFrame final : public QObject {
public:
    // Call after window->show(): the native window must exist.
    static void installIfAsked(QWidget* window) {
        if (qEnvironmentVariableIntValue("KAVENTO_QUIT_AFTER_FIRST_FRAME") != 1 || !window->windowHandle()) {
            return;
        }
        window->windowHandle()->installEventFilter(new QuitAfterFirstFrame(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The expose is painted and flushed by the handler this filter precedes; the timer
            // runs after it, and sync() waits until the display server has taken the frame.
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    explicit QuitAfterFirstFrame(QObject* parent) : QObject(parent) {}
};

} // namespace kavento
