// Script lines as the driver reads them: split into words, the command looked up, its words
// read by the command's argument rules, and the usage written for an error.
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream lines{std::string(fuzz::AsText(data, size))};
    std::string line;
    while (std::getline(lines, line)) {
        const auto words = eng::SplitScriptLine(line);
        if (words.empty()) continue;
        const eng::ScriptCommand* command = eng::ScriptCommands().Find(words[0]);
        if (!command) continue;
        eng::ScriptArgs args;
        std::string error;
        if (!eng::ReadArgs(command->args, {words.begin() + 1, words.end()}, args, error)) {
            if (error.empty())
                fuzz::Fail("a refused line gives no reason");  // a refused line always says why
            command->Usage();
        }
    }
    return 0;
}
