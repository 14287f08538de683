/*
 * Checks ReadCommandLine on plain lists of words, without the program's name in front and without
 * starting the app. One test reads a full, valid line; the other runs a table of lines that end
 * the reading early, by an error or by a request for help.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// All the options share one line, so an option that took a word too many or too few would upset
// those after it.
TEST(CommandLineTest, EachOptionSetsWhatItNames) {
    const CommandLine line =
        ReadCommandLine({"--headless", "--script",   "run.kana",    "--assets",
                         "a:b",        "--data-dir", "data",        "--shots",
                         "shots",      "--scene",    "TestScene",   "--flush-journal",
                         "journal",    "--monkey",   "7",           "--minutes",
                         "2.5",        "--replay",   "replay.kana", "--exit-after-first-frame"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_TRUE(line.config.headless);
    EXPECT_EQ(line.script, "run.kana");
    // The value comes through whole, its colon included.
    EXPECT_EQ(line.config.assetDir, "a:b");
    EXPECT_EQ(line.config.dataDir, "data");
    EXPECT_EQ(line.config.shotsDir, "shots");
    EXPECT_EQ(line.config.firstScene, "TestScene");
    EXPECT_EQ(line.flushJournal, "journal");
    // One option sets two things: --monkey 7 turns the monkey on and gives it seed 7.
    EXPECT_TRUE(line.monkey);
    EXPECT_EQ(line.monkeyOptions.seed, 7u);
    EXPECT_DOUBLE_EQ(line.monkeyOptions.minutes, 2.5);
    EXPECT_EQ(line.monkeyOptions.replayPath, "replay.kana");
    EXPECT_TRUE(line.exitAfterFirstFrame);
}

TEST(CommandLineTest, WrongOptionsAreToldAndHelpEndsTheReading) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
        bool showUsage;
        CommandLine::Action action;
    };
    using Action = CommandLine::Action;
    // The first word that ends the reading decides: --help before --colour gives help and no
    // error, the reverse gives the error. The --scene after --script-help is likewise never missed
    // for its value. An empty value still counts as given, so --minutes "" is told as not a
    // number. Only the unknown option asks for the usage text.
    const Case cases[] = {
        {{"--scene"}, "--scene needs a value", false, Action::Run},
        {{"--monkey", "seven"}, "--monkey needs a number, not seven", false, Action::Run},
        {{"--minutes", "-1"}, "--minutes needs a number, not -1", false, Action::Run},
        {{"--minutes", ""}, "--minutes needs a number, not ", false, Action::Run},
        {{"--minutes", "2e7"}, "--minutes needs a number, not 2e7", false, Action::Run},
        {{"--colour"}, "unknown option --colour", true, Action::Run},
        {{"--help", "--colour"}, "", false, Action::PrintHelp},
        {{"-h"}, "", false, Action::PrintHelp},
        {{"--assets", "x", "--script-help", "--scene"}, "", false, Action::PrintScriptHelp},
        {{"--colour", "--help"}, "unknown option --colour", true, Action::Run},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Names the failing row by its words in gtest's output.
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        const CommandLine line = ReadCommandLine(c.args);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.showUsage, c.showUsage);
        EXPECT_EQ(line.action, c.action);
    }
}

}  // namespace
