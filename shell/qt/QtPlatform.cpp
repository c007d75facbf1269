// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPlatform.h"

#include "DragLock.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

namespace kavento {

void QtDialogs::showMessage(QWidget* parent, MessageKind kind, const QString& text) {
    const bool isError = kind == MessageKind::Error;
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Information,
                    isError ? QStringLiteral("Fehler") : QStringLiteral("Information"), text, QMessageBox::Ok,
                    parent);
    installCaptionDragLock(&box);
    box.exec();
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    installCaptionDragLock(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogs::chooseSaveFile(QWidget* parent, const SaveRequest& request) {
    // Qt's own dialog: it reads German with Qt's translations and behaves alike everywhere.
    QFileDialog dialog(parent, QString(), request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The export replaces an existing file without a question, and the name it writes is
    // formed from the typed one, so a prompt would often name the wrong file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    installCaptionDragLock(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void QtCursor::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QSize QtScreen::size() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

namespace {

// The window's outer rectangle on the screen. QWidget::frameGeometry() keeps the frame it saw
// last, which can be none or 1 x 1 pixel for a while after the window manager framed the
// window; the native window knows the current frame.
QRect outerGeometry(const QWidget* window) {
    if (const QWindow* native = window->windowHandle()) {
        return native->frameGeometry();
    }
    return window->frameGeometry();
}

} // namespace

QImage QtWindowCapture::capture(QWidget* window) {
    // Brings the window up to date first: the window manager's latest framing (it decides the
    // outer size), and its pixels, which a menu that has just closed may still cover.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->repaint();
    const auto drawn = [window] { return composeWithTitleBar(window, window->grab().toImage()); };
    QScreen* screen = window->screen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen) {
        return drawn();
    }
    // What the screen shows of the window, frame and title bar included: at most the screen's
    // part of it, copied 1:1 into a picture of the window's outer size.
    const QRect outer = outerGeometry(window);
    const QRect onScreen = outer.intersected(screen->geometry());
    const QPoint fromScreen = onScreen.topLeft() - screen->geometry().topLeft();
    const QImage grabbed =
        onScreen.isEmpty()
            ? QImage()
            : screen->grabWindow(0, fromScreen.x(), fromScreen.y(), onScreen.width(), onScreen.height())
                  .toImage();
    if (grabbed.isNull()) {
        return drawn();
    }
    if (grabbed.size() == outer.size()) {
        return grabbed.convertToFormat(QImage::Format_RGB32);
    }
    // Partly off the screen: the rest as it would be drawn.
    QImage picture = drawn();
    if (picture.size() != outer.size()) {
        picture = QImage(outer.size(), QImage::Format_RGB32);
        picture.fill(window->palette().color(QPalette::Window));
    }
    QPainter painter(&picture);
    painter.drawImage(onScreen.topLeft() - outer.topLeft(), grabbed);
    painter.end();
    return picture;
}

QImage composeWithTitleBar(QWidget* window, const QImage& client) {
    QStyle* style = window->style();
    const QSize clientSize = client.size() / client.devicePixelRatio();
    // The real frame where the platform reports one with a title bar; otherwise a frame and a
    // title bar of the style's sizes around the client.
    const QRect outerOnScreen = outerGeometry(window);
    QPoint clientAt = window->geometry().topLeft() - outerOnScreen.topLeft();
    QSize outer = outerOnScreen.size();
    const int bottomBorder = outerOnScreen.bottom() - window->geometry().bottom();
    if (clientAt.y() <= bottomBorder) {
        const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        clientAt = QPoint(frame, frame + titleHeight);
        outer = QSize(clientSize.width() + 2 * frame, clientSize.height() + titleHeight + 2 * frame);
    }
    QImage picture(outer, QImage::Format_RGB32);
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.rect = QRect(0, 0, outer.width(), clientAt.y());
    option.text = window->windowTitle();
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option.titleBarState = Qt::WindowActive;
    option.state |= QStyle::State_Active;
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarSysMenu;
    option.palette.setCurrentColorGroup(QPalette::Active);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, window);
    painter.drawImage(QRect(clientAt, clientSize), client);
    painter.setPen(window->palette().color(QPalette::Dark));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return picture;
}

} // namespace kavento
