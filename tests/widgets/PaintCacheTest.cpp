// SPDX-License-Identifier: GPL-3.0-or-later
// A control painted once and blitted afterwards shows exactly what it would paint itself: after
// every change of its look it paints afresh, and wherever the kept pixels would not be its own
// (something beneath it, a recording for the printer, another scale) it paints itself as always.
#include "PaintCache.h"
#include "ControlParts.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPicture>

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace kavento {
namespace {

// A text panel as the exercise windows have it, counting how often it paints itself.
class CountingLabel final : public QLabel {
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QLabel::paintEvent(event);
    }
};

struct Window {
    std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
    CountingLabel* panel = nullptr;
};

// A dialog with one raised text panel at an odd place; cached or not, built alike.
Window makeWindow(bool cached, const QString& text = QStringLiteral("Wähle den passenden Grundriss!")) {
    Window window;
    window.dialog->resize(300, 120);
    window.panel = new CountingLabel(text, window.dialog.get());
    window.panel->setGeometry(13, 21, 250, 34);
    window.panel->setFont(arialBold(16));
    window.panel->setAlignment(Qt::AlignCenter);
    window.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    window.panel->setMidLineWidth(1);
    setTextColour(window.panel, kMaroon);
    if (cached) {
        cachePainting(window.panel);
    }
    return window;
}

QImage rendered(QWidget& window, qreal ratio = 1) {
    QImage image(window.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    window.render(&image);
    return image;
}

TEST(PaintCache, BlitsWhatThePanelPaintedItself) {
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    const QImage first = rendered(*cached.dialog);
    const QImage again = rendered(*cached.dialog);
    EXPECT_EQ(cached.panel->paints, 1) << "the second paint is not blitted";
    EXPECT_EQ(first, rendered(*plain.dialog));
    EXPECT_EQ(again, first);
}

// Every change of the look paints the panel afresh, and the picture is the one a panel built
// with that look paints.
struct Change {
    const char* what;
    std::function<void(CountingLabel&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

class PaintCacheChange : public ::testing::TestWithParam<Change> {};

TEST_P(PaintCacheChange, PaintsAfreshAndShowsTheNewLook) {
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    rendered(*cached.dialog);
    GetParam().apply(*cached.panel);
    GetParam().apply(*plain.panel);
    const QImage changed = rendered(*cached.dialog);
    EXPECT_EQ(cached.panel->paints, 2);
    EXPECT_EQ(changed, rendered(*plain.dialog));
    rendered(*cached.dialog);
    EXPECT_EQ(cached.panel->paints, 2) << "the new look is not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PaintCacheChange,
    ::testing::Values(
        Change{"text", [](CountingLabel& l) { l.setText(QStringLiteral("Verwendete Körper: 3")); }},
        Change{"colour", [](CountingLabel& l) { setTextColour(&l, kNavy); }},
        Change{"font", [](CountingLabel& l) { l.setFont(arialBold(13)); }},
        Change{"enabled", [](CountingLabel& l) { l.setEnabled(false); }},
        Change{"size", [](CountingLabel& l) { l.resize(200, 30); }},
        Change{"bevel", [](CountingLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Sunken); }},
        Change{"alignment", [](CountingLabel& l) { l.setAlignment(Qt::AlignRight); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

TEST(PaintCache, WindowBackgroundIsPartOfTheLook) {
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    rendered(*cached.dialog);
    for (QDialog* dialog : {cached.dialog.get(), plain.dialog.get()}) {
        QPalette palette = dialog->palette();
        palette.setColor(QPalette::Window, QColor(0x20, 0x60, 0x40));
        dialog->setPalette(palette);
    }
    EXPECT_EQ(rendered(*cached.dialog), rendered(*plain.dialog));
}

TEST(PaintCache, PaintsItselfOverAnotherControl) {
    // A coloured control beneath the panel shows through it: its colour is no part of the
    // panel's look, so the panel is never blitted there.
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    std::vector<QWidget*> beneath;
    for (QDialog* dialog : {cached.dialog.get(), plain.dialog.get()}) {
        auto* patch = new QWidget(dialog);
        patch->setGeometry(100, 30, 40, 40);
        patch->setAutoFillBackground(true);
        patch->lower();
        beneath.push_back(patch);
    }
    rendered(*cached.dialog);
    for (QWidget* patch : beneath) {
        QPalette palette = patch->palette();
        palette.setColor(QPalette::Window, Qt::green);
        patch->setPalette(palette);
    }
    EXPECT_EQ(rendered(*cached.dialog), rendered(*plain.dialog));
    EXPECT_EQ(cached.panel->paints, 2);
}

TEST(PaintCache, PaintsItselfForThePrinter) {
    // Printing records the window's drawing as lines and text: a kept picture would be pixels.
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    rendered(*cached.dialog);
    QPicture recording;
    QPicture expected;
    cached.dialog->render(&recording);
    plain.dialog->render(&expected);
    EXPECT_EQ(cached.panel->paints, 2);
    EXPECT_EQ(recording.size(), expected.size());
    EXPECT_EQ(QByteArray(recording.data(), static_cast<qsizetype>(recording.size())),
              QByteArray(expected.data(), static_cast<qsizetype>(expected.size())));
}

TEST(PaintCache, PaintsAfreshForAnotherScale) {
    Window cached = makeWindow(true);
    Window plain = makeWindow(false);
    rendered(*cached.dialog);
    EXPECT_EQ(rendered(*cached.dialog, 2), rendered(*plain.dialog, 2));
    EXPECT_EQ(cached.panel->paints, 2);
    // Half a device pixel off at 150 %: painted, never blitted.
    cached.panel->move(13, 21);
    rendered(*cached.dialog, 1.5);
    rendered(*cached.dialog, 1.5);
    EXPECT_EQ(cached.panel->paints, 4);
}

} // namespace
} // namespace kavento
