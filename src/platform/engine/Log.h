#pragma once
#include <string>
#include <vector>

namespace eng {

// The debug log: every miss (a resource, an object, a text id) is written here and skipped.
class Log {
  public:
    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);

    // Tests read back what was logged; the buffer keeps the most recent lines.
    static const std::vector<std::string>& Recent();
    static void ClearRecent();
    static void SetQuiet(bool quiet);
};

}  // namespace eng
