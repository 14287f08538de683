#pragma once
#include <optional>
#include <string>

namespace eng {

// Maps the system's resource names ("Text/english", "Kakujun/ka", "raw/ka") to files under the
// built asset folder. A missing resource is a logged miss, never an exception.
class Resources {
  public:
    // One folder, or several joined by ':' where earlier folders override later ones.
    static void SetRoot(const std::string& assetDir);
    // The base folder (the last one given): where the built assets and fonts are.
    static const std::string& Root();

    // The first existing file for NAME with one of the extensions, tried in order
    // (each given with its dot); nullopt when none exists.
    static std::optional<std::string> Find(const std::string& name,
                                           std::initializer_list<const char*> extensions);
    // The whole file NAME + EXT as text; logs and returns nullopt when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& name, const char* extension);
    // True when NAME has one of the extensions; never logs.
    static bool Exists(const std::string& name, std::initializer_list<const char*> extensions);
};

}  // namespace eng
