#pragma once
// The table of script commands: one entry per command with its arguments, its help line and its
// handler. The driver reads every line through it, and the README's table is printed from it.
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/ScriptArgs.h"

namespace eng {

class ScriptSession;

// What a command reports: nothing when it held, else what went wrong.
using Failure = std::optional<std::string>;
inline constexpr std::nullopt_t kHeld = std::nullopt;

// What must hold before a command runs.
enum class Needs {
    Nothing,
    RunningApp,  // the app has started (a `scene` or a store command started it)
    StartsApp,   // the app is started first if it has not been
};

struct ScriptCommand {
    using Handler = Failure (*)(ScriptSession& session, const ScriptArgs& args);

    std::string name;
    std::vector<ArgRule> args;
    std::string help;  // the meaning column of the README's table
    Needs needs = Needs::Nothing;
    Handler run = nullptr;

    std::string Usage() const;          // "store.set KEY int 5 / float 1.5 / string \"x\""
    std::string MarkdownUsage() const;  // "`store.set KEY int 5` / `float 1.5` / ..."
};

class CommandTable {
  public:
    // A second command of the same name is a fault of the table and throws.
    void Add(ScriptCommand command);
    const ScriptCommand* Find(const std::string& name) const;
    const std::vector<ScriptCommand>& Commands() const { return m_commands; }
    // The README's table of commands, header included, one line a command.
    std::string Markdown() const;

  private:
    std::vector<ScriptCommand> m_commands;
};

// Every command, in the order the README lists them.
const CommandTable& ScriptCommands();

// Each area's commands, in a file of its own.
void AddDeviceCommands(CommandTable& table);
void AddStoreCommands(CommandTable& table);
void AddScreenCommands(CommandTable& table);
void AddInputCommands(CommandTable& table);
void AddSdkCommands(CommandTable& table);
void AddExpectCommands(CommandTable& table);
void AddOutputCommands(CommandTable& table);

}  // namespace eng
