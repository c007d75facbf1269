// SPDX-License-Identifier: GPL-3.0-or-later
// Long use of every exercise window, headless: each window is opened through its launcher entry
// and closed through "Schließen" a thousand times, and at every opening the pupil works: a
// view-selection window is checked wrong once, then solved and "Weiter" pressed (ten thousand
// presses over the ten windows), a quiz pass is played to its end. The message boxes are the
// real ones, closed with their OK button once they have painted; the evaluation is the real
// dialog. Once Qt's caches are warm, neither the heap nor the
// number of widgets and objects may grow. Under the asan preset LeakSanitizer also reports
// whatever is left unreachable when the process ends.
#include "AuswertungDialog.h"
#include "Descriptions.h"
#include "HeapInUse.h"
#include "PictureStore.h"
#include "Program.h"
#include "QtPlatform.h"
#include "QuizWindow.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

using namespace std::chrono_literals;

namespace kavento {
namespace {

using testing::RecordingPlatform;

// KAVENTO_SOAK_OPENINGS changes it for runs by hand (e.g. on the real X platform, where each
// opening maps real windows and takes longer).
const int kOpeningsPerWindow = [] {
    const int asked = qEnvironmentVariableIntValue("KAVENTO_SOAK_OPENINGS");
    return asked > 0 ? asked : 1000;
}();
// Openings per window before the first measurement: fonts, glyphs, styles and the evaluation
// are set up by then.
constexpr int kWarmUpOpenings = 50;
// The heap is counted exactly (see SoakMain.cpp); one leaked block per opening would add up to
// kilobytes between the first and the last third of the rounds.
constexpr std::size_t kHeapSlack = 4 * 1024;

// Notes that a window has painted since the watch was installed.
class PaintWatch final : public QObject {
public:
    using QObject::QObject;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// Closes every message box with its OK button once it has painted, as a pupil would.
class MessageBoxCloser final : public QObject {
public:
    MessageBoxCloser() { qApp->installEventFilter(this); }
    ~MessageBoxCloser() override { qApp->removeEventFilter(this); }
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    int closed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box && box->property(kClosing).isNull()) {
                box->setProperty(kClosing, true);
                QTimer::singleShot(0, box, [this, box] {
                    box->button(QMessageBox::Ok)->click();
                    ++closed;
                });
            }
        }
        return false;
    }

private:
    static constexpr const char* kClosing = "kaventoSoakClosing";
};

struct Footprint {
    std::size_t heap = 0;
    long blocks = 0; // alive from operator new
    qsizetype widgets = 0;
    qsizetype objects = 0; // below the launcher, which owns every window
};

template <typename T> T* child(const QObject& parent, const std::string& name) {
    T* found = parent.findChild<T*>(QString::fromStdString(name));
    if (!found) {
        ADD_FAILURE() << "no control " << name;
    }
    return found;
}

// One program with its real windows and recording platform services. The evaluation runs
// without its waits and closes itself once its display is complete, as a pupil would close it.
class SoakedProgram {
public:
    explicit SoakedProgram(ProgramId id)
        : program_(description(id), SeedSource(7),
                   Platform{realDialogs_, recording_, recording_, recording_}) {
        program_.context().seedRandom();
        auto* evaluation = program_.context().window<AuswertungDialog>(WindowId::Auswertung);
        evaluation->setStepDelay(0ms);
        QObject::connect(evaluation, &AuswertungDialog::displayFinished, evaluation, [this, evaluation] {
            ++evaluations_;
            QTimer::singleShot(0, evaluation, [evaluation] {
                evaluation->findChild<QPushButton*>(QStringLiteral("btnSchliessen"))->click();
            });
        });
        for (const LauncherMenu& menu : description(id).launcher.menus) {
            for (const LauncherEntry& entry : menu.entries) {
                entries_.push_back(&entry);
                ++entriesOfWindow_[entry.window];
            }
        }
    }

    // Rounds over all entries that open every window kOpeningsPerWindow times in total.
    [[nodiscard]] int rounds() const {
        int most = 0;
        for (const auto& [window, count] : entriesOfWindow_) {
            most = std::max(most, count);
        }
        return kOpeningsPerWindow / most;
    }
    [[nodiscard]] long openingsPerRound() const { return static_cast<long>(entries_.size()); }
    [[nodiscard]] int roundsOfWarmUp() const { return kWarmUpOpenings * rounds() / kOpeningsPerWindow; }

    // Opens every entry once as the launcher does, works in the window and closes it.
    void round() {
        for (const LauncherEntry* entry : entries_) {
            openWorkClose(*entry);
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }

    // The store makes each drawing ready for the screen when it is first shown, once per run: a
    // cache that ends at one copy a picture. Bodies come at random, so the warm-up may not have
    // shown them all; this shows every one, so that growth afterwards is growth of ours.
    void showEveryStoredDrawing() {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        for (const PictureStore* store : program_.launcher().findChildren<PictureStore*>()) {
            for (const Satz satz : {Satz::FrL, Satz::ArL, Satz::GrL, Satz::FrS, Satz::ArS, Satz::GrS, Satz::G,
                                    Satz::A, Satz::S}) {
                for (int nummer = 1; nummer <= store->filed(satz); ++nummer) {
                    store->Bild(satz, nummer).paint(painter);
                }
            }
        }
    }

    [[nodiscard]] Footprint footprint() {
        // Deferred deletions and queued events of the last opening first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        recording_.events.clear();
        return {testing::heapInUse(), testing::liveBlocksFromNew(), QApplication::allWidgets().size(),
                program_.launcher().findChildren<QObject*>().size()};
    }

    [[nodiscard]] int weiterPresses() const { return weiterPresses_; }
    [[nodiscard]] int evaluations() const { return evaluations_; }
    [[nodiscard]] int messageBoxes() const { return closer_.closed; }
    [[nodiscard]] std::map<WindowId, int> openings() const { return openings_; }

private:
    void openWorkClose(const LauncherEntry& entry) {
        auto* window = program_.context().window<QDialog>(entry.window);
        ASSERT_NE(window, nullptr);
        PaintWatch watch;
        window->installEventFilter(&watch);
        QTimer::singleShot(0, window, [&] {
            // The window is closed whatever happens, or the modal loop would never return.
            if (QTest::qWaitFor([&] { return watch.painted; }, 5000)) {
                ++openings_[entry.window];
                work(*window);
            } else {
                ADD_FAILURE() << window->objectName().toStdString() << " did not paint";
            }
            if (auto* schliessen = window->findChild<QAction*>(QStringLiteral("menSchliessen"))) {
                schliessen->trigger();
            }
            if (window->isVisible()) {
                ADD_FAILURE() << window->objectName().toStdString() << " stayed open";
                window->hide();
            }
        });
        program_.launcher().openEntry(entry);
        window->removeEventFilter(&watch);
        recording_.events.clear();
    }

    void work(QDialog& window) {
        if (auto* selection = qobject_cast<selection::SelectionWindow*>(&window)) {
            solveAndGoOn(*selection);
        } else if (auto* quiz = qobject_cast<quiz::QuizWindow*>(&window)) {
            playPass(*quiz);
        } else {
            ADD_FAILURE() << "unknown exercise window " << window.objectName().toStdString();
        }
    }

    // Checks the start candidates (wrong ones bring the "Fehler" box), steps every selector to
    // its right candidate with the arrows, checks, presses "Weiter".
    void solveAndGoOn(selection::SelectionWindow& window) {
        const selection::Auswahllauf& lauf = window.lauf();
        const selection::SelectionWindowLayout& layout = window.layoutData();
        auto* ok = child<QPushButton>(window, "btnOk");
        auto* weiter = child<QPushButton>(window, "btnWeiter");
        if (!ok || !weiter) {
            return;
        }
        ok->click();
        const int body = lauf.stand().aktKoerper;
        for (std::size_t i = 0; i < layout.candidates.size(); ++i) {
            const auto ansicht = layout.candidates[i].view;
            const selection::SelektorDaten& selektor = lauf.daten().selektor(ansicht);
            auto* forward = child<QToolButton>(window, layout.arrows[i].rightName);
            for (int k = 0;
                 forward && k < selektor.kandidatMax && lauf.kandidat(ansicht) != selektor.richtigFuer(body);
                 ++k) {
                forward->click();
            }
        }
        if (!weiter->isEnabled()) {
            ok->click();
        }
        const int bodies = program_.context().state.uebungsstand.anzahlKoerper;
        EXPECT_TRUE(weiter->isEnabled()) << layout.className << ": the right answer did not open \"Weiter\"";
        weiter->click();
        EXPECT_EQ(program_.context().state.uebungsstand.anzahlKoerper, bodies + 1) << layout.className;
        ++weiterPresses_;
    }

    // Answers every task of the pass, trying the buttons in order, and goes on with "Weiter";
    // the pass ends in the evaluation.
    void playPass(quiz::QuizWindow& window) {
        const int evaluationsBefore = evaluations_;
        auto* weiter = child<QPushButton>(window, "btnWeiter");
        if (!weiter) {
            return;
        }
        const auto pressable = [](const QPushButton* b) { return b->isVisible() && b->isEnabled(); };
        for (int task = 1; task <= quiz::kAufgabenProDurchgang && evaluations_ == evaluationsBefore; ++task) {
            for (const char* name : {"btnA", "btnB", "btnC", "btnD"}) {
                auto* answer = child<QPushButton>(window, name);
                if (answer && pressable(answer) && !pressable(weiter)) {
                    answer->click();
                }
            }
            if (pressable(weiter)) {
                weiter->click();
                ++weiterPresses_;
            }
        }
        EXPECT_EQ(evaluations_, evaluationsBefore + 1) << "a quiz pass must end in the evaluation";
    }

    MessageBoxCloser closer_;
    QtDialogs realDialogs_;       // the message boxes
    RecordingPlatform recording_; // cursor, screen, capture
    Program program_;
    std::vector<const LauncherEntry*> entries_;
    std::map<WindowId, int> entriesOfWindow_;
    std::map<WindowId, int> openings_;
    int weiterPresses_ = 0;
    int evaluations_ = 0;
};

// Qt's painter blends large pictures in parallel on the global thread pool. The pool starts a
// thread when a piece of work finds every thread busy and ends it after half a minute idle, so
// how many threads there are, each with its own event dispatcher and caches on the heap, depends
// on how busy the machine is, not on the program: on a loaded machine the heap grew by 10 to
// 60 KB over a run. Every thread the pool may have is started here and kept for the whole run.
void keepEveryPoolThread() {
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    // Each piece of work holds its thread until every thread has one. Not waitForDone(): it
    // ends the threads it waited for.
    // Static: a piece of work may still be returning from acquire() when this function returns.
    static QSemaphore running;
    static QSemaphore release;
    for (int i = 0; i < threads; ++i) {
        pool.start([] {
            running.release();
            release.acquire();
        });
    }
    running.acquire(threads);
    release.release(threads);
}

// The lowest value of the first and of the last third of the rounds.
template <typename Value>
std::pair<Value, Value> lowsOfFirstAndLastThird(const std::vector<Value>& perRound) {
    const std::size_t third = perRound.size() / 3;
    return {*std::min_element(perRound.begin(), perRound.begin() + static_cast<std::ptrdiff_t>(third)),
            *std::min_element(perRound.end() - static_cast<std::ptrdiff_t>(third), perRound.end())};
}

class Soak : public ::testing::TestWithParam<ProgramId> {};

TEST_P(Soak, EveryWindowOpenedAThousandTimesWithoutGrowth) {
    // Qt's pixmap cache (the style's bevels, the dialogs' icons) drops entries on a timer and
    // files them again at the next drawing: a change that depends on the clock, not on how long
    // the program ran. The programs do not use it, so the soak runs without it (that the dialogs
    // keep to one icon per button is checked on its own).
    QPixmapCache::setCacheLimit(0);
    keepEveryPoolThread();
    SoakedProgram program(GetParam());
    const int rounds = program.rounds();
    const int warmUp = program.roundsOfWarmUp();
    for (int r = 0; r < warmUp && !HasFailure(); ++r) {
        program.round();
    }
    // Reserved before the first count: the counts' own store must not grow among them.
    std::vector<std::size_t> heapAfterRound;
    std::vector<long> blocksAfterRound;
    heapAfterRound.reserve(static_cast<std::size_t>(rounds - warmUp));
    blocksAfterRound.reserve(static_cast<std::size_t>(rounds - warmUp));
    program.showEveryStoredDrawing();
    const Footprint warm = program.footprint();
    for (int r = warmUp; r < rounds && !HasFailure(); ++r) {
        program.round();
        const Footprint now = program.footprint();
        heapAfterRound.push_back(now.heap);
        blocksAfterRound.push_back(now.blocks);
    }
    ASSERT_FALSE(HasFailure());
    const Footprint end = program.footprint();

    for (const auto& [window, count] : program.openings()) {
        const std::optional<AuswahlFenster> auswahl = window.auswahl();
        EXPECT_EQ(count, kOpeningsPerWindow)
            << "window " << (auswahl ? eintrag(*auswahl).klasse : "TfrmRisse");
    }
    EXPECT_EQ(end.widgets, warm.widgets);
    EXPECT_EQ(end.objects, warm.objects);
    // Below the program, bounded caches rise and fall as they fill and empty: by about 50 KB on
    // a real X display, by 8 KB in the quiz. One count after the warm-up and one at the end could
    // fall on a low and a high. The lows recur while a leak raises them: the lowest count of the
    // last third of the rounds may not exceed that of the first third.
    const std::size_t third = heapAfterRound.size() / 3;
    ASSERT_GT(third, 0U) << "too few rounds to compare";
    const auto [lowFirst, lowLast] = lowsOfFirstAndLastThird(heapAfterRound);
    const auto [lowest, highest] = std::minmax_element(heapAfterRound.begin(), heapAfterRound.end());
    // On a real X display the lows themselves differ by up to 2.5 KB from period to period.
    const std::size_t slack =
        QGuiApplication::platformName() == QLatin1String("xcb") ? 2 * kHeapSlack : kHeapSlack;
    EXPECT_LE(lowLast, lowFirst + slack) << "the heap's low grew by " << (lowLast - lowFirst)
                                         << " bytes between the first and the last " << third << " rounds";
    // The same for the objects the program makes, by count: the two lows lie at least a third of
    // the rounds apart, so an object leaked at every opening adds at least that many openings.
    // Half of them is the bound; the caches of fonts, glyphs and styles move the low by a few
    // blocks at most once warm.
    const auto [blocksFirst, blocksLast] = lowsOfFirstAndLastThird(blocksAfterRound);
    const long openingsApart = static_cast<long>(third) * program.openingsPerRound();
    EXPECT_LE(blocksLast - blocksFirst, openingsApart / 2)
        << "the blocks alive from operator new grew by " << (blocksLast - blocksFirst)
        << " between the first and the last " << third << " rounds (" << openingsApart << " openings apart)";
    std::cout << "heap low " << lowFirst << " B in the first third of the rounds, " << lowLast
              << " B in the last; range " << (*highest - *lowest) << " B; blocks low " << blocksFirst
              << ", then " << blocksLast << "; " << program.weiterPresses() << " presses of \"Weiter\", "
              << program.evaluations() << " evaluations, " << program.messageBoxes() << " message boxes\n";
}

INSTANTIATE_TEST_SUITE_P(Programs, Soak,
                         ::testing::Values(ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3,
                                           ProgramId::Kavento4),
                         [](const ::testing::TestParamInfo<ProgramId>& info) {
                             return "Kavento" + std::to_string(static_cast<int>(info.param));
                         });

} // namespace
} // namespace kavento
