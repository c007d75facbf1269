// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

namespace kavento {

// A file written beside its target under a short name of its own and renamed over the target
// only when complete, so a failure leaves an existing file as it was and nothing else behind.
// A name formed from the target's (as QSaveFile does) would pass the 255-byte limit for names
// that fit it.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    [[nodiscard]] bool isOpen() const { return created_; }
    [[nodiscard]] QFile& file() { return file_; }
    [[nodiscard]] QString temporaryPath() const { return file_.fileName(); }

    // Makes the written bytes durable and puts them in the target's place. Short writes and a
    // failed flush are caught here, before the rename. A replaced file keeps its mode bits.
    bool commit();

private:
    QString target_;
    QFile file_;
    bool created_ = false;
    bool committed_ = false;
};

} // namespace kavento
