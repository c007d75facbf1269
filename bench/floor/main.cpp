// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor: the least a launcher could be. A bare main window with a menu and one
// 792 x 554 colour picture, built with the same compiler and Qt, quitting after its first frame
// under KAVENTO_QUIT_AFTER_FIRST_FRAME=1 exactly as the programs do. bench/startup times the
// programs against it.
#include "FirstFrame.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Boden"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Übungen"));
    menu->addAction(QStringLiteral("Schwierigkeit &1"));
    menu->addAction(QStringLiteral("Schwierigkeit &2"));
    window.menuBar()->addAction(QStringLiteral("&Beenden"), &window, &QWidget::close);

    // A colour picture, made here rather than decoded: the floor does no work of its own.
    QImage picture(792, 554, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * x] = static_cast<uchar>(x * 255 / 792);
            row[3 * x + 1] = static_cast<uchar>(y * 255 / 554);
            row[3 * x + 2] = 160;
        }
    }
    auto* label = new QLabel(&window);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setFixedSize(792, 554);
    window.setCentralWidget(label);
    window.show();
    kavento::QuitAfterFirstFrame::installIfAsked(&window);
    return QApplication::exec();
}
