// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "FirstFrame.h"
#include "German.h"
#include "Preparation.h"
#include "QtPlatform.h"
#include "WindowRules.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace kavento {

// Turns a program's description and command line into a running program. runProgram first checks
// for a display, then creates the QApplication, has parseCommandLine yield either options or a
// text with an exit code, and builds the Program from the options. The constructor creates the
// launcher and then the other windows in the description's order, passing context_ to each, and
// only afterwards enables the launcher's entries and hands the windows over for preparation.
// Argument errors end with code 2, a missing display with 1 and help with 0.
Program::Program(const ProgramDescription& description, SeedSource seeds, Platform platform, bool hinweise)
    : context_(description.id, seeds, platform) {
    // Set before the launcher and the windows exist, so that their creation code already finds the
    // final value.
    context_.hinweise = hinweise;
    launcher_ = std::make_unique<LauncherWindow>(description.launcher, context_);
    // Each window's creation handler runs before the next window is created.
    if (description.launcher.seedPoint == SeedPoint::AtCreation) {
        launcher_->onCreated();
    }
    for (const WindowId id : description.creationOrder) {
        const auto factory = description.factories.find(id);
        // The order may name a window for which the description has no factory; it is passed over.
        if (factory == description.factories.end()) {
            continue;
        }
        QObject* window = factory->second(context_, launcher_.get());
        // Recorded at once, so factories that run later can find this window in the shared
        // context.
        context_.windows.emplace_back(id, window);
    }
    launcher_->enableAvailableEntries();
    std::vector<QPointer<QWidget>> windows;
    for (const auto& [id, window] : context_.windows) {
        // A plain QObject such as the picture store cannot be painted and is left out.
        if (auto* widget = qobject_cast<QWidget*>(window.data())) {
            windows.emplace_back(widget);
        }
    }
    prepareWindowsAfterFirstPaint(*launcher_, std::move(windows));
}

Program::~Program() = default;

std::variant<CommandLineOptions, CommandLineExit> parseCommandLine(const QStringList& arguments,
                                                                   const QString& executable) {
    QCommandLineParser parser;
    // Makes -seed mean --seed; by default Qt would read it as the short options s, e, e and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
    const QCommandLineOption ohneHinweise(QStringLiteral("ohne-hinweise"), QString());
    parser.addOption(help);
    parser.addOption(seed);
    parser.addOption(ohneHinweise);

    const QString usage =
        QStringLiteral(
            "Aufruf: %1 [--seed N] [--ohne-hinweise]\n"
            "\n"
            "Optionen:\n"
            "  -h, --help    Zeigt diese Hilfe an.\n"
            "  --seed N      Startet den Zufallsgenerator mit der ganzen Zahl N (0 bis 4294967295)\n"
            "                statt mit der Uhrzeit. Mit demselben N erhalten alle Schülerinnen\n"
            "                und Schüler dieselbe Folge von Aufgaben.\n"
            "  --ohne-hinweise\n"
            "                Bietet nach einer falschen Antwort kein „Warum falsch?“ an,\n"
            "                etwa für eine Prüfung.\n"
            "\n"
            "Dazu kommen die üblichen Optionen jedes Qt-Programms, etwa -platform NAME,\n"
            "-style NAME und -reverse.\n")
            .arg(executable);

    // parse() only reports failure, whereas process() would print a message of its own and exit.
    if (!parser.parse(arguments)) {
        QString problem;
        // An option that takes no value, given one ("--help=ja"): Qt says only that parsing failed.
        QString flagWithValue;
        for (const QString& a : arguments) {
            for (const QString& flag :
                 {QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("ohne-hinweise")}) {
                if (a.startsWith(QStringLiteral("--") + flag + QLatin1Char('=')) ||
                    a.startsWith(QLatin1Char('-') + flag + QLatin1Char('='))) {
                    flagWithValue = flag;
                }
            }
        }
        // Unknown options are named first, then a flag given a value; what remains is --seed as
        // the last word with nothing after it.
        if (!parser.unknownOptionNames().isEmpty()) {
            problem = QStringLiteral("Unbekannte Option: %1").arg(parser.unknownOptionNames().constFirst());
        } else if (!flagWithValue.isEmpty()) {
            problem = QStringLiteral("Die Option --%1 nimmt keinen Wert.").arg(flagWithValue);
        } else {
            problem = QStringLiteral("Bei der Option --seed fehlt die Zahl.");
        }
        // The three-argument arg() substitutes in a single pass, so a %1 or %3 typed by the user
        // is not taken for a placeholder.
        return CommandLineExit{2, QStringLiteral("%1: %2\n\n%3").arg(executable, problem, usage)};
    }
    // Tested after parsing but before the other checks: --help wins over a stray argument or a bad
    // seed, yet not over an unknown option.
    if (parser.isSet(help)) {
        return CommandLineExit{0, usage};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return CommandLineExit{2, QStringLiteral("%1: Unerwartetes Argument: %2\n\n%3")
                                      .arg(executable, parser.positionalArguments().constFirst(), usage)};
    }
    CommandLineOptions options;
    if (parser.isSet(seed)) {
        const std::optional<std::uint32_t> value = parseSeed(parser.value(seed).toStdString());
        if (!value) {
            return CommandLineExit{2, QStringLiteral("%1: Der Wert von --seed muss eine ganze Zahl von 0 bis "
                                                     "4294967295 sein, nicht „%2“.\n\n%3")
                                          .arg(executable, parser.value(seed), usage)};
        }
        options.seed = *value;
    }
    options.hinweise = !parser.isSet(ohneHinweise);
    return options;
}

namespace {

// Must do without the application object, because QApplication aborts the process when it cannot
// open a display. On Linux and FreeBSD an empty variable counts as unset, and one of the three
// filled in is enough; on other systems the answer is simply true.
bool displayAvailable(int argc, char** argv) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform") {
            return true; // the platform is chosen on the command line
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    return true;
}

// fputs writes the text literally, so a percent sign taken from the command line is not read as a
// format.
void print(const CommandLineExit& exit) {
    std::fputs(exit.text.toLocal8Bit().constData(), exit.exitCode == 0 ? stdout : stderr);
}

} // namespace

int runProgram(const ProgramDescription& description, int argc, char** argv) {
    if (!displayAvailable(argc, argv)) {
        // Without a screen Qt cannot start, so its own options cannot be told from unknown
        // ones; only the help is given.
        QStringList arguments;
        for (int i = 0; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        const auto parsed = parseCommandLine(arguments, description.executable);
        // An unknown option or a bad seed falls through to the display message and code 1, since
        // only help yields code 0.
        if (const auto* exit = std::get_if<CommandLineExit>(&parsed); exit && exit->exitCode == 0) {
            print(*exit);
            return 0;
        }
        std::fprintf(stderr,
                     "%s: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt). "
                     "Das Programm braucht einen Bildschirm.\n",
                     qPrintable(description.executable));
        return 1;
    }

    // Both calls precede the QApplication, whose constructor loads the platform plugin.
    preferPlatformThatPlacesWindows();
    useGermanLocale();
    // Takes Qt's own options (-platform, -style, -reverse, …) out of the command line first.
    QApplication app(argc, argv);
    const auto parsed = parseCommandLine(QCoreApplication::arguments(), description.executable);
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        print(*exit);
        return exit->exitCode;
    }
    const auto& options = std::get<CommandLineOptions>(parsed);
    QApplication::setApplicationName(description.executable);
    QApplication::setApplicationVersion(QStringLiteral(KAVENTO_VERSION));
    // Lets the desktop match the window to its installed .desktop file and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVENTO_ID_PREFIX ".") + description.executable);
    installGermanTranslations(app);

    // Declared before program and therefore destroyed after it: the Platform handed over is a
    // bundle of references, which must stay valid as long as the windows use them.
    QtPlatform qtPlatform;
    Program program(description, SeedSource(options.seed), qtPlatform.platform(), options.hinweise);
    program.show();
    QuitAfterFirstFrame::installIfAsked(&program.launcher());
    return QApplication::exec();
}

} // namespace kavento
