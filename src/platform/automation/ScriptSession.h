#pragma once
// What the commands of one script share: the app's configuration, the SDK fakes the script
// steers, the frames it advances, and the look-ups the app installs.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/shell/App.h"

namespace eng {

class FakeAds;
class FakeGames;
class GameObject;

class ScriptSession {
  public:
    // Text ids and SDK id names are the content's business; the app installs these look-ups.
    using TextLookup =
        std::function<std::optional<std::string>(const std::string& scene, const std::string& id)>;
    using IdResolver = std::function<std::string(const std::string& nameOrId)>;
    // Told of every value a script writes into the store, so that what the content keeps of the
    // store in memory (the coin balance) follows, as it would after a restart.
    using StoreWriteListener = std::function<void(const std::string& key)>;
    static void SetTextLookup(TextLookup lookup);
    static void SetIdResolver(IdResolver resolver);
    static void SetStoreWriteListener(StoreWriteListener listener);
    static void StoreWritten(const std::string& key);

    static constexpr float kFrame = 1.f / 60.f;

    // Deterministic from here on: virtual clock, seeded random, SDK fakes installed.
    explicit ScriptSession(AppConfig config);
    // The app already running for its user (in a page): its clock, its random numbers and its
    // own adverts and game services stay as they are, and nothing starts or restarts it.
    struct RunningApp {};
    explicit ScriptSession(RunningApp);

    const AppConfig& Config() const { return m_config; }
    bool Live() const { return m_live; }
    // The SDK fakes; a live session has none, and a command that needs them fails with a
    // std::logic_error that says so.
    FakeAds& Ads() const;
    FakeGames& Games() const;

    bool Started() const;
    // Starts the app when it has not started yet; false when it cannot.
    bool Start();
    // Advances COUNT frames of 1/60 s, fewer when the app asks to quit.
    void Frames(long long count);

    // The object of that name in the active screen or among those kept across screens.
    GameObject* Object(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> FieldsOf(const GameObject& object) const;
    std::optional<std::string> FieldOf(const GameObject& object, const std::string& field) const;

    std::optional<std::string> CatalogueText(const std::string& scene, const std::string& id) const;
    std::string ResolveId(const std::string& nameOrId) const;
    // How many plays of CLIP the script has already looked at.
    std::size_t& SoundCursor(const std::string& clip) { return m_soundCursor[clip]; }

  private:
    AppConfig m_config;
    bool m_live = false;
    FakeAds* m_ads = nullptr;
    FakeGames* m_games = nullptr;
    std::map<std::string, std::size_t> m_soundCursor;
};

// The failure text of a command whose object is missing.
std::string NoObject(const std::string& name);

// Whether a published or stored value is the one a script expects: numbers within 0.1% (floats
// are printed with six decimals), other text exactly.
bool SameValue(const std::string& expected, const std::string& actual);

}  // namespace eng
