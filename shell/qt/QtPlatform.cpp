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

QImage QtWindowCapture::capture(QWidget* window) {
    const QRect outer = window->frameGeometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen* screen = window->screen()) {
            const QImage grabbed =
                screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height()).toImage();
            if (grabbed.size() == outer.size()) {
                return grabbed.convertToFormat(QImage::Format_RGB32);
            }
        }
    }
    return composeWithTitleBar(window, window->grab().toImage());
}

QImage composeWithTitleBar(QWidget* window, const QImage& client) {
    QStyle* style = window->style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QSize clientSize = client.size() / client.devicePixelRatio();
    QSize outer(clientSize.width() + 2 * frame, clientSize.height() + titleHeight + 2 * frame);
    if (window->frameGeometry().size() != window->geometry().size()) {
        outer = window->frameGeometry().size(); // the real frame's size, where the platform knows it
    }
    QImage picture(outer, QImage::Format_RGB32);
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.rect = QRect(0, 0, outer.width(), titleHeight + frame);
    option.text = window->windowTitle();
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option.titleBarState = Qt::WindowActive;
    option.state |= QStyle::State_Active;
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarSysMenu;
    option.palette.setCurrentColorGroup(QPalette::Active);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, window);
    const int clientTop = outer.height() - frame - clientSize.height();
    painter.drawImage(QRect(QPoint(frame, clientTop), clientSize), client);
    painter.setPen(window->palette().color(QPalette::Dark));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

} // namespace kavento
