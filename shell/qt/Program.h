// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Launcher.h"
#include "ProgramContext.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace kavento {

// Creates one window of a program; the launcher is its parent and owner.
using WindowFactory = std::function<QObject*(ProgramContext& context, QWidget* launcher)>;

struct ProgramDescription {
    ProgramId id;
    QString executable; // e.g. "Kavento1"
    LauncherSpec launcher;
    std::vector<WindowId> creationOrder;         // the windows after the launcher, in order
    std::map<WindowId, WindowFactory> factories; // the windows this build provides
};

// A program with all its windows created, ready to show its launcher.
class Program {
public:
    Program(const ProgramDescription& description, SeedSource seeds, Platform platform, bool hinweise = true);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    [[nodiscard]] LauncherWindow& launcher() { return *launcher_; }
    [[nodiscard]] ProgramContext& context() { return context_; }
    void show() { launcher_->showLauncher(); }

private:
    ProgramContext context_;
    std::unique_ptr<LauncherWindow> launcher_;
};

struct CommandLineOptions {
    std::optional<std::uint32_t> seed;
    bool hinweise = true; // false with --ohne-hinweise
};

// Parsing ended the run: print the text and exit with the code.
struct CommandLineExit {
    int exitCode;
    QString text;
};

[[nodiscard]] std::variant<CommandLineOptions, CommandLineExit> parseCommandLine(const QStringList& arguments,
                                                                                 const QString& executable);

// The whole program: command line, application, German translations, windows, event loop.
int runProgram(const ProgramDescription& description, int argc, char** argv);

} // namespace kavento
