// SPDX-License-Identifier: GPL-3.0-or-later
// Times the opening of every exercise window of the programs: from the launcher's menu entry
// to the window's first frame on screen (set-up, native window, first paint and flush).
//
// Each program is built as it is at start-up, on the real platform, and its launcher shown;
// then every menu entry is opened exactly as the launcher opens it (mode flag, modal exec).
// When the window's first expose has been painted and the display server has taken the frame,
// the time is taken and the window closed without an answer. The first opening of an entry is
// reported apart from the median of the later ones, as the windows decode their drawings then.
// Last comes the floor: an empty dialog, opened and measured alike, shows what the machine, the
// display server and the window manager take whatever the window holds.
//
// Usage: kavento_bench_open [--runs N] [--raw] [--screenshots DIR] [Kavento1 ... Kavento4]
// --raw prints every measurement of an entry on one tab-separated line instead of the table.
// Needs a display; bench/windows runs it with the platform theme pinned and sums up several runs.
#include "Descriptions.h"
#include "German.h"
#include "KoerperAnsicht.h"
#include "QtPlatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// User plus system CPU time of this process so far, in milliseconds. The display server's own
// work (Xvfb rasterising the frame) is not in it.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Opening {
    double wallMs = 0;
    double cpuMs = 0;
};

// Watches every window of the application for the first exposure of one target window. Set on
// the application, not on the window, because a dialog's native window only exists once it is
// shown, which is part of what is timed.
class FirstFrameWatch final : public QObject {
public:
    // Arms the watch for the next opening of `dialog`; `onFrame` runs once its first frame is
    // painted, flushed and taken by the display server.
    void arm(QDialog* dialog, std::function<void()> onFrame) {
        dialog_ = dialog;
        onFrame_ = std::move(onFrame);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !dialog_ || !onFrame_) {
            return false;
        }
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || window != dialog_->windowHandle() || !window->isExposed()) {
            return false;
        }
        // The handler this filter precedes paints and flushes the expose; the timer runs after it
        // and sync() waits until the display server has processed the frame.
        QTimer::singleShot(0, [callback = std::move(onFrame_)] {
            QGuiApplication::sync();
            callback();
        });
        onFrame_ = nullptr;
        return false;
    }

private:
    QDialog* dialog_ = nullptr;
    std::function<void()> onFrame_;
};

// Lets the event loop run until nothing is left for a short while, so that the previous
// window's hiding and the launcher's repaint are done before the next opening is timed.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QGuiApplication::sync();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Runs the event loop until `done` holds or the guard runs out; false when it ran out.
bool waitFor(const std::function<bool()>& done, int guardMs) {
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > guardMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// "Frontalrisse > Schwierigkeit 1": the menu path without the accelerator marks.
QString entryCaption(const kavento::LauncherMenu& menu, const kavento::LauncherEntry& entry) {
    return QStringLiteral("%1 > %2").arg(menu.caption, entry.caption).remove(QLatin1Char('&'));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Options {
    int runs = 21;
    bool raw = false;
    QString screenshots; // empty: none
    std::vector<kavento::ProgramId> programs;
};

// Nothing when the command line is not understood.
std::optional<Options> parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption runs(QStringLiteral("runs"), QString(), QStringLiteral("N"),
                                  QStringLiteral("21"));
    const QCommandLineOption raw(QStringLiteral("raw"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"), QString(), QStringLiteral("DIR"));
    parser.addOptions({runs, raw, screenshots});
    if (!parser.parse(arguments)) {
        return std::nullopt;
    }
    Options options;
    bool ok = false;
    options.runs = parser.value(runs).toInt(&ok);
    if (!ok || options.runs < 1) {
        return std::nullopt;
    }
    options.raw = parser.isSet(raw);
    options.screenshots = parser.value(screenshots);
    const QRegularExpression programName(QStringLiteral("^Kavento([1-4])$"));
    for (const QString& name : parser.positionalArguments()) {
        const QRegularExpressionMatch match = programName.match(name);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        options.programs.push_back(static_cast<kavento::ProgramId>(match.captured(1).toInt()));
    }
    if (options.programs.empty()) {
        options.programs = {kavento::ProgramId::Kavento1, kavento::ProgramId::Kavento2,
                            kavento::ProgramId::Kavento3, kavento::ProgramId::Kavento4};
    }
    return options;
}

class Bench {
public:
    explicit Bench(Options options) : options_(std::move(options)) { qApp->installEventFilter(&watch_); }

    // Returns false when a window did not appear within the guard.
    bool run(kavento::ProgramId id) {
        const kavento::ProgramDescription& description = kavento::description(id);
        kavento::QtPlatform qtPlatform;
        kavento::Program program(description, kavento::SeedSource(1), qtPlatform.platform());
        program.show();
        kavento::LauncherWindow& launcher = program.launcher();
        // Some programs seed at the launcher's first activation: let it happen before any opening.
        if (!waitFor([&launcher] { return launcher.isActiveWindow(); }, kGuardMs)) {
            std::fprintf(stderr, "%s: the launcher was not activated; going on\n",
                         qPrintable(description.executable));
        }
        settle();

        std::vector<kavento::WindowId> opened;
        QSize largest;
        for (const kavento::LauncherMenu& menu : description.launcher.menus) {
            for (const kavento::LauncherEntry& entry : menu.entries) {
                auto* dialog = program.context().window<QDialog>(entry.window);
                if (dialog == nullptr) {
                    continue;
                }
                const bool windowsFirst =
                    std::find(opened.begin(), opened.end(), entry.window) == opened.end();
                opened.push_back(entry.window);

                QPixmap screen;
                const auto openEntry = [&launcher, &entry] { launcher.openEntry(entry); };
                const std::optional<Opening> first =
                    open(openEntry, dialog, options_.screenshots.isEmpty() ? nullptr : &screen);
                if (!first) {
                    return false;
                }
                if (!options_.screenshots.isEmpty()) {
                    saveScreenshot(screen, description.executable, entry);
                }
                const std::optional<std::vector<Opening>> later = reopen(openEntry, dialog);
                if (!later) {
                    return false;
                }
                const Row row{description.executable, entry.name, entryCaption(menu, entry),
                              dialog->objectName(), windowsFirst};
                options_.raw ? reportRaw(row, *first, *later) : report(row, *first, *later);
                largest = largest.expandedTo(dialog->size());
            }
        }
        if (!openKoerper(description.executable, launcher)) {
            return false;
        }
        if (!openFloor(description.executable, launcher, largest)) {
            return false;
        }
        launcher.close();
        settle();
        return true;
    }

    static void header(int runs) {
        std::printf(
            "opening = from the launcher's menu entry to the window's first frame taken by the display\n");
        std::printf("first = first opening of the entry (* = the window's first opening in the program);\n");
        std::printf("median/min/max of %d re-openings; CPU = user + system of this process\n\n", runs);
        std::printf("%-9s %-34s %-9s %10s %9s | %9s %7s %7s %9s\n", "program", "entry", "window", "first ms",
                    "first CPU", "median ms", "min", "max", "med. CPU");
    }

private:
    static constexpr int kGuardMs = 10000;
    // "Körper ansehen" over the launcher, for the body of the program's first catalogue with the
    // most edges (a circle counts as many): the window opens on its start view.
    bool openKoerper(const QString& program, kavento::LauncherWindow& launcher) {
        const std::string sheet = program == QStringLiteral("Kavento2") ? "quiz" : "leicht";
        const kavento::koerper::BoundarySet& set = kavento::embeddedBodies(program.toStdString(), sheet);
        const auto most =
            std::max_element(set.bodies.begin(), set.bodies.end(), [](const auto& a, const auto& b) {
                return a.edges.size() + 64 * a.circles.size() < b.edges.size() + 64 * b.circles.size();
            });
        kavento::KoerperDialog koerper(set, most->body, &launcher);
        const auto exec = [&koerper] { koerper.exec(); };
        const std::optional<Opening> first = open(exec, &koerper);
        const std::optional<std::vector<Opening>> later = first ? reopen(exec, &koerper) : std::nullopt;
        if (!later) {
            return false;
        }
        const Row row{program, QStringLiteral("koerper"),
                      QStringLiteral("Körper ansehen, Körper %1").arg(most->body), koerper.objectName(),
                      true};
        options_.raw ? reportRaw(row, *first, *later) : report(row, *first, *later);
        return true;
    }

    // The floor of this machine and window manager: an empty dialog of the program's largest
    // exercise window's size, a child of the launcher, opened modally and measured alike. What an
    // exercise window takes beyond it is the program's own.
    bool openFloor(const QString& program, kavento::LauncherWindow& launcher, const QSize& size) {
        QDialog floor(&launcher);
        floor.setObjectName(QStringLiteral("QDialog"));
        floor.resize(size);
        new QLabel(QStringLiteral("Grundriss"), &floor);
        const auto exec = [&floor] { floor.exec(); };
        const std::optional<Opening> first = open(exec, &floor);
        const std::optional<std::vector<Opening>> later = first ? reopen(exec, &floor) : std::nullopt;
        if (!later) {
            return false;
        }
        const Row row{program, QStringLiteral("floor"),
                      QStringLiteral("(empty dialog %1 x %2)").arg(size.width()).arg(size.height()),
                      floor.objectName(), true};
        options_.raw ? reportRaw(row, *first, *later) : report(row, *first, *later);
        return true;
    }

    std::optional<std::vector<Opening>> reopen(const std::function<void()>& show, QDialog* dialog) {
        std::vector<Opening> later;
        for (int r = 0; r < options_.runs; ++r) {
            const std::optional<Opening> again = open(show, dialog);
            if (!again) {
                return std::nullopt;
            }
            later.push_back(*again);
        }
        return later;
    }

    // Opens the window through `show` (which returns when it is closed) and closes it at its
    // first frame; with `screen`, grabs the screen there.
    std::optional<Opening> open(const std::function<void()>& show, QDialog* dialog,
                                QPixmap* screen = nullptr) {
        settle();
        bool framed = false;
        Opening opening;
        const double cpuStart = cpuMilliseconds();
        const Clock::time_point start = Clock::now();
        watch_.arm(dialog, [&] {
            opening.wallMs = milliseconds(Clock::now() - start);
            opening.cpuMs = cpuMilliseconds() - cpuStart;
            framed = true;
            if (screen != nullptr) {
                // Outside the timed span: the screen as the display server holds it at the frame.
                *screen = QGuiApplication::primaryScreen()->grabWindow(0);
            }
            dialog->close();
        });
        // A window that never appears would leave the modal loop running: the guard closes it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, dialog, [dialog] { dialog->close(); });
        guard.start(kGuardMs);
        show();
        guard.stop();
        if (!framed) {
            std::fprintf(stderr, "%s showed no frame within %d ms\n", qPrintable(dialog->objectName()),
                         kGuardMs);
            return std::nullopt;
        }
        return opening;
    }

    void saveScreenshot(const QPixmap& screen, const QString& program, const kavento::LauncherEntry& entry) {
        QDir().mkpath(options_.screenshots);
        const QString path =
            QDir(options_.screenshots).filePath(QStringLiteral("%1-%2.png").arg(program, entry.name));
        if (!screen.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    }

    struct Row {
        QString program;
        QString entry;
        QString caption;
        QString window;
        bool windowsFirst = false;
    };

    static void report(const Row& row, const Opening& first, const std::vector<Opening>& later) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const Opening& o : later) {
            wall.push_back(o.wallMs);
            cpu.push_back(o.cpuMs);
        }
        const auto [least, most] = std::minmax_element(wall.begin(), wall.end());
        std::printf("%-9s %-34s %-9s %9.1f%s %9.1f | %9.1f %7.1f %7.1f %9.1f\n", qPrintable(row.program),
                    row.caption.toUtf8().constData(), qPrintable(row.window), first.wallMs,
                    row.windowsFirst ? "*" : " ", first.cpuMs, median(wall), *least, *most, median(cpu));
        std::fflush(stdout);
    }

    // program, entry, caption, window, first of the window (0/1), first wall and CPU ms, then the
    // re-openings' wall and CPU ms, each list comma-separated.
    static void reportRaw(const Row& row, const Opening& first, const std::vector<Opening>& later) {
        std::string wall;
        std::string cpu;
        for (const Opening& o : later) {
            wall += (wall.empty() ? "" : ",") + std::to_string(o.wallMs);
            cpu += (cpu.empty() ? "" : ",") + std::to_string(o.cpuMs);
        }
        std::printf("%s\t%s\t%s\t%s\t%d\t%f\t%f\t%s\t%s\n", qPrintable(row.program), qPrintable(row.entry),
                    row.caption.toUtf8().constData(), qPrintable(row.window), row.windowsFirst ? 1 : 0,
                    first.wallMs, first.cpuMs, wall.c_str(), cpu.c_str());
        std::fflush(stdout);
    }

    Options options_;
    FirstFrameWatch watch_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("kavento_bench_open needs a display: scripts/with-display bench/windows\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    kavento::installGermanTranslations(app);
    const std::optional<Options> options = parse(QCoreApplication::arguments());
    if (!options) {
        std::fputs(
            "usage: kavento_bench_open [--runs N] [--raw] [--screenshots DIR] [Kavento1 ... Kavento4]\n",
            stderr);
        return 2;
    }
    if (!options->raw) {
        Bench::header(options->runs);
    }
    Bench bench(*options);
    for (const kavento::ProgramId id : options->programs) {
        if (!bench.run(id)) {
            return 1;
        }
    }
    double load[3] = {0, 0, 0};
    if (!options->raw && getloadavg(load, 3) == 3) {
        std::printf("\nload average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    }
    return 0;
}
