// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRulesState.h"

#include "X11WindowManager.h"

#include <QApplication>

namespace kavento::windowrules {

void WindowRules::applyHints() {
    if (!window_ || mechanism() != Mechanism::MotifHints) {
        return;
    }
    // A window to be maximised may not be moved either: granting "move" to have openbox
    // maximise it would have it dropped from the maximised state once "move" is taken away
    // again. Such a window fills the work area by the program (fillWorkAreaByProgram).
    x11::setMoveFunction(window_, !fitsWorkArea());
}

void WindowRules::onStateChange() {
    if (window_->windowState() & Qt::WindowMinimized) {
        // No minimised windows: without a task bar the pupil could not get them back.
        QTimer::singleShot(0, this, [this] { restoreFromMinimised(); });
        return;
    }
    if (wantsMaximised() && window_->isVisible() && !state_.watch) {
        // Whoever changed the state, a window that belongs maximised is watched again.
        startWatching();
    }
    applyHints();
}

void WindowRules::restoreFromMinimised() {
    if (!window_ || !window_->isVisible() || !(window_->windowState() & Qt::WindowMinimized)) {
        return;
    }
    Qt::WindowStates state = window_->windowState() & ~Qt::WindowMinimized;
    if (wantsMaximised()) {
        state |= Qt::WindowMaximized;
    }
    if (state_.sizing == Sizing::FullScreen) {
        state |= Qt::WindowFullScreen;
    }
    window_->setWindowState(state);
    window_->raise();
    if (QApplication::activeModalWidget() == window_) {
        window_->activateWindow();
    }
}

void WindowRules::watchAfterForeignMove() {
    if (state_.watch || !state_.placedAt || !window_->isVisible() || !fitsWorkArea() ||
        window_->isMaximized() || window_->isFullScreen() || window_->pos() == *state_.placedAt) {
        return;
    }
    startWatching();
}

void WindowRules::moveBack() {
    if (!state_.placedAt || window_->isMaximized() || window_->isFullScreen() || !fitsWorkArea()) {
        return;
    }
    const QPoint home = *state_.placedAt;
    if (window_->pos() != home) {
        QTimer::singleShot(0, window_, [w = QPointer<QWidget>(window_), home] {
            if (w) {
                w->move(home);
            }
        });
    }
}

} // namespace kavento::windowrules
