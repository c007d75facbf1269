// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateiMenu.h"

#include "Modal.h"
#include "core/ExportName.h"
#include "jpeg/JpegCodec.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kavento {

const QString DateiMenu::kCannotCreate = QStringLiteral("Datei %1 kann nicht erstellt werden");
const QString DateiMenu::kPrintFailed = QStringLiteral("Beim Drucken ist ein Fehler aufgetreten.");
const QString DateiMenu::kNoName =
    QStringLiteral("„%1“ ergibt keinen Dateinamen: Vor dem ersten Punkt muss ein Name stehen.");
const QString DateiMenu::kReplaceTitle = QStringLiteral("Datei ersetzen");
const QString DateiMenu::kReplaceQuestion =
    QStringLiteral("Die Datei „%1“ ist bereits vorhanden.\nSoll sie ersetzt werden?");

namespace {

// A file written beside its target under a short name of its own and renamed over the target
// only when complete, so a failure leaves an existing file as it was and nothing else behind.
// A name formed from the target's (as QSaveFile does) would pass the 255-byte limit for names
// that fit it.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target) : target_(target) {
        const QFileInfo info(target);
        if (info.exists() && !info.isWritable()) {
            return; // a read-only file is kept, not replaced
        }
        // Created like any new file (0666 less the umask), under a name no other file has.
        for (int attempt = 0;; ++attempt) {
            file_.setFileName(QStringLiteral("%1/.kavento-%2-%3")
                                  .arg(info.absolutePath())
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(attempt));
            if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                created_ = true;
                return;
            }
            if (!QFileInfo::exists(file_.fileName()) || attempt == 100) {
                return; // no folder, no permission, no space
            }
        }
    }
    ~ReplacingFile() {
        if (created_ && !committed_) {
            // Closed first: QFile::remove() gives up when closing fails to flush (a full disk).
            file_.close();
            QFile::remove(file_.fileName());
        }
    }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    [[nodiscard]] bool isOpen() const { return created_; }
    [[nodiscard]] QFile& file() { return file_; }
    [[nodiscard]] QString temporaryPath() const { return file_.fileName(); }

    // Makes the written bytes durable and puts them in the target's place. Short writes and a
    // failed flush are caught here, before the rename. A replaced file keeps its mode bits.
    bool commit() {
        if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly)) {
            return false;
        }
        if (!file_.flush() || ::fsync(file_.handle()) != 0) {
            return false;
        }
        // From stat(), not QFileInfo::permissions(): for root that adds the owner's write bit
        // to a read-only file, because root may write it.
        struct stat replaced {};
        if (::stat(QFile::encodeName(target_).constData(), &replaced) == 0 &&
            ::fchmod(file_.handle(), replaced.st_mode & 07777) != 0) {
            return false;
        }
        file_.close();
        if (std::rename(QFile::encodeName(file_.fileName()).constData(),
                        QFile::encodeName(target_).constData()) != 0) {
            return false;
        }
        committed_ = true;
        return true;
    }

private:
    QString target_;
    QFile file_;
    bool created_ = false;
    bool committed_ = false;
};

bool isCompletePdf(const QString& path) {
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 64) {
        return false;
    }
    pdf.seek(pdf.size() - 64);
    const QByteArray tail = pdf.read(64);
    static const QByteArray kStart = QByteArrayLiteral("startxref\n");
    const qsizetype at = tail.lastIndexOf(kStart);
    if (at < 0 || !tail.endsWith(QByteArrayLiteral("%%EOF\n"))) {
        return false;
    }
    bool ok = false;
    const qint64 table = tail.mid(at + kStart.size()).split('\n').value(0).toLongLong(&ok);
    return ok && table > 0 && table < pdf.size() && pdf.seek(table) && pdf.read(4) == "xref";
}

} // namespace

void evaluationThenClose(QDialog& window, ProgramContext& context) {
    if (context.state.uebungsstand.gesamtanzahl != 0) {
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
    switch (window) {
    case WindowId::KV1Fr:
    case WindowId::KV1Gr:
    case WindowId::KV2FL:
    case WindowId::KV2FS:
    case WindowId::KV2GL:
        return spec;
    case WindowId::KV2GS:
        spec.closeCaption = QStringLiteral("&Schliessen");
        return spec;
    case WindowId::KV3FL:
    case WindowId::KV3FS:
    case WindowId::KV3GL:
    case WindowId::KV3GS:
        spec.filter = QStringLiteral("JPEG-Grafikdatei (*.jpg)");
        spec.defaultSuffix.clear();
        return spec;
    case WindowId::Risse:
        spec.printName = QStringLiteral("MenDrucken");
        spec.grafikCaption = QStringLiteral("Grafik");
        spec.close = closeOnly;
        return spec;
    case WindowId::Auswertung:
    case WindowId::Bilder:
        break;
    }
    throw std::invalid_argument("window without a Datei menu");
}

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
    bar_ = qobject_cast<QMenuBar*>(layout->menuBar());
    if (!bar_) {
        bar_ = new QMenuBar(&window);
        bar_->setObjectName(QStringLiteral("MainMenu1"));
        bar_->setNativeMenuBar(false);
        layout->setMenuBar(bar_);
    }
    QMenu* datei = new QMenu(QStringLiteral("&Datei"), bar_);
    datei->setObjectName(QStringLiteral("menDatei"));
    datei->menuAction()->setObjectName(QStringLiteral("menDatei"));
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
    const QString folder =
        QDir::cleanPath(folderPart.isEmpty() ? startFolder : QDir(startFolder).absoluteFilePath(folderPart));
    context_.exportFolder = folder;
    if (!target.hasName) {
        // ".jpg" would be a hidden file the pupil could not find again.
        const QString typed = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
        context_.platform.dialogs.showMessage(&window_, MessageKind::Error, kNoName.arg(typed));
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
        context_.platform.dialogs.showMessage(&window_, MessageKind::Error, kCannotCreate.arg(name));
    }
}

void DateiMenu::closeWindow() {
    if (spec_.close) {
        spec_.close(window_, context_);
    } else {
        window_.close();
    }
}

bool printToFit(QWidget& window, const QRect& client, QPrinter& printer) {
    if (client.isEmpty()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter's origin is the top-left corner of the printable area.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal scale = std::min(page.width() / client.width(), page.height() / client.height());
    // QWidget::render() rasterises whatever it paints on a printer; recorded into a picture
    // first, the widgets' drawing reaches the printer as lines, fills and text.
    QPicture recording;
    window.render(&recording, QPoint(0, 0), QRegion(client),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // A picture plays back at its physical size; the scale here is in device pixels.
    painter.scale(scale * recording.logicalDpiX() / printer.logicalDpiX(),
                  scale * recording.logicalDpiY() / printer.logicalDpiY());
    painter.drawPicture(QPoint(0, 0), recording);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool writeJpegFile(const QImage& picture, const QString& path) {
    if (picture.isNull()) {
        return false;
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg::RgbImage image{rgb.width(), rgb.height(), {}};
    const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + rowBytes * y, rgb.constScanLine(y), rowBytes);
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = jpeg::encode(image, 100);
    } catch (const jpeg::JpegError&) {
        return false;
    }
    ReplacingFile file(path);
    if (!file.isOpen()) {
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto size = static_cast<qint64>(bytes.size());
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.file().write(data + done, size - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return file.commit();
}

bool printKeepingFiles(QWidget& window, const QRect& client, QPrinter& printer) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) {
        return printToFit(window, client, printer);
    }
    ReplacingFile pdf(target);
    if (!pdf.isOpen()) {
        return false;
    }
    pdf.file().close(); // the printer writes the file by its name
    printer.setOutputFileName(pdf.temporaryPath());
    const bool printed = printToFit(window, client, printer);
    printer.setOutputFileName(target);
    // The PDF writer does not report failed writes (a full disk): a complete file ends with
    // the offset of its cross-reference table, and that table is where the offset says.
    return printed && isCompletePdf(pdf.temporaryPath()) && pdf.commit();
}

} // namespace kavento
