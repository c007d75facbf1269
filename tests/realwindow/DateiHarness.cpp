// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in exercise window with the real platform services and the Datei menu of a
// view-selection window, for driving the real print and save dialogs under X.
// Usage: kavento_datei_harness [Gesamtanzahl [max]]
#include "DateiMenu.h"
#include "DragLock.h"
#include "German.h"
#include "QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kavento::installGermanTranslations(app);
    kavento::QtPlatform platform;
    kavento::ProgramContext context(kavento::ProgramId::Kavento1, kavento::SeedSource(1u),
                                    platform.platform());
    context.state.uebungsstand.gesamtanzahl = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;

    QDialog evaluation;
    evaluation.setWindowTitle(QStringLiteral("Auswertung"));
    evaluation.resize(382, 418);
    context.windows.emplace_back(kavento::WindowId::Auswertung, &evaluation);

    QDialog window;
    window.setWindowTitle(QStringLiteral("Datei-Probe"));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(&window);
    client->setFixedSize(400, 300);
    layout->addWidget(client);
    auto* label = new QLabel(QStringLiteral("Grundriss und Aufriss"), client);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(20, 20, 360, 24);
    auto* panel = new QLabel(client);
    panel->setGeometry(200, 150, 200, 150);
    panel->setStyleSheet(QStringLiteral("background: #c00000"));
    kavento::attachDateiMenu(window, context, kavento::dateiMenuSpec(kavento::WindowId::KV1Fr));
    kavento::installCaptionDragLock(&window);
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("max")) {
        window.setWindowState(Qt::WindowMaximized);
    }
    window.exec();
    return 0;
}
