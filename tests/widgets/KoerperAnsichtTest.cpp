// SPDX-License-Identifier: GPL-3.0-or-later
// "Körper ansehen" in the view-selection windows: offered once the body is solved, a modal
// window that turns the body into each view of the task and rests there on the task's picture.
#include "KoerperAnsicht.h"
#include "QuizWindow.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kavento::selection {
namespace {

using testing::RecordingPlatform;

// Waits for the event loop to make the condition true (the turn runs on the window's clock).
bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return condition();
}

// The black pixels of a 1-bit picture, cut to their bounding box, as rows of '#' and '.'.
std::string inked(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::string rows;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            rows += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
        }
        rows += '\n';
    }
    return rows;
}

struct Solved {
    RecordingPlatform platform;
    ProgramContext context{ProgramId::Kavento3, SeedSource(5), platform.platform()};
    std::unique_ptr<SelectionWindow> window;

    Solved() {
        context.seedRandom();
        window = std::make_unique<SelectionWindow>(AuswahlFenster::KV2GL, context, nullptr);
        window->show();
    }
    QAction* entry() const { return window->findChild<QAction*>(QStringLiteral("menKoerperAnsehen")); }
    void solve() {
        const Auswahllauf& lauf = window->lauf();
        const auto& layout = window->layoutData();
        for (std::size_t i = 0; i < layout.candidates.size(); ++i) {
            const Riss ansicht = layout.candidates[i].view;
            auto* forward =
                window->findChild<QToolButton*>(QString::fromStdString(layout.arrows[i].rightName));
            const int right = lauf.daten().selektor(ansicht).richtigFuer(lauf.stand().aktKoerper);
            for (std::size_t k = 0; k < 40 && lauf.kandidat(ansicht) != right; ++k) {
                forward->click();
            }
        }
        window->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    }
};

} // namespace

TEST(KoerperAnsicht, OfferedInTheHilfeMenuOnlyWhileTheBodyIsSolved) {
    Solved s;
    QAction* entry = s.entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Körper &ansehen"));
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F2));
    auto* hilfe = s.window->findChild<QMenu*>(QStringLiteral("menHilfe"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_EQ(hilfe->title(), QStringLiteral("&Hilfe"));
    // The Datei menu stays first and unchanged.
    const auto menus = s.window->findChild<QMenuBar*>()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Datei"));
    EXPECT_FALSE(entry->isEnabled());
    s.solve();
    ASSERT_EQ(s.platform.messages.back().text, QStringLiteral("Du hast richtig gewählt !"));
    EXPECT_TRUE(entry->isEnabled());
    s.window->findChild<QPushButton*>(QStringLiteral("btnWeiter"))->click();
    EXPECT_FALSE(entry->isEnabled());
}

// With the witnesses the window has one Hilfe menu: "Warum falsch?" (F1), then "Körper ansehen" (F2).
TEST(KoerperAnsicht, SharesTheOneHilfeMenuAfterWarumFalsch) {
    RecordingPlatform platform;
    ProgramContext context{ProgramId::Kavento3, SeedSource(5), platform.platform()};
    context.hinweise = true;
    context.seedRandom();
    SelectionWindow window(AuswahlFenster::KV2GL, context, nullptr);
    const auto menus = window.findChild<QMenuBar*>()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Hilfe"));
    const auto entries = menus[1]->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("menWarumFalsch"));
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(entries[1]->objectName(), QStringLiteral("menKoerperAnsehen"));
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(Qt::Key_F2));
}

// The pupil's path: F2 opens the window over the solved body; each view's key turns it there,
// where it rests on the task's own picture of that view, pixel for pixel; Esc closes.
TEST(KoerperAnsicht, TurnsIntoEachViewAndRestsOnTheTasksPicture) {
    Solved s;
    s.solve();
    const int body = s.window->lauf().stand().aktKoerper;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<KoerperDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Kavento 3: Körper %1").arg(body));
        EXPECT_EQ(dialog->canvas()->accessibleName(), QStringLiteral("Körper %1, Startansicht").arg(body));
        const QString number = QStringLiteral("%1").arg(body, 2, 10, QLatin1Char('0'));
        for (const auto& [view, key, suffix] :
             {std::tuple{Riss::Grundriss, Qt::Key_G, "G"}, std::tuple{Riss::Aufriss, Qt::Key_A, "A"},
              std::tuple{Riss::Kreuzriss, Qt::Key_K, "K"}}) {
            SCOPED_TRACE(namen(view).titel);
            ASSERT_NE(dialog->findChild<QPushButton*>(QStringLiteral("btn%1").arg(namen(view).titel)),
                      nullptr);
            QTest::keyClick(dialog, key);
            EXPECT_TRUE(dialog->turning().moving());
            ASSERT_TRUE(waitFor([&] { return dialog->turning().restingView() == view; }));
            EXPECT_EQ(dialog->canvas()->accessibleName(),
                      QStringLiteral("Körper %1, %2").arg(body).arg(namen(view).titel));
            const QImage task(QStringLiteral(":/kavento/Kavento3/TfrmKV2GL/BR%1%2.bmp").arg(number, suffix));
            ASSERT_FALSE(task.isNull());
            EXPECT_TRUE(inked(dialog->canvas()->picture(1.0)) == inked(task))
                << inked(dialog->canvas()->picture(1.0)) << "\n"
                << inked(task);
        }
        // Free turning by the arrows leaves the view; Pos1 turns back to the start.
        QTest::keyClick(dialog, Qt::Key_Left);
        EXPECT_EQ(dialog->canvas()->accessibleName(), QStringLiteral("Körper %1, frei gedreht").arg(body));
        QTest::keyClick(dialog, Qt::Key_Home);
        ASSERT_TRUE(waitFor([&] { return !dialog->turning().moving(); }));
        EXPECT_EQ(dialog->turning().pose(), koerper::startPose());
        checked = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    s.window->activateWindow();
    QApplication::setActiveWindow(s.window.get());
    QTest::keyClick(s.window.get(), Qt::Key_F2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The Frontalriss, from the easy bodies of Kavento1: the oblique projection at rest equals the
// picture, and Enter closes the window as Esc does. (Pixel for pixel only for straight edges: a
// circle's polyline is sampled otherwise than the engine's, which the core's own test compares
// within 1/32 pixel.)
TEST(KoerperAnsicht, TheFrontalrissRestsOnTheObliquePictureAndEnterCloses) {
    const koerper::BoundarySet& set = embeddedBodies("Kavento1", "leicht");
    for (const int body : {7, 12, 22}) {
        SCOPED_TRACE(body);
        KoerperDialog dialog(set, body, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kavento 1: Körper %1").arg(body));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("btnKreuzriss")), nullptr);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("btnFrontalriss"))->click();
        ASSERT_TRUE(waitFor([&] { return dialog.turning().restingView() == Riss::Frontalriss; }));
        const QImage task(
            QStringLiteral(":/kavento/Kavento1/imgFrL%1.bmp").arg(body, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(inked(dialog.canvas()->picture(1.0)) == inked(task))
            << inked(dialog.canvas()->picture(1.0)) << "\n"
            << inked(task);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// One finger and the mouse turn the body freely, within the bounds; the arrows too.
TEST(KoerperAnsicht, DragAndTouchTurnTheBodyWithinItsBounds) {
    KoerperDialog dialog(embeddedBodies("Kavento3", "leicht"), 3, nullptr);
    dialog.show();
    KoerperCanvas* canvas = dialog.canvas();
    const koerper::Pose start = dialog.turning().pose();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(150, 120));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(150, 120));
    EXPECT_LT(dialog.turning().pose().yaw, start.yaw);
    EXPECT_GT(dialog.turning().pose().pitch, start.pitch);
    EXPECT_EQ(canvas->accessibleName(), QStringLiteral("Körper 3, frei gedreht"));
    const QImage dragged = canvas->picture(1.0);

    // The test's own: deleting it takes it off the window system's list again.
    const std::unique_ptr<QPointingDevice> touchscreenDevice(QTest::createTouchDevice());
    QPointingDevice* const touchscreen = touchscreenDevice.get();
    const koerper::Pose before = dialog.turning().pose();
    QTest::touchEvent(canvas, touchscreen).press(0, QPoint(100, 100));
    QTest::touchEvent(canvas, touchscreen).move(0, QPoint(40, 100));
    QTest::touchEvent(canvas, touchscreen).release(0, QPoint(40, 100));
    EXPECT_GT(dialog.turning().pose().yaw, before.yaw) << "a finger to the left turns the other way";
    EXPECT_NE(canvas->picture(1.0), dragged);
    // However far the pupil drags, the body stays in the bounds.
    for (int i = 0; i < 20; ++i) {
        QTest::touchEvent(canvas, touchscreen).press(0, QPoint(10, 10));
        QTest::touchEvent(canvas, touchscreen).move(0, QPoint(300, 300));
        QTest::touchEvent(canvas, touchscreen).release(0, QPoint(300, 300));
    }
    EXPECT_EQ(dialog.turning().pose().yaw, koerper::kYawMin);
    EXPECT_EQ(dialog.turning().pose().pitch, koerper::kPitchMax);
}

} // namespace kavento::selection

namespace kavento::quiz {

// In the quiz: offered once a task is closed, it shows the body that gives the task's pictures
// in the views the task showed; "Weiter" takes the offer back.
TEST(KoerperAnsichtQuiz, ShowsTheBodyOfTheClosedTaskInItsViews) {
    testing::RecordingPlatform platform;
    ProgramContext context(ProgramId::Kavento2, SeedSource(5), platform.platform());
    context.seedRandom();
    QuizWindow window(context, nullptr, [](PictureSet set, int) {
        QImage image(setSpec(set).width, setSpec(set).height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return Drawing(image);
    });
    context.state.aufgabenart = 2;
    window.show();
    auto* entry = window.findChild<QAction*>(QStringLiteral("menKoerperAnsehen"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
    auto* weiter = window.findChild<QPushButton*>(QStringLiteral("btnWeiter"));
    for (const char* name : {"btnA", "btnB", "btnC", "btnD"}) {
        if (!weiter->isEnabled()) {
            window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        }
    }
    ASSERT_TRUE(weiter->isEnabled());
    EXPECT_TRUE(entry->isEnabled());
    const std::vector<Picture> pictures = geloesteAufgabe(window.quiz());
    std::map<std::string, int> gives;
    for (const Picture& p : pictures) {
        gives[p.set == PictureSet::G ? "imgG" : p.set == PictureSet::A ? "imgA" : "imgS"] = p.number;
    }
    const koerper::Boundary* body = embeddedBodies("Kavento2", "quiz").giving(gives);
    ASSERT_NE(body, nullptr);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<KoerperDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Kavento 2: Körper %1").arg(body->body));
        for (const char* shown : {"btnGrundriss", "btnAufriss", "btnFrontalriss"}) {
            EXPECT_NE(dialog->findChild<QPushButton*>(QString::fromLatin1(shown)), nullptr) << shown;
        }
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("btnKreuzriss")), nullptr);
        checked = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    entry->trigger();
    EXPECT_TRUE(checked);
    weiter->click();
    EXPECT_FALSE(entry->isEnabled());
}

} // namespace kavento::quiz
