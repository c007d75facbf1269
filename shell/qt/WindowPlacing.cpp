// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRulesState.h"

#include "X11WindowManager.h"

#include <QLayout>
#include <QRect>

namespace kavento::windowrules {

void WindowRules::placeAt(const QPoint& topLeft) {
    state_.placedAt = topLeft;
    window_->move(topLeft);
}

void WindowRules::placeBeforeMapping(const QPoint& topLeft, const QMargins& frame) {
    state_.placedAt = topLeft;
    window_->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window_->size()));
}

void WindowRules::askFrameAhead() {
    if (!window_ || window_->isVisible() || window_->internalWinId() != 0 || state_.lastFrame) {
        return;
    }
    // The window manager frames a window by its hints: a window of fixed size gets no resize
    // handle, so the layout fixes the size before the native window takes the hints.
    if (QLayout* layout = window_->layout()) {
        layout->activate();
    }
    NativeWindow::make(window_);
    applyHints();
    x11::askFrameExtents(window_);
}

QMargins WindowRules::frameBeforeMapping() {
    if (x11::active() && !knownFrame(window_)) {
        x11::requestFrameExtents(window_);
    }
    return frameEstimate();
}

void WindowRules::onShowing() {
    if (state_.sizing == Sizing::FullScreen) {
        return;
    }
    if ((place_ || state_.sizing != Sizing::Designed) && formToShow() == WindowForm::FullScreen) {
        showFullScreen();
        return;
    }
    if (wantsMaximised()) {
        fillWorkAreaByProgram();
        startWatching();
        return;
    }
    const QRect area = state_.sizing == Sizing::FilledByProgram ? workArea(window_) : QRect();
    if (!place_ && area.isNull()) {
        return;
    }
    if (!area.isNull()) {
        placeAt(area.topLeft());
        startWatching();
        return;
    }
    // The window is not mapped yet. Knowing its frame now, the program puts it where it
    // belongs before the pupil sees it; without, it would appear off by half its frame
    // and move once framed.
    // Shown before, it gets the frame it had then: the window manager need not be asked again.
    const QMargins frame = state_.lastFrame ? frameEstimate() : frameBeforeMapping();
    if (!state_.lastFrame) {
        state_.lastFrame = knownFrame(window_);
    }
    // No frame known, and none to be asked before the map (kwin): a place reckoned without it
    // would be off by half the title bar. The window manager places the window by its own
    // rule, frame included (kwin centres a main window on the screen); the watch corrects it.
    if (x11::active() && !frameIfKnown() && !x11::offersFrameExtentsRequest(window_)) {
        startWatching();
        return;
    }
    placeBeforeMapping(targetTopLeft(window_->size().grownBy(frame)), frame);
    startWatching();
}

QPoint WindowRules::targetTopLeft(const QSize& outer) const {
    if (state_.sizing == Sizing::FilledByProgram) {
        return workArea(window_).topLeft();
    }
    QRect around = screenArea(window_);
    if (place_ == WindowPlace::OverMainWindow) {
        if (const QWidget* main = mainWindow(); main && main->isVisible()) {
            if (const auto frame = visibleFrame(main)) {
                around = *frame;
            } else {
                around = main->frameGeometry();
            }
        }
    }
    const ScreenPoint topLeft =
        centredTopLeft(toScreenSize(outer), toScreenRect(around), toScreenRect(workArea(window_)));
    return {topLeft.x, topLeft.y};
}

void WindowRules::startWatching() {
    state_.watch = Watch{};
    watchTimer_.start();
}

void WindowRules::stopWatching() {
    watchTimer_.stop();
    state_.watch.reset();
}

void WindowRules::check() {
    if (!state_.watch || !window_ || !window_->isVisible() || ++state_.watch->checks > kWatchChecks) {
        stopWatching();
        return;
    }
    Watch& watch = *state_.watch;
    const std::optional<QRect> frame = visibleFrame(window_);
    if (!frame) {
        return;
    }
    state_.lastFrame = knownFrame(window_);
    // A window manager that announces its frame only once the window is mapped: the window
    // goes full screen should the frame cut controls off.
    if ((place_ || state_.sizing != Sizing::Designed) && formToShow() == WindowForm::FullScreen) {
        showFullScreen();
        return;
    }
    // Act only on a window that has stopped moving: the window manager works in steps.
    if (*frame != watch.lastSeen) {
        watch.lastSeen = *frame;
        watch.steadyChecks = 0;
        return;
    }
    if (++watch.steadyChecks < 2) {
        return;
    }
    if (wantsMaximised()) {
        checkMaximised(*frame);
        return;
    }
    if (!place_ && state_.sizing != Sizing::FilledByProgram) {
        stopWatching();
        return;
    }
    if (state_.sizing == Sizing::FilledByProgram && watch.corrections < kMaxCorrections) {
        // The frame read while the window manager still showed the window maximised may lack
        // the borders it has now: the size is corrected by what the work area leaves over.
        const QSize sizeError = workArea(window_).size() - frame->size();
        if (!sizeError.isNull()) {
            ++watch.corrections;
            watch.steadyChecks = 0;
            window_->resize(window_->size() + sizeError);
            return;
        }
    }
    const QPoint error = targetTopLeft(frame->size()) - frame->topLeft();
    // Placed by the window manager where it belongs: that is the place a drag is undone to.
    if (error.isNull() && !state_.placedAt) {
        state_.placedAt = frame->topLeft();
    }
    if (error.isNull() || watch.corrections >= kMaxCorrections) {
        stopWatching();
        applyHints();
        return;
    }
    // The window manager may have placed the window itself, or put it off by its own frame
    // rules: ask again, by the error seen.
    ++watch.corrections;
    watch.steadyChecks = 0;
    placeAt(state_.placedAt.value_or(window_->pos()) + error);
}

} // namespace kavento::windowrules
