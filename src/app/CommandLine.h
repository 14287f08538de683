#pragma once
// The executable's options, read through one table of options (as the script driver reads its
// commands): each with whether it takes a value and what it sets.
#include <string>
#include <vector>

#include "platform/automation/Monkey.h"
#include "platform/shell/App.h"

struct CommandLine {
    enum class Action {
        Run,             // open the app, run the script or the random user
        PrintHelp,       // -h, --help
        PrintScriptHelp  // --script-help
    };
    Action action = Action::Run;
    eng::AppConfig config;
    std::string script;
    std::string flushJournal;
    bool exitAfterFirstFrame = false;
    bool monkey = false;
    eng::MonkeyOptions monkeyOptions;
    // Set when the options cannot be run: what to tell, and whether the usage follows.
    std::string error;
    bool showUsage = false;
};

// ARGS without the program name. The first help option ends the reading, as does an error.
CommandLine ReadCommandLine(const std::vector<std::string>& args);
