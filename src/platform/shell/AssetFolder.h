#pragma once
#include <optional>
#include <string>

namespace eng {

// Where the app's assets are when no folder is named on the command line: "assets" beside the
// executable in a build tree, or the app's folder under the data directory of the prefix it was
// installed to (INSTALLED, relative to the executable's folder, such as "../share/kana-note").
class AssetFolder {
  public:
    // The first of the two that is a folder, as a normal path; nothing when neither is.
    static std::optional<std::string> Locate(const std::string& executableDir,
                                             const std::string& installed);
    // The two places Locate looks, in its order (for the message when neither is there).
    static std::string BesideExecutable(const std::string& executableDir);
    static std::string Installed(const std::string& executableDir, const std::string& installed);
};

}  // namespace eng
