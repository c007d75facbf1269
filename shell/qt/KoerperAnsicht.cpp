// SPDX-License-Identifier: GPL-3.0-or-later
#include "KoerperAnsicht.h"

#include "AccessibleRole.h"
#include "HilfeMenu.h"

#include "WindowRules.h"
#include "flat/Bitmap.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <stdexcept>

namespace kavento {
namespace {

// A frame of the clock: about 60 a second while the body turns.
constexpr int kTickMilliseconds = 16;

} // namespace

// Keeps each sheet it has read in a static map for the rest of the run. A std::map does not move
// its elements when others are added, so the returned reference stays valid, and dialogs and
// canvases can hold references into the set.
const koerper::BoundarySet& embeddedBodies(const std::string& program, const std::string& sheet) {
    static std::map<std::string, koerper::BoundarySet> read;
    const std::string key = program + "/" + sheet;
    const auto found = read.find(key);
    if (found != read.end()) {
        return found->second;
    }
    QFile file(QStringLiteral(":/kavento/%1/Koerper/%2.txt")
                   .arg(QString::fromStdString(program), QString::fromStdString(sheet)));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("keine Körper für " + key);
    }
    // The entry is added only after readBoundaries() has returned. If that throws, the map stays
    // as it was and the next call reads the resource again.
    return read.emplace(key, koerper::readBoundaries(file.readAll().toStdString())).first->second;
}

// Body and turning are kept as references, so both must outlive the canvas. The turning is shared
// with the dialog: drags change it here, buttons and keys change it there, and both sides then
// call update().
KoerperCanvas::KoerperCanvas(const koerper::Boundary& body, int scale, koerper::Turning& turning,
                             QWidget* parent)
    : QWidget(parent), body_(body), scale_(scale), turning_(turning) {
    setAccessibleRole(staticMetaObject, QAccessible::Graphic);
    setObjectName(QStringLiteral("koerperZeichnung"));
    const int side = koerper::drawingSide(body, scale);
    setFixedSize(side, side);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no touch events, and the touch branch in event()
    // would not run.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Qt no longer clears the background before paintEvent(), so the picture has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Returns the kept image while pose and pixel ratio both equal those of the last painting. Body
// and scale stay fixed for the canvas's life and so are not compared. The method is const but
// refills painted_, which is mutable.
QImage KoerperCanvas::picture(double devicePixelRatio) const {
    if (painted_ && painted_->pose == turning_.pose() && painted_->devicePixelRatio == devicePixelRatio) {
        return painted_->image;
    }
    const drawing::Bitmap bitmap = koerper::poseDrawing(body_, turning_.pose(), scale_, devicePixelRatio);
    const int w = bitmap.width();
    const int h = bitmap.height();
    QImage image(w, h, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so fill(0) gives a white sheet and the loop has to set only
    // the black pixels.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (bitmap.black(x, y)) {
                image.setPixel(x, y, 1);
            }
        }
    }
    // With a ratio of 2, an image 600 pixels wide takes up 300 widget units, so paintEvent() puts
    // one image pixel on one device pixel.
    image.setDevicePixelRatio(devicePixelRatio);
    painted_ = Painted{turning_.pose(), devicePixelRatio, image};
    return image;
}

void KoerperCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture(devicePixelRatioF()));
}

void KoerperCanvas::mousePressEvent(QMouseEvent* event) {
    dragFrom_ = event->position();
    setFocus(Qt::MouseFocusReason);
}

void KoerperCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF to = event->position();
    // The turning gets the step since the last event, not the way since the press: pressed at x
    // 100 and moved to 104, then 110, it is given 4 and then 6. That is why dragFrom_ moves along.
    turning_.drag(to.x() - dragFrom_.x(), to.y() - dragFrom_.y());
    dragFrom_ = to;
    update();
    emit turnedFreely();
}

bool KoerperCanvas::event(QEvent* event) {
    // One finger turns the body as the mouse does.
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate) {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().size() == 1) {
            const QEventPoint& point = touch->points().front();
            if (event->type() == QEvent::TouchUpdate) {
                const QPointF d = point.position() - point.lastPosition();
                turning_.drag(d.x(), d.y());
                update();
                emit turnedFreely();
            }
        }
        // Accepting TouchBegin makes Qt deliver the updates that follow. It also keeps Qt from
        // turning an unhandled touch into mouse events, which would turn the body again through
        // mouseMoveEvent(). Touches with several fingers are accepted too but turn nothing.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// The canvas gets references to the set's body and to turning_, so the set must outlive the
// dialog, as one from embeddedBodies() does. Buttons give turning_ a target and start the clock;
// arrows and drags change it directly.
KoerperDialog::KoerperDialog(const koerper::BoundarySet& set, int body, QWidget* parent,
                             std::vector<Riss> views)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      turning_(views.empty() ? set.views : koerper::inViewOrder(views)), body_(body) {
    setObjectName(QStringLiteral("TfrmKoerper"));
    setWindowTitle(QString::fromStdString(koerper::windowTitle(set.program, body)));
    auto* column = new QVBoxLayout(this);
    canvas_ = new KoerperCanvas(set.body(body), set.scale, turning_, this);
    column->addWidget(canvas_, 0, Qt::AlignHCenter);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblAnsicht"));
    status_->setAlignment(Qt::AlignHCenter);
    column->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const auto addButton = [this, buttons](const QString& text, const std::function<void()>& act) {
        auto* button = new QPushButton(text, this);
        // An auto-default button with the focus would take Enter as a click, and Enter would not
        // reach keyPressEvent() to close the window.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // act is captured by copy, because the function object passed to addButton is gone once
        // the call returns.
        connect(button, &QPushButton::clicked, this, [this, act] {
            act();
            start();
        });
        return button;
    };
    for (const Riss view : turning_.views()) {
        const QString title = QString::fromUtf8(namen(view).titel);
        QPushButton* button = addButton(title, [this, view] { turning_.turnTo(view); });
        button->setObjectName(QStringLiteral("btn%1").arg(title));
        // The key comes from the title's first letter: "Grundriss" gives Qt::Key_G. emplace()
        // keeps the earlier button if a letter is already in the map, so titles need different
        // first letters.
        keys_.emplace(Qt::Key(QKeySequence(QString(title.at(0)))[0].key()), button);
    }
    QPushButton* home = addButton(QStringLiteral("Startansicht"), [this] { turning_.home(); });
    home->setObjectName(QStringLiteral("btnStartansicht"));
    keys_.emplace(Qt::Key_Home, home);
    connect(canvas_, &KoerperCanvas::turnedFreely, this, &KoerperDialog::announce);
    clock_.setInterval(kTickMilliseconds);
    connect(&clock_, &QTimer::timeout, this, &KoerperDialog::tick);
    column->setSizeConstraint(QLayout::SetFixedSize);
    canvas_->setFocus(Qt::OtherFocusReason);
    // Fills the label and the drawing's name before the first showing; it needs status_ and
    // canvas_ to exist.
    announce();
    installCaptionDragLock(this);
    placeAtEveryShowing(this, WindowPlace::OverMainWindow);
}

QString KoerperDialog::viewAnnouncement() const {
    return QString::fromStdString(turning_.announcement(body_));
}

// Restarting sinceTick_ makes the first tick count from this press and not from the end of an
// earlier turn.
void KoerperDialog::start() {
    sinceTick_.start();
    clock_.start();
    announce();
}

// Advances by the time really elapsed, so a late tick makes a larger step: after 48 ms it passes
// 48, not 16. When advance() returns false the clock stops, but the canvas is still updated so
// that the last pose is drawn.
void KoerperDialog::tick() {
    const double elapsed = double(sinceTick_.restart());
    if (!turning_.advance(elapsed)) {
        clock_.stop();
    }
    canvas_->update();
    announce();
}

// The view now shown goes to the label and, as the drawing's name, to screen readers; only a
// change is announced, so a turn in progress is said once, and its end once. A reader speaks a
// changed name only as a focus, so the drawing is given to it as one wherever the keyboard
// focus is (the drawing, or the button that turned it).
void KoerperDialog::announce() {
    const QString text = viewAnnouncement();
    if (text == announced_) {
        return;
    }
    announced_ = text;
    status_->setText(QString::fromStdString(turning_.description()));
    canvas_->setAccessibleName(text);
    speakAsFocus(canvas_, focusWidget());
}

// Keys reach the window wherever the focus is, as no control here uses them: a view's letter
// presses its button, Pos1 "Startansicht", the arrows turn freely, Enter closes (Esc too, as in
// every dialog).
void KoerperDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return;
    }
    // Arrows and Pos1 on the numeric pad carry KeypadModifier. Combinations with Ctrl, Alt or
    // Shift go on to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (const auto button = keys_.find(Qt::Key(key)); button != keys_.end()) {
            button->second->click();
            return;
        }
        static const std::map<int, std::pair<int, int>> kArrows{
            {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
        if (const auto arrow = kArrows.find(key); arrow != kArrows.end()) {
            // No clock runs for an arrow key, so the redraw and the announcement are asked for
            // here.
            turning_.key(arrow->second.first, arrow->second.second);
            canvas_->update();
            announce();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// The menu owns the action; the caller only keeps the pointer to enable it. With the window as the
// connection's context, open is no longer called once the window is destroyed.
QAction* addKoerperAnsehen(QDialog& window, std::function<void()> open) {
    QAction* action = hilfeMenu(window).addAction(QStringLiteral("Körper &ansehen"));
    action->setObjectName(QStringLiteral("menKoerperAnsehen"));
    action->setShortcut(QKeySequence(Qt::Key_F2));
    action->setEnabled(false);
    QObject::connect(action, &QAction::triggered, &window, [open = std::move(open)] { open(); });
    return action;
}

} // namespace kavento
