// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplacingFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kavento {

ReplacingFile::ReplacingFile(const QString& target) : target_(target) {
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

ReplacingFile::~ReplacingFile() {
    if (created_ && !committed_) {
        // Closed first: QFile::remove() gives up when closing fails to flush (a full disk).
        file_.close();
        QFile::remove(file_.fileName());
    }
}

bool ReplacingFile::commit() {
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

} // namespace kavento
