/*
 * Maps a resource name plus a list of candidate extensions to a file under one process-wide asset
 * folder, and reads such a file whole. The existence check and the text read both go through Find,
 * so the name check and the order of extensions apply to them alike.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace eng {
namespace {
std::string& RootDir() {
    static std::string root = "assets";
    return root;
}
// Resource names come from our own data, but a name that climbs out of the asset folder is
// refused rather than read.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // Refuses two dots anywhere, so a plain name such as "a..b" is turned down too.
    return name.find("..") == std::string::npos;
}
}  // namespace

void Resources::SetRoot(const std::string& assetDir) {
    RootDir() = assetDir;
}
const std::string& Resources::Root() {
    return RootDir();
}

std::optional<std::string> Resources::Find(const std::string& name,
                                           std::initializer_list<const char*> extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    // The first extension that has a file wins, so the caller's order is the order of preference.
    for (const char* ext : extensions) {
        std::filesystem::path path = std::filesystem::path(RootDir()) / (name + ext);
        // With an error code passed, a failing lookup counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& name, std::initializer_list<const char*> extensions) {
    return Find(name, extensions).has_value();
}

std::optional<std::string> Resources::ReadText(const std::string& name, const char* extension) {
    auto path = Find(name, {extension});
    if (!path) {
        Log::Warn("missing resource: " + name + extension);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warn("unreadable resource: " + *path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace eng
