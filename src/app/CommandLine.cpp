/*
 * Reads the program's arguments into a CommandLine by looking each up in a table that pairs an
 * option's name with a function to apply. The helpers above the table build these functions from a
 * member pointer, a setter or an action. The reading loop fetches the value where one is needed,
 * calls the function and stops at the first non-empty error text. Options applied before an error
 * stay set in the result, so a caller has to look at the error before acting on the rest.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <functional>

namespace {

// Sets what an option means; the value is "" for an option without one. An error text stops
// the reading.
using Apply = std::function<std::string(CommandLine&, const std::string& value)>;

struct Option {
    const char* name;
    bool takesValue;
    Apply apply;
};

// Captures a pointer to member, not a reference to a field, because the table is built once while
// each reading fills a CommandLine of its own.
Apply Into(std::string CommandLine::*field) {
    return [field](CommandLine& line, const std::string& value) {
        line.*field = value;
        return std::string();
    };
}

Apply IntoConfig(std::string eng::AppConfig::*field) {
    return [field](CommandLine& line, const std::string& value) {
        line.config.*field = value;
        return std::string();
    };
}

// A number 0 to a million, or the error for NAME.
bool ReadNumber(const std::string& text, double& number) {
    // strtod leaves END at the first character it could not use, so "12x" is refused for its tail.
    // Empty text needs its own test, as END is then at the terminator too. NaN and infinity fail
    // the range comparisons.
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    return !text.empty() && !*end && number >= 0 && number <= 1e6;
}

// NAME is kept as a bare pointer and must live as long as the table; the string literals passed
// below do.
Apply Number(const char* name, std::function<void(CommandLine&, double)> set) {
    return [name, set](CommandLine& line, const std::string& value) {
        double number = 0;
        if (!ReadNumber(value, number)) return std::string(name) + " needs a number, not " + value;
        set(line, number);
        return std::string();
    };
}

Apply Switch(bool CommandLine::*flag) {
    return [flag](CommandLine& line, const std::string&) {
        line.*flag = true;
        return std::string();
    };
}

Apply Ask(CommandLine::Action action) {
    return [action](CommandLine& line, const std::string&) {
        line.action = action;
        return std::string();
    };
}

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--headless", false,
         [](CommandLine& line, const std::string&) {
             line.config.headless = true;
             return std::string();
         }},
        {"--script", true, Into(&CommandLine::script)},
        {"--assets", true, IntoConfig(&eng::AppConfig::assetDir)},
        {"--data-dir", true, IntoConfig(&eng::AppConfig::dataDir)},
        {"--shots", true, IntoConfig(&eng::AppConfig::shotsDir)},
        {"--scene", true, IntoConfig(&eng::AppConfig::firstScene)},
        {"--flush-journal", true, Into(&CommandLine::flushJournal)},
        {"--monkey", true,
         Number("--monkey",
                [](CommandLine& line, double seed) {
                    // The cast drops a fraction, so 7.9 gives seed 7. ReadNumber has already
                    // limited the value to 0 to 1e6, which keeps the conversion in range.
                    line.monkeyOptions.seed = static_cast<unsigned>(seed);
                    line.monkey = true;
                })},
        {"--minutes", true,
         Number("--minutes",
                [](CommandLine& line, double minutes) { line.monkeyOptions.minutes = minutes; })},
        {"--replay", true,
         [](CommandLine& line, const std::string& value) {
             line.monkeyOptions.replayPath = value;
             return std::string();
         }},
        {"--exit-after-first-frame", false, Switch(&CommandLine::exitAfterFirstFrame)},
        {"--script-help", false, Ask(CommandLine::Action::PrintScriptHelp)},
        {"--help", false, Ask(CommandLine::Action::PrintHelp)},
        {"-h", false, Ask(CommandLine::Action::PrintHelp)},
    };
    return options;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // The action is tested before each argument, so whatever follows a help option is not even
    // looked up: "--help --bogus" prints the help without an error.
    for (size_t i = 0; i < args.size() && line.action == CommandLine::Action::Run; ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        for (const Option& candidate : Options())
            if (arg == candidate.name) option = &candidate;
        if (!option) {
            line.error = "unknown option " + arg;
            line.showUsage = true;
            return line;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                line.error = arg + " needs a value";
                return line;
            }
            // The next argument is taken as the value whatever it looks like: "--script
            // --headless" names a script called "--headless". The increment keeps it from being
            // read again as an option.
            value = args[++i];
        }
        line.error = option->apply(line, value);
        if (!line.error.empty()) return line;
    }
    return line;
}
