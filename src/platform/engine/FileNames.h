#pragma once
// Names for files set aside beside their original (a damaged file, a copy before a change).
#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

// STEM, or else STEM-2, STEM-3 ...: the first name no file has yet, so that a file set aside
// never replaces one set aside before.
inline std::string FreeFileName(const std::string& stem) {
    std::string name = stem;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

}  // namespace eng
