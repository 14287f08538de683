/*
 * Turns script text into calls on the command table. A file is read into memory under a size cap,
 * then cut into lines and each line into words; the first word picks the command and the rest are
 * checked against its argument rules before its handler runs. All lines share the driver's one
 * session, so state carries from line to line. The first failing line ends the run with result 1,
 * and an initialized app is shut down after the loop either way.
 */
#include "platform/automation/ScriptDriver.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/os/Device.h"

namespace eng {

std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A comment starts only where a word could: `a #b` gives one word, while `a#b` stays
        // whole.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    char next = line[i + 1];
                    // Only \n is translated; any other escaped character stands for itself, which
                    // covers \" and \\.
                    word += next == 'n' ? '\n' : next;
                    i += 2;
                } else {
                    word += line[i++];
                }
            }
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        // Reached for an empty quoted string too, so "" counts as an argument.
        words.push_back(word);
    }
    return words;
}

int ScriptDriver::RunFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "cannot run script %s: it is a folder, not a script file\n",
                     path.c_str());
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read script %s\n", path.c_str());
        return 1;
    }
    // Read in blocks up to the limit: the size a file claims says nothing for a device or pipe.
    std::string text;
    std::array<char, 1 << 16> block{};
    // The last, short read fails the stream but still has a gcount above 0, so the file's tail is
    // kept; the next read gets 0 and ends the loop. Text may pass the limit by up to one block,
    // which is how the check below notices.
    while (text.size() <= kMaxScriptBytes &&
           (in.read(block.data(), block.size()) || in.gcount() > 0))
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        std::fprintf(stderr, "cannot run script %s: it is larger than %zu MB\n", path.c_str(),
                     kMaxScriptBytes >> 20);
        return 1;
    }
    return RunText(text, path);
}

int ScriptDriver::RunText(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int result = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > kMaxScriptLineBytes) {
            std::fprintf(stderr, "%s:%d: a line of %zu bytes, more than the %zu a line may hold\n",
                         name.c_str(), number, line.size(), kMaxScriptLineBytes);
            result = 1;
            break;
        }
        auto words = SplitScriptLine(line);
        if (words.empty()) continue;
        // Once the app has quit, only a `restart` has something to run on; a script that never
        // restarts it ends there.
        if (Device::QuitRequested() && words[0] != "restart") continue;
        Failure failure;
        try {
            failure = RunLine(words);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary failure, so the line is reported and the shutdown
            // below still happens.
            failure = words[0] + " failed: " + e.what();
        }
        if (failure) {
            std::fprintf(stderr, "%s:%d: %s\n  %s\n", name.c_str(), number, line.c_str(),
                         failure->c_str());
            result = 1;
            break;
        }
    }
    if (App::Get().Initialized()) App::Get().Shutdown();
    if (result == 0) std::printf("%s: all expectations held\n", name.c_str());
    return result;
}

Failure ScriptDriver::RunLine(const std::vector<std::string>& words) {
    return RunScriptWords(m_session, words);
}

Failure RunScriptWords(ScriptSession& session, const std::vector<std::string>& words) {
    const ScriptCommand* command = ScriptCommands().Find(words[0]);
    if (!command) return "unknown command " + words[0];
    ScriptArgs args;
    std::string error;
    // Arguments are read before the app's state is looked at, so a malformed `scene` line fails
    // without starting the app. Callers must pass at least one word.
    if (!ReadArgs(command->args, {words.begin() + 1, words.end()}, args, error))
        return command->name + ": " + error + "; usage: " + command->Usage();
    switch (command->needs) {
        case Needs::Nothing:
            break;
        case Needs::RunningApp:
            if (!session.Started()) return "the app has not started: use `scene NAME` first";
            break;
        case Needs::StartsApp:
            if (!session.Start()) return "the app could not start";
            break;
    }
    return command->run(session, args);
}

}  // namespace eng
