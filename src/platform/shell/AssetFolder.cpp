#include "platform/shell/AssetFolder.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {
// "a/b/../c/" as "a/c", so that log lines name the folder once and plainly.
std::string Normal(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal.string();
}
}  // namespace

std::string AssetFolder::BesideExecutable(const std::string& executableDir) {
    return Normal(fs::path(executableDir) / "assets");
}

std::string AssetFolder::Installed(const std::string& executableDir, const std::string& installed) {
    return Normal(fs::path(executableDir) / installed);
}

std::optional<std::string> AssetFolder::Locate(const std::string& executableDir,
                                               const std::string& installed) {
    std::error_code ec;
    std::string beside = BesideExecutable(executableDir);
    if (fs::is_directory(beside, ec)) return beside;
    // No installed place configured must not turn the executable's own folder into the assets.
    if (installed.empty()) return std::nullopt;
    std::string inPrefix = Installed(executableDir, installed);
    if (fs::is_directory(inPrefix, ec)) return inPrefix;
    return std::nullopt;
}

}  // namespace eng
