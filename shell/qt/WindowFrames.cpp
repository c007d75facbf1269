// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFrames.h"

#include "X11WindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kavento::windowrules {

// True for a window that the window manager gives a title bar.
bool hasTitleBar(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    return !(flags & Qt::FramelessWindowHint) &&
           (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint));
}

// The frame the window manager announces for the window, where it does; for a full-screen window
// the one it would draw around it framed, where it still says (metacity does).
std::optional<QMargins> announcedFrame(const QWidget* window) {
    if (x11::active()) {
        const std::optional<QMargins> frame = x11::frameExtents(window);
        // Asked before mapping, metacity announces no frame at all for a window whose Motif
        // hints leave the decorations to it (Qt's hints for a title bar without buttons): it
        // reads their decorations without the flag that says they are set. That is no answer.
        if (frame && frame->top() == 0 && hasTitleBar(window)) {
            return std::nullopt;
        }
        return frame;
    }
    if (const QWindow* native = window->windowHandle(); native && window->isVisible()) {
        return native->frameMargins();
    }
    return std::nullopt;
}

// The frame around the client area, where it is known: full screen, a window is drawn without one.
std::optional<QMargins> knownFrame(const QWidget* window) {
    if (window->isFullScreen()) {
        return QMargins();
    }
    return announcedFrame(window);
}

// The window as the pupil sees it, frame and title bar included; nothing until it is shown
// and framed.
std::optional<QRect> visibleFrame(const QWidget* window) {
    const std::optional<QMargins> frame = knownFrame(window);
    if (!frame) {
        return std::nullopt;
    }
    if (x11::active()) {
        const std::optional<QRect> client = x11::clientRect(window);
        if (!client) {
            return std::nullopt;
        }
        return client->marginsAdded(*frame);
    }
    return window->geometry().marginsAdded(*frame);
}

bool shownMaximised(const QWidget* window) {
    if (x11::active()) {
        return x11::shownMaximised(window);
    }
    return window->isMaximized();
}

QRect workArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

ScreenRect toScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

ScreenSize toScreenSize(const QSize& size) {
    return {size.width(), size.height()};
}

std::optional<FrameExtents> toFrameExtents(const std::optional<QMargins>& frame) {
    if (!frame) {
        return std::nullopt;
    }
    return FrameExtents{frame->left(), frame->top(), frame->right(), frame->bottom()};
}

} // namespace kavento::windowrules
