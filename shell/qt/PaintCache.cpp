// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintCache.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kavento {
namespace {

bool wholeNumber(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

// Everything that shapes a frame's or a label's own painting.
struct Look {
    QSize size;
    qreal scale = 1; // device pixels per logical pixel
    QColor background;
    qint64 palette = 0;
    QFont font;
    bool enabled = true;
    bool active = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    const QStyle* style = nullptr;
    int frameStyle = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    QMargins contentsMargins;
    // labels only
    QString text;
    int alignment = 0;
    int indent = 0;
    int margin = 0;
    bool wordWrap = false;
    Qt::TextFormat format = Qt::PlainText;

    bool operator==(const Look&) const = default;
};

// The brush the window fills its background with, where it is one opaque colour.
std::optional<QColor> plainWindowColour(const QWidget* window) {
    if (window->testAttribute(Qt::WA_NoSystemBackground) ||
        window->testAttribute(Qt::WA_TranslucentBackground)) {
        return std::nullopt;
    }
    const QBrush brush = window->palette().brush(window->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) {
        return std::nullopt;
    }
    return brush.color();
}

// True when nothing but the window's background lies beneath the control: no widget stacked
// below it (at any level up to the window) reaches into its area, and no parent paints there.
bool onPlainBackground(const QWidget* control) {
    QRect area = control->rect();
    const QWidget* child = control;
    while (!child->isWindow()) {
        const QWidget* parent = child->parentWidget();
        if (parent == nullptr) {
            return false;
        }
        area.translate(child->pos());
        if (!parent->isWindow()) {
            if (parent->autoFillBackground() || parent->testAttribute(Qt::WA_StyledBackground)) {
                return false;
            }
            // A plain widget paints nothing; a plain frame only its bevel, outside its contents.
            const QMetaObject* kind = parent->metaObject();
            const bool paintsNothingHere =
                kind == &QWidget::staticMetaObject ||
                (kind == &QFrame::staticMetaObject &&
                 static_cast<const QFrame*>(parent)->contentsRect().contains(area));
            if (!paintsNothingHere) {
                return false;
            }
        }
        // Children are stacked in their order: those before the child lie beneath it.
        for (const QObject* sibling : parent->children()) {
            if (sibling == child) {
                break;
            }
            const auto* widget = qobject_cast<const QWidget*>(sibling);
            if (widget != nullptr && !widget->isWindow() && !widget->isHidden() &&
                widget->geometry().intersects(area)) {
                return false;
            }
        }
        child = parent;
    }
    return true;
}

// The colour groups a control is painted with when its window is active and when not, as far as
// frames and labels use them: where they agree, activation does not change the look.
bool activationChangesLook(const QPalette& palette) {
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Window, QPalette::Light, QPalette::Midlight, QPalette::Mid,
          QPalette::Dark, QPalette::Shadow, QPalette::Text, QPalette::Base}) {
        if (palette.brush(QPalette::Active, role) != palette.brush(QPalette::Inactive, role)) {
            return true;
        }
    }
    return false;
}

class PaintCache final : public QObject {
public:
    explicit PaintCache(QFrame* control) : QObject(control), control_(control) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched != control_) {
            return false;
        }
        QPainter painter(control_);
        if (!painter.isActive() || painter.paintEngine()->type() != QPaintEngine::Raster) {
            return false;
        }
        QPaintDevice* device = painter.paintEngine()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) {
            return false;
        }
        const QImage& target = *static_cast<QImage*>(device);
        const QTransform toDevice = painter.deviceTransform();
        const qreal scale = toDevice.m11();
        if (toDevice.type() > QTransform::TxScale || scale <= 0 || !qFuzzyCompare(scale, toDevice.m22()) ||
            !wholeNumber(toDevice.dx()) || !wholeNumber(toDevice.dy()) ||
            !wholeNumber(control_->width() * scale) || !wholeNumber(control_->height() * scale)) {
            return false;
        }
        const std::optional<QColor> background = plainWindowColour(control_->window());
        if (!background || !onPlainBackground(control_)) {
            return false;
        }
        const Look look = lookOf(scale, *background);
        const QPoint corner(qRound(toDevice.dx()), qRound(toDevice.dy()));
        if (look_ && *look_ == look && format_ == target.format()) {
            // One kept pixel on one device pixel.
            painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) *
                                      toDevice.inverted() * painter.worldTransform());
            for (const Piece& piece : pieces_) {
                painter.drawImage(piece.at, piece.image);
            }
            return true;
        }
        painter.end();
        // Painted as always; what it painted over the whole control is kept.
        static_cast<QObject*>(control_)->event(event);
        const QRect onDevice(corner,
                             QSize(qRound(look.size.width() * scale), qRound(look.size.height() * scale)));
        const bool paintedWhole =
            (QRegion(control_->rect()) - static_cast<QPaintEvent*>(event)->region()).isEmpty();
        if (paintedWhole && target.rect().contains(onDevice)) {
            keep(target, onDevice, look);
        }
        return true;
    }

private:
    struct Piece {
        QPoint at; // in device pixels from the control's corner
        QImage image;
    };

    [[nodiscard]] Look lookOf(qreal scale, const QColor& background) const {
        Look look;
        look.size = control_->size();
        look.scale = scale;
        look.background = background;
        look.palette = control_->palette().cacheKey();
        look.font = control_->font();
        look.enabled = control_->isEnabled();
        look.active = activationChangesLook(control_->palette()) && control_->isActiveWindow();
        look.direction = control_->layoutDirection();
        look.style = control_->style();
        look.frameStyle = control_->frameStyle();
        look.lineWidth = control_->lineWidth();
        look.midLineWidth = control_->midLineWidth();
        look.contentsMargins = control_->contentsMargins();
        if (const auto* label = qobject_cast<const QLabel*>(control_)) {
            look.text = label->text();
            look.alignment = static_cast<int>(label->alignment());
            look.indent = label->indent();
            look.margin = label->margin();
            look.wordWrap = label->wordWrap();
            look.format = label->textFormat();
        }
        return look;
    }

    // Keeps the device's pixels of the control just painted: all of a label, of a bare frame the
    // strips along its edges (its inside is the window's background, as the screen has it anyway).
    void keep(const QImage& device, const QRect& onDevice, const Look& look) {
        pieces_.clear();
        format_ = device.format();
        if (qobject_cast<const QLabel*>(control_) != nullptr) {
            pieces_.push_back({QPoint(0, 0), device.copy(onDevice)});
        } else {
            const int w = onDevice.width();
            const int h = onDevice.height();
            const int edge =
                std::min({static_cast<int>(std::ceil(control_->frameWidth() * look.scale)) + 1, w, h});
            const QRect strips[] = {{0, 0, w, edge},
                                    {0, h - edge, w, edge},
                                    {0, edge, edge, h - 2 * edge},
                                    {w - edge, edge, edge, h - 2 * edge}};
            for (const QRect& strip : strips) {
                if (!strip.isEmpty()) {
                    pieces_.push_back({strip.topLeft(), device.copy(strip.translated(onDevice.topLeft()))});
                }
            }
        }
        look_ = look;
    }

    QPointer<QFrame> control_;
    std::optional<Look> look_;
    QImage::Format format_ = QImage::Format_Invalid;
    std::vector<Piece> pieces_;
};

} // namespace

void cachePainting(QFrame* control) {
    new PaintCache(control);
}

} // namespace kavento
