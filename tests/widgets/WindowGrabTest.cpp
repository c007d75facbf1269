// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil sees of every exercise window after its set-up, pixel for pixel: each launcher
// entry's window, opened as the entry opens it (mode flag, then shown), is grabbed and compared
// with the grab kept in tests/widgets/grabs/. Changes to how pictures are held or painted must
// leave these grabs as they are.
//
// KAVENTO_WRITE_GRABS=DIR writes the grabs into DIR instead of comparing (to renew the kept ones
// after a change that is meant to show).
#include "Descriptions.h"
#include "Launcher.h"
#include "RecordingPlatform.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace kavento {
namespace {

struct Grab {
    QString file; // e.g. Kavento1-Frontalriss1.png
    QImage image;
};

// Every entry of the program's launcher in menu order: the window after its set-up.
std::vector<Grab> grabEntries(ProgramId id) {
    testing::RecordingPlatform platform;
    const ProgramDescription& description = kavento::description(id);
    Program program(description, SeedSource(1u), platform.platform());
    std::vector<Grab> grabs;
    for (const LauncherMenu& menu : description.launcher.menus) {
        for (const LauncherEntry& entry : menu.entries) {
            auto* dialog = program.context().window<QDialog>(entry.window);
            if (dialog == nullptr) {
                continue;
            }
            if (entry.setMode) {
                entry.setMode(program.context().state);
            }
            dialog->show();
            grabs.push_back({QStringLiteral("%1-%2.png").arg(description.executable, entry.name),
                             dialog->grab().toImage().convertToFormat(QImage::Format_RGB32)});
            dialog->hide();
        }
    }
    return grabs;
}

// Where the two differ: how many pixels and the box around them.
QString difference(const QImage& kept, const QImage& now) {
    if (kept.size() != now.size()) {
        return QStringLiteral("size %1 x %2, kept %3 x %4")
            .arg(now.width())
            .arg(now.height())
            .arg(kept.width())
            .arg(kept.height());
    }
    int count = 0;
    QRect box;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
            if (kept.pixel(x, y) != now.pixel(x, y)) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return QStringLiteral("%1 pixels differ within %2,%3 %4 x %5")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

class WindowGrab : public ::testing::TestWithParam<ProgramId> {};

TEST_P(WindowGrab, EveryEntryShowsWhatItShowedBefore) {
    const QDir kept(QStringLiteral(KAVENTO_GRAB_DIR));
    const QString writeTo = qEnvironmentVariable("KAVENTO_WRITE_GRABS");
    const std::vector<Grab> grabs = grabEntries(GetParam());
    ASSERT_FALSE(grabs.empty());
    for (const Grab& grab : grabs) {
        if (!writeTo.isEmpty()) {
            QDir().mkpath(writeTo);
            ASSERT_TRUE(grab.image.save(QDir(writeTo).filePath(grab.file))) << grab.file.toStdString();
            continue;
        }
        const QImage reference(kept.filePath(grab.file));
        ASSERT_FALSE(reference.isNull()) << "no kept grab " << grab.file.toStdString();
        const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
        if (expected != grab.image) {
            const QString saved = QDir::temp().filePath(QStringLiteral("now-") + grab.file);
            grab.image.save(saved);
            ADD_FAILURE() << grab.file.toStdString() << ": " << difference(expected, grab.image).toStdString()
                          << " (now: " << saved.toStdString() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowGrab,
                         ::testing::Values(ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3,
                                           ProgramId::Kavento4),
                         [](const ::testing::TestParamInfo<ProgramId>& info) {
                             return "Kavento" + std::to_string(static_cast<int>(info.param));
                         });

} // namespace
} // namespace kavento
