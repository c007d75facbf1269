// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in exercise window with the real platform services and the Datei menu of a
// view-selection window, for driving the real print and save dialogs under X.
// Usage: kavento_datei_harness [Gesamtanzahl [max]]
//        kavento_datei_harness --cover X Y W H   another program's always-on-top window, magenta
//        kavento_datei_harness --dates FOLDER    the save dialog's date and size columns of the
//                                                folder's files, one "name|date|size" a line
#include "DateiMenu.h"
#include "German.h"
#include "QtPlatform.h"
#include "WindowRules.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

int showCover(const QStringList& geometry) {
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::X11BypassWindowManagerHint);
    cover.setWindowTitle(QStringLiteral("Obenauf"));
    cover.setGeometry(geometry.value(0).toInt(), geometry.value(1).toInt(), geometry.value(2).toInt(),
                      geometry.value(3).toInt());
    cover.setStyleSheet(QStringLiteral("background: #ff00ff"));
    cover.show();
    return QApplication::exec();
}

int printDates(const QString& folder) {
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) {
        return 1;
    }
    const QModelIndex root = model->index(folder);
    // On a timeout the listing below is empty, which the calling script reports.
    (void)QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 5000);
    for (int row = 0; row < model->rowCount(root); ++row) {
        std::printf("%s|%s|%s\n", qPrintable(model->index(row, 0, root).data().toString()),
                    qPrintable(model->index(row, 3, root).data().toString()),
                    qPrintable(model->index(row, 1, root).data().toString()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    kavento::useGermanLocale();
    QApplication app(argc, argv);
    kavento::installGermanTranslations(app);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--cover")) {
        return showCover(arguments.mid(2));
    }
    if (arguments.value(1) == QLatin1String("--dates")) {
        return printDates(arguments.value(2));
    }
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
    kavento::attachDateiMenu(window, context, kavento::dateiMenuSpec(kavento::AuswahlFenster::KV1Fr));
    kavento::installCaptionDragLock(&window);
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("max")) {
        window.setWindowState(Qt::WindowMaximized);
    }
    window.exec();
    return 0;
}
