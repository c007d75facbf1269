// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdlePreparation.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWindow>

namespace kavento {
namespace {

// Paints one window after the other, each in its own turn of the event loop, so that a click on
// the launcher's menu waits for one window at most.
class Preparation final : public QObject {
public:
    Preparation(QWidget* launcher, std::vector<QPointer<QWidget>> windows)
        : QObject(launcher), windows_(std::move(windows)) {}

    void start() {
        QTimer::singleShot(0, this, [this] { next(); });
    }

private:
    void next() {
        while (next_ < windows_.size() && (!windows_[next_] || windows_[next_]->isVisible())) {
            ++next_;
        }
        if (next_ == windows_.size()) {
            deleteLater();
            return;
        }
        QWidget* window = windows_[next_++];
        QImage scratch(window->size(), QImage::Format_RGB32);
        window->render(&scratch);
        start();
    }

    std::vector<QPointer<QWidget>> windows_;
    std::size_t next_ = 0;
};

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* launcher, std::vector<QPointer<QWidget>> windows)
        : QObject(launcher), launcher_(launcher), windows_(std::move(windows)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the handler this filter precedes has painted the frame.
            (new Preparation(launcher_, std::move(windows_)))->start();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* launcher_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace

void prepareWindowsAfterFirstFrame(QWidget* launcher, std::vector<QPointer<QWidget>> windows) {
    QWindow* native = launcher->windowHandle();
    if (!native) {
        return;
    }
    native->installEventFilter(new FirstFrameWatch(launcher, std::move(windows)));
}

} // namespace kavento
