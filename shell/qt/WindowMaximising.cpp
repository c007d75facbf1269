// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRulesState.h"

#include "X11WindowManager.h"

#include <QLayout>

namespace kavento::windowrules {

void WindowRules::maximise() {
    if (state_.sizing == Sizing::FullScreen) {
        return;
    }
    if (state_.sizing == Sizing::Designed) {
        rememberDesignedClient();
        liftSizeLimits();
    }
    // A window the program has already sized to the work area stays so: its showing placed it.
    if (state_.sizing == Sizing::FilledByProgram) {
        applyHints();
        return;
    }
    state_.sizing = Sizing::MaximiseAsked;
    applyHints();
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    if (window_->isVisible()) {
        if (formToShow() == WindowForm::FullScreen) {
            showFullScreen();
            return;
        }
        fillWorkAreaByProgram();
        startWatching();
    }
}

bool WindowRules::wantsMaximised() const {
    return state_.sizing == Sizing::MaximiseAsked || state_.sizing == Sizing::MaximisedByManager;
}

void WindowRules::rememberDesignedClient() {
    if (!state_.designedClient) {
        const QSize hint = window_->sizeHint();
        state_.designedClient = hint.isValid() ? hint : window_->size();
    }
}

WindowForm WindowRules::formToShow() {
    if (state_.sizing == Sizing::FullScreen) {
        return WindowForm::FullScreen;
    }
    rememberDesignedClient();
    // Framed before, the window gets the same frame again: waiting for the window manager's
    // answer at every showing would cost each opening about as much as the frame request at
    // the first one.
    if (x11::active() && !state_.lastFrame && !knownFrame(window_)) {
        x11::requestFrameExtents(window_);
    }
    return chooseWindowForm(toScreenSize(*state_.designedClient), toFrameExtents(frameIfKnown()),
                            toScreenRect(workArea(window_)), toScreenSize(screenArea(window_).size()),
                            state_.sizing != Sizing::Designed);
}

void WindowRules::showFullScreen() {
    stopWatching();
    liftSizeLimits();
    state_.sizing = Sizing::FullScreen;
    state_.placedAt.reset();
    window_->setWindowState((window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                            Qt::WindowFullScreen);
    applyHints();
}

void WindowRules::liftSizeLimits() {
    // Maximised, the client area is what the screen leaves; the controls keep their places.
    if (QLayout* layout = window_->layout()) {
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void WindowRules::fillWorkAreaByProgram() {
    if (!x11::active()) {
        return;
    }
    applyHints();
    const QMargins frame = frameBeforeMapping();
    if (!knownFrame(window_)) {
        return;
    }
    const QRect area = sizeToWorkArea(frame);
    if (x11::clientRect(window_)) {
        placeAt(area.topLeft());
    } else {
        placeBeforeMapping(area.topLeft(), frame);
    }
}

void WindowRules::checkMaximised(const QRect& frame) {
    Watch& watch = *state_.watch;
    if (shownMaximised(window_) && frame.contains(workArea(window_))) {
        state_.sizing = Sizing::MaximisedByManager;
        applyHints();
        // Watch a little longer: a window manager may drop the state when the hints change.
        if (watch.steadyChecks > 8) {
            stopWatching();
        }
        return;
    }
    if (state_.sizing == Sizing::MaximisedByManager) {
        // It was maximised and someone restored it.
        state_.sizing = Sizing::MaximiseAsked;
        askMaximised();
        watch.checks = 0;
        return;
    }
    if (watch.checks >= kMaximiseWaitChecks) {
        fillWorkArea();
    }
}

void WindowRules::askMaximised() {
    // Qt ignores a request for the state it believes the window has.
    if (window_->windowState() & Qt::WindowMaximized) {
        window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
    }
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QRect WindowRules::sizeToWorkArea(const QMargins& frame) {
    state_.sizing = Sizing::FilledByProgram;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
    const QRect area = workArea(window_);
    window_->resize(area.size().shrunkBy(frame));
    return area;
}

void WindowRules::fillWorkArea() {
    placeAt(sizeToWorkArea(frameEstimate()).topLeft());
    applyHints();
    if (state_.watch) {
        state_.watch->corrections = 0;
        state_.watch->steadyChecks = 0;
        state_.watch->lastSeen = QRect();
    }
}

} // namespace kavento::windowrules
