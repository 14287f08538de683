#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptSession.h"
#include "platform/shell/App.h"

namespace eng {

// Runs an automation script against the headless app: one command a line, read through the
// command table (ScriptCommands.h, listed in the README).
// Deterministic: virtual clock, seeded random, fixed 1/60 s frames, SDK fakes.
class ScriptDriver {
  public:
    using TextLookup = ScriptSession::TextLookup;
    using IdResolver = ScriptSession::IdResolver;
    static void SetTextLookup(TextLookup lookup) {
        ScriptSession::SetTextLookup(std::move(lookup));
    }
    static void SetIdResolver(IdResolver resolver) {
        ScriptSession::SetIdResolver(std::move(resolver));
    }
    static void SetStoreWriteListener(ScriptSession::StoreWriteListener listener) {
        ScriptSession::SetStoreWriteListener(std::move(listener));
    }
    // The README's table of commands, in Markdown.
    static std::string HelpMarkdown() { return ScriptCommands().Markdown(); }

    explicit ScriptDriver(AppConfig config) : m_session(std::move(config)) {}
    // Runs the file; 0 when every expectation held, 1 otherwise (the failing line is printed).
    // A folder, a file past kMaxScriptBytes and a line past kMaxScriptLineBytes fail the run.
    int RunFile(const std::string& path);
    // Far beyond any script written or recorded (ours are tens of KB, their longest lines under
    // 1 KB), and small enough to hold in memory.
    static constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;
    int RunText(const std::string& text, const std::string& name);

  private:
    Failure RunLine(const std::vector<std::string>& words);

    ScriptSession m_session;
};

// Runs one split line through the command table, as a script's line.
Failure RunScriptWords(ScriptSession& session, const std::vector<std::string>& words);

// Splits a script line into words; double-quoted strings are one word (\" and \\ escapes).
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace eng
