// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfCheck.h"

#include <QByteArray>
#include <QFile>

namespace kavento {

// Accepts a file only if its last 64 bytes hold startxref and end in %%EOF, and the offset given
// there leads to the word xref.
bool isCompletePdf(const QString& path) {
    QFile pdf(path);
    // Below 64 bytes, the seek to size minus 64 would go negative.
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

} // namespace kavento
