#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell/App.h"

namespace eng {

class FakeAds;
class FakeGames;
class GameObject;

// Runs an automation script against the headless app: one command a line (see the README).
// Deterministic: virtual clock, seeded random, fixed 1/60 s frames, SDK fakes.
class ScriptDriver {
  public:
    // Text ids and SDK id names are the content's business; the app installs these look-ups.
    using TextLookup =
        std::function<std::optional<std::string>(const std::string& scene, const std::string& id)>;
    using IdResolver = std::function<std::string(const std::string& nameOrId)>;
    static void SetTextLookup(TextLookup lookup);
    static void SetIdResolver(IdResolver resolver);

    explicit ScriptDriver(AppConfig config);
    // Runs the file; 0 when every expectation held, 1 otherwise (the failing line is printed).
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& name);

    static constexpr float kFrame = 1.f / 60.f;

  private:
    bool Execute(const std::vector<std::string>& words, std::string& error);
    bool EnsureStarted(std::string& error);
    void Frames(int count);
    void PointerAt(GameObject* object, std::vector<std::pair<float, float>> localPoints);
    std::optional<std::string> FieldOf(GameObject* object, const std::string& field) const;

    AppConfig m_config;
    FakeAds* m_ads = nullptr;
    FakeGames* m_games = nullptr;
    std::map<std::string, std::size_t> m_soundCursor;
    int m_line = 0;
};

// Splits a script line into words; double-quoted strings are one word (\" and \\ escapes).
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace eng
