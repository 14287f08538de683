/*
 * Sets up a deterministic headless run, or attaches to an app that is already running, and lets
 * script commands steer and read it. Constructing from a configuration changes the clock, random
 * seed and SDKs at once, but the app itself starts later, in Start, with the configuration kept
 * until then. Frames moves clock and app together, and the field readers have an object's
 * components publish their current values. The installed look-ups are process-wide, so sessions
 * share them.
 */
#include "platform/automation/ScriptSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/automation/SdkFakes.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"

namespace eng {

namespace {
// A function-local static is built on first use, so a setter may run during static initialization.
// The slot stays an empty function until then, which is why callers test it before calling.
ScriptSession::TextLookup& TextLookupSlot() {
    static ScriptSession::TextLookup lookup;
    return lookup;
}
ScriptSession::IdResolver& IdResolverSlot() {
    static ScriptSession::IdResolver resolver;
    return resolver;
}
ScriptSession::StoreWriteListener& StoreWriteListenerSlot() {
    static ScriptSession::StoreWriteListener listener;
    return listener;
}

class CollectFields : public FieldWriter {
  public:
    explicit CollectFields(std::vector<std::pair<std::string, std::string>>& out) : m_out(out) {}
    // This override hides the base class's other Field overloads, so the using-declaration below
    // is needed to keep them callable on this type.
    void Field(const std::string& name, const std::string& value) override {
        m_out.emplace_back(name, value);
    }
    using FieldWriter::Field;

  private:
    std::vector<std::pair<std::string, std::string>>& m_out;
};
}  // namespace

void ScriptSession::SetTextLookup(TextLookup lookup) {
    TextLookupSlot() = std::move(lookup);
}
void ScriptSession::SetIdResolver(IdResolver resolver) {
    IdResolverSlot() = std::move(resolver);
}
void ScriptSession::SetStoreWriteListener(StoreWriteListener listener) {
    StoreWriteListenerSlot() = std::move(listener);
}
void ScriptSession::StoreWritten(const std::string& key) {
    if (StoreWriteListenerSlot()) StoreWriteListenerSlot()(key);
}

ScriptSession::ScriptSession(AppConfig config) : m_config(std::move(config)) {
    m_config.headless = true;
    m_config.drawEveryFrame = false;
    Device::SetHeadless(true);
    Clock::SetVirtual(DateTime::FromLocal(2026, 1, 5, 10, 0, 0));
    Clock::SetUtcOffsetMinutes(540);
    Random::Seed(1);
    Device::SetSystemLanguage("en");
    auto ads = std::make_unique<FakeAds>();
    auto games = std::make_unique<FakeGames>();
    // The raw pointers must be taken before the moves below, which leave both unique_ptrs null.
    // Sdk::Install receives ownership; the session only borrows the fakes.
    m_ads = ads.get();
    m_games = games.get();
    Sdk::Install(std::move(ads), std::move(games));
}

ScriptSession::ScriptSession(RunningApp) : m_config(App::Get().config()), m_live(true) {}

namespace {
[[noreturn]] void NoFakes() {
    throw std::logic_error(
        "the running app has its own adverts and game services, not a script's fakes");
}
}  // namespace

FakeAds& ScriptSession::Ads() const {
    if (!m_ads) NoFakes();
    return *m_ads;
}

FakeGames& ScriptSession::Games() const {
    if (!m_games) NoFakes();
    return *m_games;
}

bool ScriptSession::Started() const {
    return App::Get().Initialized();
}

bool ScriptSession::Start() {
    // A live session whose app is not initialized gets false here and never reaches Init.
    return Started() || (!m_live && App::Get().Init(m_config));
}

void ScriptSession::Frames(long long count) {
    // Quit is tested before each frame, so a request made during one frame stops the next. A zero
    // or negative count runs nothing.
    for (long long i = 0; i < count && !Device::QuitRequested(); ++i) {
        // The clock moves first, so the frame already sees its own new time.
        Clock::Advance(kFrame);
        App::Get().Frame(kFrame);
    }
}

GameObject* ScriptSession::Object(const std::string& name) const {
    return World::Get().Find(name);
}

std::vector<std::pair<std::string, std::string>> ScriptSession::FieldsOf(
    const GameObject& object) const {
    std::vector<std::pair<std::string, std::string>> fields;
    CollectFields writer(fields);
    for (auto& c : object.Components()) c->Publish(writer);
    return fields;
}

std::optional<std::string> ScriptSession::FieldOf(const GameObject& object,
                                                  const std::string& field) const {
    // "Text.color" reads the field of that component alone, where several publish one name.
    const auto dot = field.find('.');
    // Only the first dot splits the name. When no component of that class publishes the field, the
    // search goes on below with the whole dotted text as a field name; there the first component
    // publishing it wins.
    if (dot != std::string::npos) {
        const std::string className = field.substr(0, dot), own = field.substr(dot + 1);
        for (auto& c : object.Components()) {
            if (className != c->ClassName()) continue;
            std::vector<std::pair<std::string, std::string>> fields;
            CollectFields writer(fields);
            c->Publish(writer);
            for (auto& [name, value] : fields)
                if (name == own) return value;
        }
    }
    for (auto& [name, value] : FieldsOf(object))
        if (name == field) return value;
    return std::nullopt;
}

std::optional<std::string> ScriptSession::CatalogueText(const std::string& scene,
                                                        const std::string& id) const {
    return TextLookupSlot() ? TextLookupSlot()(scene, id) : std::nullopt;
}

std::string ScriptSession::ResolveId(const std::string& nameOrId) const {
    return IdResolverSlot() ? IdResolverSlot()(nameOrId) : nameOrId;
}

std::string NoObject(const std::string& name) {
    return "no object named " + name;
}

bool SameValue(const std::string& expected, const std::string& actual) {
    if (expected == actual) return true;
    auto number = [](const std::string& text) -> std::optional<float> {
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        // Without the empty test "" would read as 0, since strtof stops at once on the terminator.
        // Text with trailing characters, such as "12px", is no number.
        if (text.empty() || *end != 0) return std::nullopt;
        return value;
    };
    auto a = number(expected), b = number(actual);
    // The tolerance scales with the expected value but never drops below 0.001: 200 accepts 200.1
    // (limit 0.2), while 0.5 refuses 0.502.
    return a && b && std::fabs(*a - *b) <= 1e-3f * std::max(1.f, std::fabs(*a));
}

}  // namespace eng
