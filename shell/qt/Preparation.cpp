// SPDX-License-Identifier: GPL-3.0-or-later
#include "Preparation.h"

#include "FirstFrame.h"

#include <QEvent>
#include <QImage>
#include <QTimer>

#include <utility>

namespace kavento {
namespace {

class Preparation final : public QObject {
public:
    Preparation(QWidget& launcher, std::vector<QPointer<QWidget>> windows)
        : QObject(&launcher), launcher_(launcher), windows_(std::move(windows)) {
        launcher.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The launcher's first frame on screen is painted (a paint before its window is exposed
        // is not that frame yet): from the next turn of the event loop on, one window a turn.
        if (watched == &launcher_ && event->type() == QEvent::Paint && onScreen(launcher_)) {
            launcher_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { prepareNext(); });
        }
        return false;
    }

private:
    void prepareNext() {
        while (next_ < windows_.size()) {
            QWidget* window = windows_[next_++].data();
            // A window already opened has painted for itself.
            if (window == nullptr || window->isVisible()) {
                continue;
            }
            const qreal scale = launcher_.devicePixelRatioF();
            QImage scratch(window->size() * scale, QImage::Format_RGB32);
            scratch.setDevicePixelRatio(scale);
            window->render(&scratch);
            QTimer::singleShot(0, this, [this] { prepareNext(); });
            return;
        }
        deleteLater();
    }

    QWidget& launcher_;
    std::vector<QPointer<QWidget>> windows_;
    std::size_t next_ = 0;
};

} // namespace

void prepareWindowsAfterFirstPaint(QWidget& launcher, std::vector<QPointer<QWidget>> windows) {
    new Preparation(launcher, std::move(windows));
}

} // namespace kavento
