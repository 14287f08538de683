#include "platform/automation/ScriptDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/automation/SdkFakes.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/os/Device.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace eng {

namespace {
ScriptDriver::TextLookup& TextLookupSlot() {
    static ScriptDriver::TextLookup lookup;
    return lookup;
}
ScriptDriver::IdResolver& IdResolverSlot() {
    static ScriptDriver::IdResolver resolver;
    return resolver;
}
std::string Resolve(const std::string& nameOrId) {
    return IdResolverSlot() ? IdResolverSlot()(nameOrId) : nameOrId;
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == 0 && !text.empty();
}

bool SameValue(const std::string& expected, const std::string& actual) {
    if (expected == actual) return true;
    float a = 0, b = 0;
    if (ParseFloat(expected, a) && ParseFloat(actual, b))
        return std::fabs(a - b) <= 1e-3f * std::max(1.f, std::fabs(a));
    return false;
}

class CollectFields : public FieldWriter {
  public:
    explicit CollectFields(std::vector<std::pair<std::string, std::string>>& out) : m_out(out) {}
    void Field(const std::string& name, const std::string& value) override {
        m_out.emplace_back(name, value);
    }
    using FieldWriter::Field;

  private:
    std::vector<std::pair<std::string, std::string>>& m_out;
};

// A point inside the object's touch shape, in its local units: the shape's centre when that is
// inside, else the first inside point found on a coarse grid of its rect.
Vec2 TouchCenter(GameObject* object) {
    for (auto& c : object->Components()) {
        if (!c->IsTouchShape()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c.get())) return box->offset;
        if (auto* circle = dynamic_cast<CircleCollider*>(c.get())) return circle->offset;
        if (auto* polygon = dynamic_cast<PolygonCollider*>(c.get());
            polygon && !polygon->paths.empty()) {
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (auto& p : polygon->paths[0]) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            Vec2 mid{(minX + maxX) / 2, (minY + maxY) / 2};
            if (polygon->ContainsLocal(mid)) return mid;
            for (int i = 1; i < 20; ++i)
                for (int j = 1; j < 20; ++j) {
                    Vec2 p{minX + (maxX - minX) * i / 20, minY + (maxY - minY) * j / 20};
                    if (polygon->ContainsLocal(p)) return p;
                }
        }
        return {0, 0};
    }
    return {0, 0};
}
}  // namespace

void ScriptDriver::SetTextLookup(TextLookup lookup) {
    TextLookupSlot() = std::move(lookup);
}
void ScriptDriver::SetIdResolver(IdResolver resolver) {
    IdResolverSlot() = std::move(resolver);
}

std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    char next = line[i + 1];
                    word += next == 'n' ? '\n' : next;
                    i += 2;
                } else {
                    word += line[i++];
                }
            }
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

ScriptDriver::ScriptDriver(AppConfig config) : m_config(std::move(config)) {
    m_config.headless = true;
    m_config.drawEveryFrame = false;
    Device::SetHeadless(true);
    Clock::SetVirtual(DateTime::FromLocal(2026, 1, 5, 10, 0, 0));
    Clock::SetUtcOffsetMinutes(540);
    Random::Seed(1);
    Device::SetSystemLanguage("en");
    auto ads = std::make_unique<FakeAds>();
    auto games = std::make_unique<FakeGames>();
    m_ads = ads.get();
    m_games = games.get();
    Sdk::Install(std::move(ads), std::move(games));
}

int ScriptDriver::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read script %s\n", path.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunText(text.str(), path);
}

int ScriptDriver::RunText(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    m_line = 0;
    int result = 0;
    while (std::getline(lines, line)) {
        ++m_line;
        auto words = SplitScriptLine(line);
        if (words.empty()) continue;
        std::string error;
        bool held = false;
        try {
            held = Execute(words, error);
        } catch (const std::exception& e) {
            // A number that is not one (`wait soon`): the line fails, the run ends cleanly.
            error = std::string("not a valid argument (") + e.what() + ")";
        }
        if (!held) {
            std::fprintf(stderr, "%s:%d: %s\n  %s\n", name.c_str(), m_line, line.c_str(),
                         error.c_str());
            result = 1;
            break;
        }
        if (Device::QuitRequested()) break;
    }
    if (App::Get().Initialized()) App::Get().Shutdown();
    if (result == 0) std::printf("%s: all expectations held\n", name.c_str());
    return result;
}

bool ScriptDriver::EnsureStarted(std::string& error) {
    if (App::Get().Initialized()) return true;
    if (!App::Get().Init(m_config)) {
        error = "the app could not start";
        return false;
    }
    return true;
}

void ScriptDriver::Frames(int count) {
    for (int i = 0; i < count && !Device::QuitRequested(); ++i) {
        Clock::Advance(kFrame);
        App::Get().Frame(kFrame);
    }
}

std::optional<std::string> ScriptDriver::FieldOf(GameObject* object,
                                                 const std::string& field) const {
    // "Text.color" reads the field of that component alone, where several publish one name.
    const auto dot = field.find('.');
    if (dot != std::string::npos) {
        for (auto& c : object->Components()) {
            if (field.compare(0, dot, c->ClassName()) != 0 || dot != std::strlen(c->ClassName()))
                continue;
            std::vector<std::pair<std::string, std::string>> own;
            CollectFields writer(own);
            c->Publish(writer);
            for (auto& [name, value] : own)
                if (name == field.substr(dot + 1)) return value;
        }
    }
    std::vector<std::pair<std::string, std::string>> fields;
    CollectFields writer(fields);
    for (auto& c : object->Components()) c->Publish(writer);
    for (auto& [name, value] : fields)
        if (name == field) return value;
    return std::nullopt;
}

bool ScriptDriver::Execute(const std::vector<std::string>& w, std::string& error) {
    const std::string& cmd = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() >= n + 1) return true;
        error = cmd + " needs " + std::to_string(n) + " argument(s)";
        return false;
    };
    auto object = [&](const std::string& objectName) -> GameObject* {
        GameObject* o = World::Get().Find(objectName);
        if (!o) error = "no object named " + objectName;
        return o;
    };
    auto started = [&] {
        if (App::Get().Initialized()) return true;
        error = "the app has not started: use `scene NAME` first";
        return false;
    };
    auto toScreen = [](Vec2 world) { return Camera::WorldToScreen(world); };

    if (cmd == "device.lang") {
        if (!need(1)) return false;
        Device::SetSystemLanguage(w[1]);
    } else if (cmd == "clock.set") {
        if (!need(1)) return false;
        auto t = DateTime::ParseIso(w[1]);
        if (!t) return error = "bad time " + w[1], false;
        Clock::SetVirtual(*t);
    } else if (cmd == "clock.tz") {
        if (!need(1)) return false;
        int h = 0, m = 0;
        char sign = '+';
        if (std::sscanf(w[1].c_str(), "%c%d:%d", &sign, &h, &m) < 2 || (sign != '+' && sign != '-'))
            return error = "bad zone " + w[1], false;
        Clock::SetUtcOffsetMinutes((sign == '-' ? -1 : 1) * (h * 60 + m));
    } else if (cmd == "random.seed") {
        if (!need(1)) return false;
        Random::Seed(static_cast<std::uint32_t>(std::stoul(w[1])));
    } else if (cmd == "store.set") {
        if (!need(3)) return false;
        if (!EnsureStarted(error)) return false;
        auto& store = ProgressStore::Instance();
        if (w[2] == "int")
            store.SetInt(w[1], std::stoi(w[3]));
        else if (w[2] == "float")
            store.SetFloat(w[1], std::stof(w[3]));
        else if (w[2] == "string")
            store.SetString(w[1], w[3]);
        else
            return error = "type must be int, float or string", false;
    } else if (cmd == "store.flush") {
        if (!EnsureStarted(error)) return false;
        ProgressStore::Instance().Flush();
    } else if (cmd == "scene") {
        if (!need(1) || !EnsureStarted(error)) return false;
        World::Get().LoadScene(w[1]);
        if (World::Get().ActiveSceneName() != w[1])
            return error = "screen " + w[1] + " could not be loaded", false;
    } else if (cmd == "wait") {
        if (!need(1) || !started()) return false;
        Frames(static_cast<int>(std::lround(std::stof(w[1]) / kFrame)));
    } else if (cmd == "frames") {
        if (!need(1) || !started()) return false;
        Frames(std::stoi(w[1]));
    } else if (cmd == "tap" || cmd == "tap.field") {
        if (!need(cmd == "tap" ? 1 : 3) || !started()) return false;
        std::string target = w[1];
        if (cmd == "tap.field") {
            // The object's name ends in what a field publishes: "tap.field Button_ Quiz right".
            GameObject* source = object(w[2]);
            if (!source) return false;
            auto suffix = FieldOf(source, w[3]);
            if (!suffix) return error = w[2] + " publishes no field " + w[3], false;
            target += *suffix;
        }
        GameObject* o = object(target);
        if (!o) return false;
        Vec2 world = o->LocalToWorld(TouchCenter(o));
        Input::Press(toScreen(world));
        Frames(1);
        Input::Release(toScreen(world));
        Frames(1);
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
        if (!need(2) || !started()) return false;
        Vec2 screen = toScreen({std::stof(w[1]), std::stof(w[2])});
        if (cmd == "press")
            Input::Press(screen);
        else if (cmd == "move")
            Input::Move(screen);
        else
            Input::Release(screen);
        Frames(1);
    } else if (cmd == "stroke" || cmd == "stroke.along") {
        if (!need(2) || !started()) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        std::vector<std::string> pointWords(w.begin() + 2, w.end());
        bool hold = false;  // keep the finger down at the last point (a stroke in progress)
        Vec2 shift;
        if (cmd == "stroke.along") {
            // The points come from a field the object publishes ("x,y x,y ..."), e.g. a guide.
            auto field = FieldOf(o, w[2]);
            if (!field) return error = w[1] + " publishes no field " + w[2], false;
            pointWords = SplitScriptLine(*field);
            std::vector<std::string> extra;
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (w[i] == "reverse") {
                    // Options apply in order: "reverse first 1" is the guide's last point.
                    std::reverse(pointWords.begin(), pointWords.end());
                } else if (w[i] == "shift" && i + 2 < w.size()) {
                    shift = {std::stof(w[i + 1]), std::stof(w[i + 2])};
                    i += 2;
                } else if (w[i] == "from" && i + 1 < w.size()) {
                    std::size_t n =
                        std::min(pointWords.size(), static_cast<std::size_t>(std::stoul(w[++i])));
                    pointWords.erase(pointWords.begin(), pointWords.begin() + static_cast<long>(n));
                } else if (w[i] == "first" && i + 1 < w.size()) {
                    pointWords.resize(
                        std::min(pointWords.size(), static_cast<std::size_t>(std::stoul(w[++i]))));
                } else if (w[i] == "hold") {
                    hold = true;
                } else if (w[i] == "then") {
                    extra.assign(w.begin() + static_cast<long>(i) + 1, w.end());
                    break;
                } else {
                    return error = "unknown stroke.along option " + w[i], false;
                }
            }
            pointWords.insert(pointWords.end(), extra.begin(), extra.end());
            if (pointWords.empty())
                return error = "field " + w[2] + " of " + w[1] + " holds no points", false;
        }
        std::vector<Vec2> points;
        for (auto& word : pointWords) {
            float x = 0, y = 0;
            if (std::sscanf(word.c_str(), "%f,%f", &x, &y) != 2)
                return error = "bad point " + word, false;
            points.push_back(o->LocalToWorld({x + shift.x, y + shift.y}));
        }
        Input::Press(toScreen(points.front()));
        Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            Input::Move(toScreen(points[i]));
            Frames(1);
        }
        if (!hold) {
            Input::Release(toScreen(points.back()));
            Frames(1);
        }
    } else if (cmd == "key") {
        if (!need(1) || !started()) return false;
        if (w[1] != "back") return error = "only `key back` exists", false;
        Input::Back();
        Frames(1);
    } else if (cmd == "select") {
        if (!need(2) || !started()) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        auto* dropdown = o->GetComponent<Dropdown>();
        if (!dropdown) return error = w[1] + " has no drop-down list", false;
        if (!Execute({"tap", w[1]}, error)) return false;
        Vec2 option;
        if (!dropdown->OptionWorldCenter(std::stoi(w[2]), option))
            return error = "the list of " + w[1] + " did not open or has no option " + w[2], false;
        Input::Press(toScreen(option));
        Frames(1);
        Input::Release(toScreen(option));
        Frames(1);
    } else if (cmd == "sdk.signin") {
        if (!need(1)) return false;
        m_games->SetNextSignIn(w[1] == "ok");
    } else if (cmd == "sdk.achievements") {
        std::vector<std::string> ids;
        for (std::size_t i = 1; i < w.size(); ++i) ids.push_back(Resolve(w[i]));
        m_games->SetAccountAchievements(ids);
    } else if (cmd == "sdk.video") {
        if (!need(1)) return false;
        m_ads->SetVideoReady(w[1] == "ready");
    } else if (cmd == "sdk.video.result") {
        if (!need(1)) return false;
        m_ads->SetVideoWatched(w[1] == "watched");
    } else if (cmd == "sdk.interstitial") {
        if (!need(1)) return false;
        m_ads->SetInterstitialState(w[1] == "ready"  ? FakeAds::State::Ready
                                    : w[1] == "fail" ? FakeAds::State::Fail
                                                     : FakeAds::State::None);
    } else if (cmd == "expect.scene") {
        if (!need(1)) return false;
        if (World::Get().ActiveSceneName() != w[1])
            return error = "expected screen " + w[1] + ", got " + World::Get().ActiveSceneName(),
                   false;
    } else if (cmd == "expect.text" || cmd == "expect.text.contains") {
        if (!need(2)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        auto* text = o->GetComponent<Text>();
        if (!text) return error = w[1] + " has no text", false;
        bool ok = cmd == "expect.text" ? text->text() == w[2]
                                       : text->text().find(w[2]) != std::string::npos;
        if (!ok) return error = "expected \"" + w[2] + "\", got \"" + text->text() + "\"", false;
    } else if (cmd == "expect.textid") {
        if (!need(2)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        auto* text = o->GetComponent<Text>();
        if (!text) return error = w[1] + " has no text", false;
        auto expected = TextLookupSlot() ? TextLookupSlot()(World::Get().ActiveSceneName(), w[2])
                                         : std::nullopt;
        if (!expected) return error = "no text " + w[2] + " for this screen", false;
        if (text->text() != *expected)
            return error = "expected the text of " + w[2] + " \"" + *expected + "\", got \"" +
                           text->text() + "\"",
                   false;
    } else if (cmd == "expect.scale" || cmd == "expect.position") {
        if (!need(3)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        Vec3 v = cmd == "expect.scale" ? o->localScale : o->localPosition;
        float x = std::stof(w[2]), y = std::stof(w[3]);
        float tolerance = cmd == "expect.scale" ? 0.001f : 0.05f;
        if (std::fabs(v.x - x) > tolerance || std::fabs(v.y - y) > tolerance) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "got %.4f %.4f", v.x, v.y);
            return error = buffer, false;
        }
    } else if (cmd == "expect.active") {
        if (!need(2)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        bool want = w[2] == "true";
        if (o->ActiveInHierarchy() != want)
            return error = std::string("got ") + (want ? "inactive" : "active"), false;
    } else if (cmd == "expect.alpha") {
        if (!need(2)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        float a = Tweens::GetAlpha(o);
        if (std::fabs(a - std::stof(w[2])) > 0.01f)
            return error = "got alpha " + std::to_string(a), false;
    } else if (cmd == "expect.store" || cmd == "expect.store.absent") {
        if (!need(1) || !EnsureStarted(error)) return false;
        auto& store = ProgressStore::Instance();
        using T = ProgressStore::Type;
        T type = store.TypeOf(w[1]);
        if (cmd == "expect.store.absent") {
            if (type != T::None) return error = w[1] + " is present", false;
            return true;
        }
        if (!need(2)) return false;
        std::string actual = type == T::Int      ? std::to_string(store.GetInt(w[1], 0))
                             : type == T::Float  ? std::to_string(store.GetFloat(w[1], 0))
                             : type == T::String ? store.GetString(w[1], "")
                                                 : std::string("(absent)");
        if (type == T::None || !SameValue(w[2], actual))
            return error = "expected " + w[1] + " = " + w[2] + ", got " + actual, false;
    } else if (cmd == "expect.field") {
        if (!need(3)) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        auto value = FieldOf(o, w[2]);
        if (!value) return error = w[1] + " publishes no field " + w[2], false;
        if (!SameValue(w[3], *value)) return error = "expected " + w[3] + ", got " + *value, false;
    } else if (cmd == "expect.sound" || cmd == "expect.nosound") {
        if (!need(1)) return false;
        auto plays = Audio::PlaysSince(w[1], m_soundCursor[w[1]]);
        bool heard = !plays.empty();
        float volume = heard ? plays.back().volume : -1;
        if (w.size() > 2)
            for (auto& play : plays)
                if (std::fabs(play.volume - std::stof(w[2])) <= 0.001f) volume = play.volume;
        if (cmd == "expect.nosound") {
            if (heard) return error = w[1] + " was played", false;
            return true;
        }
        if (!heard) return error = w[1] + " was not played", false;
        if (w.size() > 2 && std::fabs(volume - std::stof(w[2])) > 0.001f)
            return error = w[1] + " played at volume " + std::to_string(volume), false;
    } else if (cmd == "expect.achievement") {
        if (!need(1)) return false;
        std::string id = Resolve(w[1]);
        auto& got = m_games->reportedAchievements;
        if (std::find(got.begin(), got.end(), id) == got.end())
            return error = "achievement " + id + " not reported", false;
    } else if (cmd == "expect.score") {
        if (!need(2)) return false;
        std::string board = Resolve(w[1]);
        long long ms = std::stoll(w[2]);
        for (auto& [b, v] : m_games->reportedScores)
            if (b == board && v == ms) return true;
        return error = "score " + w[2] + " not posted to " + board, false;
    } else if (cmd == "expect.interstitials") {
        if (!need(1)) return false;
        if (m_ads->interstitialShows != std::stoi(w[1]))
            return error = "interstitials shown: " + std::to_string(m_ads->interstitialShows),
                   false;
    } else if (cmd == "expect.banner") {
        if (!need(1)) return false;
        if (m_ads->BannerVisible() != (w[1] == "shown"))
            return error = "banner is not " + w[1], false;
    } else if (cmd == "expect.url") {
        if (!need(1)) return false;
        if (Device::LastOpenedUrl() != w[1])
            return error = "last link: " + Device::LastOpenedUrl(), false;
    } else if (cmd == "expect.log") {
        if (!need(1)) return false;
        for (auto& l : Log::Recent())
            if (l.find(w[1]) != std::string::npos) return true;
        return error = "nothing logged containing \"" + w[1] + "\"", false;
    } else if (cmd == "screenshot") {
        if (!need(1) || !started()) return false;
        std::string path = w[1].front() == '/' ? w[1] : m_config.shotsDir + "/" + w[1];
        if (!App::Get().SaveScreenshot(path)) return error = "cannot write " + path, false;
        std::printf("screenshot %s\n", path.c_str());
    } else if (cmd == "dump") {
        World::Get().ForEachObject([&](GameObject& o) {
            int depth = 0;
            for (GameObject* p = o.parent(); p; p = p->parent()) ++depth;
            std::vector<std::pair<std::string, std::string>> fields;
            CollectFields writer(fields);
            for (auto& c : o.Components()) c->Publish(writer);
            Vec2 wp = o.WorldPosition();
            std::printf("%*s%s%s pos=(%.1f,%.1f) scale=(%.3f,%.3f)", depth * 2, "", o.name.c_str(),
                        o.activeSelf() ? "" : " [inactive]", wp.x, wp.y, o.localScale.x,
                        o.localScale.y);
            for (auto& [k, v] : fields) std::printf(" %s=%s", k.c_str(), v.c_str());
            std::printf("\n");
        });
    } else if (cmd == "slide") {
        if (!need(2) || !started()) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        auto* slider = o->GetComponent<Slider>();
        if (!slider) return error = w[1] + " has no slider", false;
        // Press on the track where VALUE lies and release there, as a finger would.
        float range = slider->maxValue - slider->minValue;
        float t = range > 0 ? (std::stof(w[2]) - slider->minValue) / range : 0;
        Vec2 at = o->LocalToWorld({(t - 0.5f) * o->size.x, 0});
        Input::Press(toScreen(at));
        Frames(1);
        Input::Release(toScreen(at));
        Frames(1);
    } else if (cmd == "expect.store.flushed") {
        if (!EnsureStarted(error)) return false;
        std::size_t pending = ProgressStore::Instance().PendingChanges();
        if (pending != 0)
            return error = std::to_string(pending) + " changes not yet written", false;
    } else if (cmd == "send") {
        if (!need(2) || !started()) return false;
        GameObject* o = object(w[1]);
        if (!o) return false;
        bool handled = false;
        for (auto& c : o->Components()) handled = c->Receive(w[2]) || handled;
        if (!handled) return error = "no component of " + w[1] + " takes " + w[2], false;
    } else if (cmd == "echo") {
        for (std::size_t i = 1; i < w.size(); ++i)
            std::printf("%s%s", i > 1 ? " " : "", w[i].c_str());
        std::printf("\n");
    } else {
        error = "unknown command " + cmd;
        return false;
    }
    return true;
}

}  // namespace eng
