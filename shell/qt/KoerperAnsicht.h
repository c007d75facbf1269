// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Körper ansehen": a task's body in a modal window, turned in three dimensions into each view
// its task shows. The turning and the lines are the Qt-free core's (koerper/core); this window
// only draws its 1-bit picture and passes on buttons, keys, drags and the clock.

#include "Boundary.h"
#include "Turning.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;

namespace kavento {

// The bodies of a program's catalogue, as the generator embedded them
// (:/kavento/KaventoN/Koerper/SHEET.txt), read once; a missing or broken resource throws.
[[nodiscard]] const koerper::BoundarySet& embeddedBodies(const std::string& program,
                                                         const std::string& sheet);

// The drawing of the turning body: 1-bit, one device pixel wide lines at every screen scale.
class KoerperCanvas final : public QWidget {
    Q_OBJECT
public:
    KoerperCanvas(const koerper::Boundary& body, int scale, koerper::Turning& turning, QWidget* parent);
    // The picture of the current pose in device pixels, as painted.
    [[nodiscard]] QImage picture(double devicePixelRatio) const;

signals:
    void turnedFreely();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const koerper::Boundary& body_;
    int scale_;
    koerper::Turning& turning_;
    QPointF dragFrom_;
    // The picture painted last: the window paints again in the same pose when shown anew or
    // uncovered, and a curved body's lines take milliseconds to find.
    struct Painted {
        koerper::Pose pose;
        double devicePixelRatio;
        QImage image;
    };
    mutable std::optional<Painted> painted_;
};

// The modal window: title "Kavento 3: Körper 7", the drawing, a button per view of the task
// ("Grundriss", "Aufriss", "Kreuzriss", "Frontalriss") and "Startansicht". Keys: G, A, K, F turn
// into a view, the arrows turn freely, Pos1 goes back to the start view; Enter and Esc close.
class KoerperDialog final : public QDialog {
    Q_OBJECT
public:
    // The views to turn into are the set's, or those given (the ones a quiz task shows).
    KoerperDialog(const koerper::BoundarySet& set, int body, QWidget* parent, std::vector<Riss> views = {});
    [[nodiscard]] koerper::Turning& turning() { return turning_; }
    [[nodiscard]] KoerperCanvas* canvas() const { return canvas_; }
    // What the screen reader is told: "Körper 7, Grundriss".
    [[nodiscard]] QString viewAnnouncement() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();
    void start();
    void announce();

    koerper::Turning turning_;
    KoerperCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer clock_;
    QElapsedTimer sinceTick_;
    int body_ = 0;
    QString announced_;
    std::map<Qt::Key, QPushButton*> keys_; // a view's letter, Pos1
};

// Adds "Körper &ansehen" (F2) to the window's "&Hilfe" menu, creating that menu after the others
// if the window has none yet. The entry starts disabled; the window enables it while the body
// may be looked at.
QAction* addKoerperAnsehen(QDialog& window, std::function<void()> open);

} // namespace kavento
