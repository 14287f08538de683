/*
 * Turns resource names into file paths by trying a list of folders in order, and reads the files
 * found. SetRoot replaces the folder list that the lookups share; until it is called, the list is
 * just "assets". Exists and ReadText both rest on Find, so they agree on which file a name means,
 * and of these only ReadText logs a miss.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {
namespace {
// all holds the folders in search order; first, despite its name, holds the last of them, the base
// folder.
struct Roots {
    std::string first = "assets";
    std::vector<std::string> all{"assets"};
};
Roots& AssetRoots() {
    static Roots roots;
    return roots;
}
// Resource names come from our own data, but a name that climbs out of the asset folder is
// refused rather than read.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    return name.find("..") == std::string::npos;
}
}  // namespace

void Resources::SetRoot(const std::string& assetDir) {
    // "A:B" layers folder A over folder B: a resource is taken from the first that has it.
    Roots roots;
    // A new Roots already lists "assets", which would otherwise be searched ahead of the given
    // folders.
    roots.all.clear();
    std::size_t from = 0;
    while (from <= assetDir.size()) {
        std::size_t colon = assetDir.find(':', from);
        std::string part =
            assetDir.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        // Empty parts are skipped: "a::b" gives a and b, with b as the base.
        if (!part.empty()) roots.all.push_back(part);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    // Input without a folder, such as "" or ":", falls back to the current directory, so back()
    // below has an element.
    if (roots.all.empty()) roots.all.push_back(".");
    roots.first = roots.all.back();
    AssetRoots() = roots;
}

const std::string& Resources::Root() {
    return AssetRoots().first;
}

std::optional<std::string> Resources::Find(const std::string& name,
                                           std::initializer_list<const char*> extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    // Folders are the outer loop, so an earlier folder's file with the last extension still beats
    // a later folder's file with the first.
    for (const std::string& root : AssetRoots().all)
        for (const char* ext : extensions) {
            std::filesystem::path path = std::filesystem::path(root) / (name + ext);
            // With an error code, a failed file check counts as not found instead of throwing.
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
    // Binary mode keeps the bytes as stored, with no line-ending translation.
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
