// SPDX-License-Identifier: GPL-3.0-or-later
// Run once per screen size (KAVENTO_TEST_SCREEN), with the real screen query of the platform.
#include "Descriptions.h"
#include "QtPlatform.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kavento {
namespace {

// Opens the launcher of each of the four programs on the real platform and checks that it follows
// the screen: maximised at 800 x 600, otherwise unmaximised and horizontally centred. The
// environment variable must name the real size, as in "1024x768", or the test ends before a
// program is built. Kavento2 keeps the vollbild flag false even at 800 x 600.
TEST(ScreenRule, VollbildAndMaximisingFollowTheScreen) {
    const QSize screen = QtScreen().size();
    ASSERT_EQ(QString::fromLatin1(qgetenv("KAVENTO_TEST_SCREEN")),
              QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    const bool is800x600 = screen == QSize(800, 600);

    for (const ProgramId id :
         {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3, ProgramId::Kavento4}) {
        QtPlatform real;
        Program program(description(id), SeedSource(3u), real.platform());
        program.show();
        program.launcher().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program.launcher()));
        const bool hasVollbild = id != ProgramId::Kavento2;
        EXPECT_EQ(program.context().state.vollbild, hasVollbild && is800x600) << static_cast<int>(id);
        // Kavento3 maximises once its first activation has been handled.
        (void)QTest::qWaitFor([&] { return program.launcher().isMaximized() == is800x600; }, 1000);
        EXPECT_EQ(program.launcher().isMaximized(), is800x600) << static_cast<int>(id);
        if (!is800x600) {
            const QRect frame = program.launcher().frameGeometry();
            // A frame spanning 1024 pixels has its QRect centre at 511, while 1024 / 2 is 512,
            // hence the tolerance.
            EXPECT_LE(std::abs(frame.center().x() - screen.width() / 2), 2) << "centred";
        }
        program.launcher().close();
    }
}

} // namespace
} // namespace kavento
