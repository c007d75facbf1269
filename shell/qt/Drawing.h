// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QString>

#include <memory>

class QPainter;

namespace kavento {

// A black-on-white drawing of one bit per pixel as the programs show it: its designed picture
// and the same drawing drawn for screens scaled to 125, 150 and 200 % (the generator writes
// them beside it: imgFrL01.bmp, imgFrL01.x125.bmp, .x150.bmp, .x200.bmp). Each picture is read
// when it is first painted and made ready for the screen once; copies share all of it, so a
// copy is as cheap as a pointer and the drawing never changes.
class Drawing {
public:
    Drawing() = default;
    // A drawing of one picture only, made elsewhere (a test's picture, or one without scaled
    // renditions); it is shown stretched at other scales, as any picture would be.
    Drawing(const QImage& designed); // NOLINT(google-explicit-constructor): a picture is a drawing

    // The drawing whose designed picture is the resource `path` (":/kavento/.../name.bmp").
    // Nothing is read yet; exists() tells whether it is there.
    [[nodiscard]] static Drawing fromResource(const QString& path);

    [[nodiscard]] bool isNull() const { return !data_; }
    [[nodiscard]] bool exists() const;
    // The designed picture, 1 bit per pixel (null when the resource is missing).
    [[nodiscard]] QImage image() const;
    // The picture drawn for `scale` (1, 1.25, 1.5 or 2): the nearest there is.
    [[nodiscard]] QImage imageFor(qreal scale) const;

    // Paints the drawing with its designed top-left corner at `at` (in the painter's logical
    // coordinates) at its designed size, in the rendition nearest the device's pixel ratio. Where
    // the rendition matches the device, its pixels land 1:1 on device pixels. Screens, printing
    // and picture export all paint through here.
    void paint(QPainter& painter, QPoint at = {}) const;

private:
    struct Data;
    std::shared_ptr<Data> data_;
};

// A picture resource's rendition nearest a device pixel ratio, of those that exist: its path and
// the scale it was drawn for (1: the designed picture itself).
struct Rendition {
    QString path;
    qreal scale = 1;
};
[[nodiscard]] Rendition nearestRendition(const QString& designedPath, qreal ratio);

// A button's icon from a glyph resource (and its greyed glyph for the disabled button, if
// given): the designed glyph and its rendition nearest the pixel ratio, for the icon to choose.
[[nodiscard]] QIcon glyphIcon(const QString& normalPath, const QString& disabledPath, qreal ratio);

// A picture control holding a drawing: the drawing unscaled at its top-left corner, the rest
// transparent. It is a label so that it is found and named like the other controls; screen
// readers meet it as a picture (AT-SPI role image), with the name it is given.
class DrawingLabel final : public QLabel {
    Q_OBJECT
public:
    explicit DrawingLabel(QWidget* parent = nullptr);

    void setDrawing(Drawing drawing);
    [[nodiscard]] const Drawing& drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing drawing_;
};

} // namespace kavento
