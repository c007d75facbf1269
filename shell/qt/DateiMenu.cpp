// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateiMenu.h"

#include "JpegFile.h"
#include "Modal.h"
#include "Printing.h"
#include "core/Auswertung.h"
#include "core/ExportName.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace kavento {

// Gives an exercise window its Datei menu and carries out the commands to print, export a JPEG and
// close. dateiMenuSpec chooses the captions, file type and close policy, attachDateiMenu hands
// them to the constructor, and the menu's actions then call the matching methods. Dialogs, busy
// cursor and window capture all come from the context's platform. The context also holds the
// export folder, so a folder chosen in one window is where the next export starts.
const QString DateiMenu::kPrintFailed = QStringLiteral("Beim Drucken ist ein Fehler aufgetreten.");
const QString DateiMenu::kReplaceTitle = QStringLiteral("Datei ersetzen");
const QString DateiMenu::kReplaceQuestion =
    QStringLiteral("Die Datei „%1“ ist bereits vorhanden.\nSoll sie ersetzt werden?");

// The evaluation runs modally, so the window closes only after it has ended. If the context
// supplies no evaluation window, this one closes straight away.
void evaluationThenClose(QDialog& window, ProgramContext& context) {
    if (schliessenZeigtAuswertung(context.state.uebungsstand)) {
        if (auto* evaluation = context.window<QDialog>(WindowId::Auswertung)) {
            execModal(*evaluation);
        }
    }
    window.close();
}

void closeOnly(QDialog& window, ProgramContext&) {
    window.close();
}

DateiMenuSpec dateiMenuSpec(WindowId window) {
    // Two file types: "Grafikdatei (*.jpg)" with the default extension in Kavento1 to Kavento3,
    // "JPEG-Grafikdatei (*.jpg)" without one in Kavento4.
    DateiMenuSpec spec;
    spec.filter = QStringLiteral("Grafikdatei (*.jpg)");
    spec.defaultSuffix = QStringLiteral("jpg");
    // Windows with a selection entry keep the default close policy, evaluationThenClose; only
    // captions and file type vary here.
    if (const std::optional<AuswahlFenster> fenster = window.auswahl()) {
        if (*fenster == AuswahlFenster::KV2GS) {
            spec.closeCaption = QStringLiteral("&Schliessen");
        } else if (eintrag(*fenster).program == ProgramId::Kavento4) {
            spec.filter = QStringLiteral("JPEG-Grafikdatei (*.jpg)");
            spec.defaultSuffix.clear();
        }
        return spec;
    }
    if (window == WindowId::Risse) {
        spec.printName = QStringLiteral("MenDrucken");
        spec.grafikCaption = QStringLiteral("Grafik");
        spec.close = closeOnly;
        return spec;
    }
    // Reached by a window that has no selection entry and is not Risse, so a new kind of window
    // needs its own branch above.
    throw std::invalid_argument("window without a Datei menu");
}

// As a QObject child of the window, the menu object is deleted with it. It keeps references to
// window and context, so the context must outlive it.
DateiMenu::DateiMenu(QDialog& window, ProgramContext& context, DateiMenuSpec spec)
    : QObject(&window), window_(window), context_(context), spec_(std::move(spec)) {
    setObjectName(QStringLiteral("DateiMenu"));
    QLayout* layout = window.layout();
    if (!layout) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        layout = column;
    }
    // A menu bar the layout already has is reused, so menus added earlier survive.
    bar_ = qobject_cast<QMenuBar*>(layout->menuBar());
    if (!bar_) {
        bar_ = new QMenuBar(&window);
        bar_->setObjectName(QStringLiteral("MainMenu1"));
        // Keeps the bar inside the window on platforms with a global menu bar; clientRect measures
        // it there.
        bar_->setNativeMenuBar(false);
        layout->setMenuBar(bar_);
    }
    QMenu* datei = new QMenu(QStringLiteral("&Datei"), bar_);
    datei->setObjectName(QStringLiteral("menDatei"));
    datei->menuAction()->setObjectName(QStringLiteral("menDatei"));
    // On an empty bar value(0) gives a null action and the menu is appended; otherwise it goes
    // before the first menu.
    bar_->insertMenu(bar_->actions().value(0), datei);

    QAction* drucken = datei->addAction(QStringLiteral("&Drucken"));
    drucken->setObjectName(spec_.printName);
    connect(drucken, &QAction::triggered, this, &DateiMenu::print);
    QAction* grafik = datei->addAction(spec_.grafikCaption);
    grafik->setObjectName(QStringLiteral("menGrafik"));
    connect(grafik, &QAction::triggered, this, &DateiMenu::exportPicture);
    QAction* schliessen = datei->addAction(spec_.closeCaption);
    schliessen->setObjectName(QStringLiteral("menSchliessen"));
    connect(schliessen, &QAction::triggered, this, &DateiMenu::closeWindow);
}

DateiMenu& attachDateiMenu(QDialog& window, ProgramContext& context, DateiMenuSpec spec) {
    return *new DateiMenu(window, context, std::move(spec)); // owned by the window
}

// QRect::bottom() is the last row inside, hence the + 1: a bar 22 pixels high at the top covers
// rows 0 to 21, and the client area starts at 22.
QRect DateiMenu::clientRect() const {
    QRect client = window_.rect();
    if (bar_->isVisibleTo(&window_)) {
        client.setTop(std::max(client.top(), bar_->geometry().bottom() + 1));
    }
    return client;
}

void DateiMenu::print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!context_.platform.dialogs.choosePrinter(&window_, printer)) {
        return;
    }
    bool printed = false;
    {
        // The inner block ends the busy cursor's lifetime before an error message can open.
        const BusyCursor busy(context_.platform.cursor);
        printed = printKeepingFiles(window_, clientRect(), printer);
    }
    if (!printed) {
        context_.platform.dialogs.showMessage(&window_, MessageKind::Error, kPrintFailed);
    }
}

void DateiMenu::exportPicture() {
    // Taken before the dialog opens, so the dialog is never part of the picture.
    const QImage picture = context_.platform.capture.capture(&window_);
    const QString startFolder = context_.exportFolder.isEmpty() ? QDir::currentPath() : context_.exportFolder;
    const QString chosen = context_.platform.dialogs.chooseSaveFile(
        &window_, SaveRequest{spec_.filter, spec_.defaultSuffix, startFolder});
    if (chosen.isEmpty()) {
        return;
    }
    const ExportTarget target = exportTarget(chosen.toStdString());
    const QString folderPart = QString::fromStdString(target.folder);
    // A relative folder part is resolved against the start folder and an absolute one is kept:
    // with "/home/a" as the start, "../b" becomes "/home/b".
    const QString folder =
        QDir::cleanPath(folderPart.isEmpty() ? startFolder : QDir(startFolder).absoluteFilePath(folderPart));
    // Stored before the name is checked, so the folder is remembered even when the export is then
    // refused, declined or fails.
    context_.exportFolder = folder;
    if (!target.hasName) {
        // ".jpg" would be a hidden file the pupil could not find again.
        context_.platform.dialogs.showMessage(&window_, MessageKind::Error,
                                              QString::fromStdString(keinNameMeldung(target)));
        return;
    }
    const QString name = QString::fromStdString(target.fileName);
    const QString path = folder + QLatin1Char('/') + name;
    // A file the pupil named is replaced as the dialog confirmed it; one whose name the rule
    // formed from another ("Klasse 4.b" gives "Klasse 4.jpg") may be a different picture.
    if (!target.asTyped && QFileInfo::exists(path) &&
        !context_.platform.dialogs.askYesNo(&window_, kReplaceTitle, kReplaceQuestion.arg(name))) {
        return;
    }
    bool written = false;
    {
        const BusyCursor busy(context_.platform.cursor);
        written = writeJpegFile(picture, path);
    }
    if (!written) {
        context_.platform.dialogs.showMessage(&window_, MessageKind::Error,
                                              QString::fromStdString(nichtErstelltMeldung(target)));
    }
}

// Calling an empty std::function would throw, so a spec without a policy falls back to a plain
// close.
void DateiMenu::closeWindow() {
    if (spec_.close) {
        spec_.close(window_, context_);
    } else {
        window_.close();
    }
}

} // namespace kavento
