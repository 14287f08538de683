/*
 * Builds one table of script commands on first use and serves it read-only from then on. Name
 * lookup, usage messages and the Markdown listing all draw on the same entries, so the argument
 * rules that describe a command also produce its documentation. Registration order matters to the
 * listing alone, since a lookup goes by unique name.
 */
#include "platform/automation/ScriptCommands.h"

#include <stdexcept>

namespace eng {

namespace {
std::string Join(const std::vector<std::string>& parts, const std::string& separator,
                 const std::string& around) {
    // The separator goes in only once there is text before it: parts a and b with " / " and a
    // backtick become `a` / `b`.
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : separator) + around + part + around;
    return text;
}
}  // namespace

std::string ScriptCommand::Usage() const {
    return Join(UsageForms(name, args), " / ", "");
}

std::string ScriptCommand::MarkdownUsage() const {
    return Join(UsageForms(name, args), " / ", "`");
}

void CommandTable::Add(ScriptCommand command) {
    if (Find(command.name)) throw std::logic_error("script command listed twice: " + command.name);
    m_commands.push_back(std::move(command));
}

// The pointer refers into the vector, so a later Add may invalidate it.
const ScriptCommand* CommandTable::Find(const std::string& name) const {
    for (const auto& command : m_commands)
        if (command.name == name) return &command;
    return nullptr;
}

std::string CommandTable::Markdown() const {
    std::string table = "| command | meaning |\n|---|---|\n";
    for (const auto& command : m_commands)
        table += "| " + command.MarkdownUsage() + " | " + command.help + " |\n";
    return table;
}

const CommandTable& ScriptCommands() {
    static const CommandTable table = [] {
        CommandTable all;
        AddDeviceCommands(all);
        AddStoreCommands(all);
        AddScreenCommands(all);
        AddInputCommands(all);
        AddSdkCommands(all);
        AddExpectCommands(all);
        AddOutputCommands(all);
        return all;
    }();
    return table;
}

}  // namespace eng
