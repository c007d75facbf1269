// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests run on Qt's offscreen platform. KAVENTO_TEST_SCREEN=WxH sets the size of
// its one screen through the platform's configuration file.
#include "German.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Prepares one QApplication for the whole run: GoogleTest takes its flags out of argv first, then
// the environment picks the platform, and the translations are installed before any test starts.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir configDir;
    const QByteArray screen = qgetenv("KAVENTO_TEST_SCREEN");
    if (!screen.isEmpty()) {
        const QList<QByteArray> parts = screen.split('x');
        const QString path = configDir.filePath(QStringLiteral("screen.json"));
        QFile config(path);
        // "800x600" splits into two parts and goes on; "800" or "800x600x2" ends the run with exit
        // code 2.
        if (parts.size() != 2 || !config.open(QIODevice::WriteOnly)) {
            return 2;
        }
        config.write("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"s\", \"width\": " +
                     parts[0] + ", \"height\": " + parts[1] + "}]}");
        config.close();
        // Qt reads this variable while QApplication is constructed, so it has to be set before
        // that.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    kavento::installGermanTranslations(app);
    return RUN_ALL_TESTS();
}
