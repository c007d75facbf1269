// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include "PdfCheck.h"
#include "ReplacingFile.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

namespace kavento {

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
    return printed && isCompletePdf(pdf.temporaryPath()) && pdf.commit();
}

} // namespace kavento
