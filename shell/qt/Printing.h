// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QPrinter;
class QWidget;

namespace kavento {

// Paints the client rectangle of a window onto one page at the top-left of the printable area,
// scaled to fit with its proportions kept. Widgets paint through the printer, so text and
// lines stay vector output. False when the printer could not be used.
bool printToFit(QWidget& window, const QRect& client, QPrinter& printer);

// Prints as printToFit does. Printing to a PDF file writes it beside the file under a name of
// its own and puts it in place only when complete: a failure (a full disk) leaves an existing
// file as it was and nothing else behind. False when printing failed.
bool printKeepingFiles(QWidget& window, const QRect& client, QPrinter& printer);

} // namespace kavento
