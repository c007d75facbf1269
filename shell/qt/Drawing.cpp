// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drawing.h"

#include "AccessibleRole.h"
#include "flat/Renditions.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kavento {
namespace {

using drawing::kRenditionCount;
using drawing::renditionFor;
using drawing::renditionScale;

QString renditionPath(const QString& designed, std::size_t rendition) {
    return QString::fromStdString(drawing::renditionPath(designed.toStdString(), rendition));
}

// The drawing as the screen takes it: 32 bits a pixel, each source byte's eight pixels copied
// from a table of its 256 patterns. Qt's own conversion tests bit by bit and took half of a
// window's first opening.
QPixmap screenPixmap(const QImage& mono) {
    if (mono.format() != QImage::Format_Mono || mono.colorCount() != 2) {
        return QPixmap::fromImage(mono);
    }
    const QRgb colours[2] = {mono.color(0) | 0xff000000u, mono.color(1) | 0xff000000u};
    std::array<std::array<QRgb, 8>, 256> patterns{};
    for (std::size_t byte = 0; byte < patterns.size(); ++byte) {
        for (std::size_t bit = 0; bit < 8; ++bit) {
            patterns[byte][bit] = colours[(byte >> (7 - bit)) & 1u]; // most significant bit first
        }
    }
    QImage screen(mono.size(), QImage::Format_RGB32);
    const int width = mono.width();
    const int wholeBytes = width / 8;
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* source = mono.constScanLine(y);
        auto* target = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int i = 0; i < wholeBytes; ++i) {
            std::copy_n(patterns[source[i]].begin(), 8, target + 8 * i);
        }
        for (int x = 8 * wholeBytes; x < width; ++x) {
            target[x] = patterns[source[x / 8]][x % 8];
        }
    }
    screen.setDotsPerMeterX(mono.dotsPerMeterX());
    screen.setDotsPerMeterY(mono.dotsPerMeterY());
    return QPixmap::fromImage(std::move(screen));
}

} // namespace

Rendition nearestRendition(const QString& designedPath, qreal ratio) {
    const std::size_t i = renditionFor(ratio);
    if (i != 0) {
        const QString path = renditionPath(designedPath, i);
        if (QFile::exists(path)) {
            return {path, renditionScale(i)};
        }
    }
    return {designedPath, 1};
}

QIcon glyphIcon(const QString& normalPath, const QString& disabledPath, qreal ratio) {
    QIcon icon;
    const auto add = [&icon, ratio](const QString& path, QIcon::Mode mode) {
        icon.addPixmap(QPixmap(path), mode);
        const Rendition rendition = nearestRendition(path, ratio);
        if (rendition.scale != 1) {
            QPixmap scaled(rendition.path);
            scaled.setDevicePixelRatio(rendition.scale);
            icon.addPixmap(scaled, mode);
        }
    };
    add(normalPath, QIcon::Normal);
    if (!disabledPath.isEmpty()) {
        add(disabledPath, QIcon::Disabled);
    }
    return icon;
}

struct Drawing::Data {
    struct Rendition {
        bool read = false;
        QImage image; // 1 bit per pixel; null when there is none
        // the image as the screen takes it, made at its first paint (a pixmap needs the
        // application, which a drawing need not have)
        std::optional<QPixmap> pixmap;
    };
    QString path; // the designed picture's resource; empty when the picture was given
    std::array<Rendition, kRenditionCount> renditions;

    Rendition& rendition(std::size_t i) {
        Rendition& r = renditions.at(i);
        if (!r.read) {
            r.read = true;
            if (!path.isEmpty()) {
                const QImage read(renditionPath(path, i));
                r.image = read.isNull() ? read : read.convertToFormat(QImage::Format_Mono);
            }
        }
        return r;
    }
    // The nearest rendition there is; the designed picture where a drawing has no other.
    std::size_t choose(qreal scale) {
        const std::size_t i = renditionFor(scale);
        return rendition(i).image.isNull() ? 0 : i;
    }
};

Drawing::Drawing(const QImage& designed) {
    if (designed.isNull()) {
        return;
    }
    data_ = std::make_shared<Data>();
    data_->renditions[0].read = true;
    data_->renditions[0].image = designed;
    for (std::size_t i = 1; i < kRenditionCount; ++i) {
        data_->renditions[i].read = true;
    }
}

Drawing Drawing::fromResource(const QString& path) {
    Drawing drawing;
    drawing.data_ = std::make_shared<Data>();
    drawing.data_->path = path;
    return drawing;
}

bool Drawing::exists() const {
    return data_ &&
           (data_->path.isEmpty() ? !data_->renditions[0].image.isNull() : QFile::exists(data_->path));
}

QImage Drawing::image() const {
    return data_ ? data_->rendition(0).image : QImage();
}

QImage Drawing::imageFor(qreal scale) const {
    return data_ ? data_->rendition(data_->choose(scale)).image : QImage();
}

void Drawing::paint(QPainter& painter, QPoint at) const {
    if (!data_) {
        return;
    }
    const std::size_t chosen = data_->choose(painter.device()->devicePixelRatioF());
    Data::Rendition& r = data_->rendition(chosen);
    if (r.image.isNull()) {
        return;
    }
    if (!r.pixmap) {
        r.pixmap = screenPixmap(r.image);
    }
    const QPixmap& pixmap = *r.pixmap;
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = renditionScale(chosen);
    if (toDevice.type() <= QTransform::TxScale && qFuzzyCompare(toDevice.m11(), scale) &&
        qFuzzyCompare(toDevice.m22(), scale)) {
        // One picture pixel on one device pixel: the corner rounded to a whole device pixel and
        // nothing stretched, however the logical coordinates fall between device pixels.
        const QPointF corner = toDevice.map(QPointF(at));
        painter.save();
        painter.setWorldTransform(QTransform::fromTranslate(std::round(corner.x()), std::round(corner.y())) *
                                  toDevice.inverted() * painter.worldTransform());
        painter.drawPixmap(QPoint(0, 0), pixmap);
        painter.restore();
        return;
    }
    // Any other device (a printer, a scale no rendition has): the picture stretched over the
    // drawing's designed size.
    const QImage& designed = data_->rendition(0).image;
    painter.drawPixmap(QRectF(QPointF(at), QSizeF(designed.size())), pixmap, QRectF(pixmap.rect()));
}

DrawingLabel::DrawingLabel(QWidget* parent) : QLabel(parent) {
    setAccessibleRole(staticMetaObject, QAccessible::Graphic);
}

void DrawingLabel::setDrawing(Drawing drawing) {
    drawing_ = std::move(drawing);
    update();
}

void DrawingLabel::paintEvent(QPaintEvent* event) {
    if (drawing_.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    drawing_.paint(painter, contentsRect().topLeft());
}

} // namespace kavento
