#pragma once
// The process's own memory figures from /proc/self/status.
#include <fstream>
#include <string>

namespace bench {

// A KiB field of /proc/self/status ("VmRSS", resident now; "VmHWM", the peak resident); 0
// where /proc is not there.
inline long ProcStatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = field + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return 0;
}

}  // namespace bench
