// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include <gtest/gtest.h>

namespace kavento {
namespace {

// Checks how parseCommandLine turns an argument list into either options to run with or an exit
// that carries a text and an exit code. The tests go through parse, which puts the program name in
// front as in argv, so the cases list only what a user would type. The result is a variant, and
// std::get throws on the wrong alternative, which also fails the test.
std::variant<CommandLineOptions, CommandLineExit> parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("Kavento1"));
    return parseCommandLine(arguments, QStringLiteral("Kavento1"));
}

TEST(CommandLine, AcceptsNoOptionsAndASeed) {
    const auto none = parse({});
    ASSERT_TRUE(std::holds_alternative<CommandLineOptions>(none));
    EXPECT_FALSE(std::get<CommandLineOptions>(none).seed.has_value());

    // Covers both spellings, separate and with "=", and both ends of the range: 4294967295 is the
    // largest 32-bit unsigned value.
    for (const auto& [arguments, seed] : std::vector<std::pair<QStringList, std::uint32_t>>{
             {{"--seed", "42"}, 42u}, {{"--seed=0"}, 0u}, {{"--seed", "4294967295"}, 4294967295u}}) {
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLineOptions>(parsed)) << arguments.join(' ').toStdString();
        // An empty optional equals no number, so a given seed of 0 stays distinct from no seed.
        EXPECT_EQ(std::get<CommandLineOptions>(parsed).seed, seed);
    }
}

// "Warum falsch?" is offered unless --ohne-hinweise turns it off; --help says so.
TEST(CommandLine, OhneHinweiseTurnsTheExplanationsOff) {
    EXPECT_TRUE(std::get<CommandLineOptions>(parse({})).hinweise);
    // The seed comes after the switch to show that the switch does not swallow the next argument.
    const auto off = parse({"--ohne-hinweise", "--seed", "3"});
    ASSERT_TRUE(std::holds_alternative<CommandLineOptions>(off));
    EXPECT_FALSE(std::get<CommandLineOptions>(off).hinweise);
    EXPECT_EQ(std::get<CommandLineOptions>(off).seed, 3u);
    EXPECT_TRUE(
        std::get<CommandLineExit>(parse({"--help"})).text.contains(QStringLiteral("--ohne-hinweise")));
    const auto value = std::get<CommandLineExit>(parse({"--ohne-hinweise=ja"}));
    EXPECT_EQ(value.exitCode, 2);
    EXPECT_TRUE(value.text.contains(QStringLiteral("Die Option --ohne-hinweise nimmt keinen Wert.")))
        << value.text.toStdString();
}

TEST(CommandLine, HelpIsGermanAndExitsCleanly) {
    const auto parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
    const auto& exit = std::get<CommandLineExit>(parsed);
    EXPECT_EQ(exit.exitCode, 0);
    EXPECT_TRUE(exit.text.contains(QStringLiteral("Aufruf: Kavento1")));
    EXPECT_TRUE(exit.text.contains(QStringLiteral("Zufallsgenerator")));
}

TEST(CommandLine, BadInputGivesAGermanMessageAndNonZeroExit) {
    struct Case {
        QStringList arguments;
        QString expected;
    };
    // 4294967296 is one past the largest seed and would wrap to 0 if it were merely truncated; -1
    // would likewise wrap to 4294967295. The expected texts are fragments of the message.
    for (const Case& c :
         {Case{{"--farbe"}, "Unbekannte Option: farbe"}, Case{{"--seed", "abc"}, "muss eine ganze Zahl"},
          Case{{"--seed", "-1"}, "muss eine ganze Zahl"},
          Case{{"--seed", "4294967296"}, "muss eine ganze Zahl"},
          Case{{"--seed", "1.5"}, "muss eine ganze Zahl"}, Case{{"--seed"}, "fehlt die Zahl"},
          Case{{"datei.txt"}, "Unerwartetes Argument: datei.txt"}}) {
        const auto parsed = parse(c.arguments);
        // A failed ASSERT ends the whole test, so the arguments are printed to identify the case.
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed)) << c.arguments.join(' ').toStdString();
        const auto& exit = std::get<CommandLineExit>(parsed);
        EXPECT_NE(exit.exitCode, 0);
        EXPECT_TRUE(exit.text.contains(c.expected)) << exit.text.toStdString();
        EXPECT_TRUE(exit.text.contains(QStringLiteral("Aufruf:"))) << exit.text.toStdString();
    }
}

} // namespace
} // namespace kavento
