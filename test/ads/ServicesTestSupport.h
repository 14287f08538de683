/*
 * Gives each test a fresh, repeatable world. SetUp lays the files out in a temporary folder, opens
 * the store there, pins the clock, time zone and language, unloads what the process-wide classes
 * hold, and only then installs the fakes and registers the components. A test writes its scenes
 * and texts with Write and WriteScene, moves time on with Wait and reaches objects through
 * ComponentOn or Attach. The fakes are handed to eng::Sdk, and the fixture keeps plain pointers to
 * them for the test to steer and inspect.
 */
#pragma once
// Shared by the advertising-manager and game-services tests: a throw-away asset folder with the
// shipped ad and game-services configuration, a store file, the SDK fakes and a virtual clock;
// everything process-wide is put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../content/ContentTestSupport.h"
#include "ads/CKoukokuManager.h"
#include "ads/RegisterAds.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "platform/automation/SdkFakes.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/services/Sdk.h"
#include "platform/shell/App.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

namespace services_test {

// One frame in seconds. Wait moves the clock and the world by this same step, so one second is 60
// ticks.
inline constexpr float kFrame = 1.f / 60.f;

// The interface texts the adverts and the sign-in compose their messages from.
inline const char* kEnglishTexts = R"(<Texts>
  <Scene id="MainMenuScene">
    <Text id="500Kakutokushimashita_Text"><Content content="+500 coins"/><FontSize content="30"/></Text>
    <Text id="dougasukippusaremasita_Text"><Content content="skipped"/><FontSize content="30"/></Text>
    <Text id="LoginFaileDialog_Text"><Content content="sign-in failed"/><FontSize content="30"/></Text>
  </Scene>
  <Scene id="WritePracticeScene">
    <Text id="500Kakutokushimashita_Text"><Content content="+500 coins"/><FontSize content="30"/></Text>
    <Text id="dougasukippusaremasita_Text"><Content content="skipped"/><FontSize content="30"/></Text>
  </Scene>
  <Scene id="PicturePracticeScene">
    <Text id="500Kakutokushimashita_Text"><Content content="+500 coins"/><FontSize content="30"/></Text>
    <Text id="dougasukippusaremasita_Text"><Content content="skipped"/><FontSize content="30"/></Text>
  </Scene>
</Texts>)";

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
        m_assets = std::make_unique<content_test::TempAssets>();
        // A failed ASSERT leaves SetUp here. With an empty folder path, dir / "Config" below would
        // be relative to the working directory.
        ASSERT_FALSE(m_assets->dir().empty());
        const std::filesystem::path& dir = m_assets->dir();
        std::filesystem::create_directories(dir / "Config");
        // copy_file does not create parent folders, so Config has to exist first. It throws when a
        // source file is missing, which fails the test at once.
        for (const char* config : {"Config/ads.xml", "Config/game_services.xml"})
            std::filesystem::copy_file(std::filesystem::path(KANA_SOURCE_DIR) / "assets" / config,
                                       dir / config);
        // The text files are in place before CTextManeger::Start() runs further down.
        Write("Text/english.xml", kEnglishTexts);
        Write("Text/english_translate.xml", "<ReibunTranslate language=\"English\"/>");
        WriteScene("MainMenuScene", "");

        eng::World::Get().Clear();
        eng::App::WriteStoreOnEveryScreenChange();
        ASSERT_TRUE(store().Open(StorePath()));
        store().DeleteAll();
        store().Flush();
        // Nine hours, 540 minutes, ahead of UTC: the 10:00 local start below is 01:00 UTC on the
        // same day, whatever zone the machine is in.
        eng::Clock::SetUtcOffsetMinutes(9 * 60);
        eng::Clock::SetVirtual(eng::DateTime::FromLocal(2026, 1, 5, 10, 0, 0));
        eng::Device::SetSystemLanguage("en");
        CTextManeger::Unload();
        CCoinManeger::Unload();
        CTsunaguConstants::Unload();
        CKoukokuManager::UnloadAdUnits();
        CTextManeger::Start();

        auto ads = std::make_unique<eng::FakeAds>();
        auto games = std::make_unique<eng::FakeGames>();
        // Taken before the moves below, which leave both unique_ptrs empty.
        fakeAds = ads.get();
        fakeGames = games.get();
        eng::Sdk::Install(std::move(ads), std::move(games));
        RegisterAdsAndServicesComponents();
        eng::ComponentRegistry::Register<CDialogAlphaAnimation>("CDialogAlphaAnimation");
        eng::ComponentRegistry::Register<CLoading>("CLoading");
    }

    // The world is emptied first, while the SDK and the store are still in place. The store is
    // closed before m_assets goes, because its file lies in that folder.
    void TearDown() override {
        eng::World::Get().Clear();
        eng::World::Get().SetScreenLeftHook(nullptr);
        eng::Sdk::Reset();
        CTextManeger::Unload();
        CCoinManeger::Unload();
        CTsunaguConstants::Unload();
        CKoukokuManager::UnloadAdUnits();
        store().DeleteAll();
        store().Close();
        eng::Clock::UseSystem();
        eng::Clock::UseSystemTimeZone();
        eng::Device::SetSystemLanguage("");
        m_assets.reset();
        eng::Log::SetQuiet(false);
    }

    // Installs other SDK doubles (subclasses of the fakes) in place of the standard ones.
    void InstallSdk(std::unique_ptr<eng::FakeAds> ads, std::unique_ptr<eng::FakeGames> games) {
        if (ads) fakeAds = ads.get();
        if (games) fakeGames = games.get();
        eng::Sdk::Install(std::move(ads), std::move(games));
    }

    void Write(const std::string& relativePath, const std::string& content) const {
        m_assets->Write(relativePath, content);
    }
    void Remove(const std::string& relativePath) const { m_assets->Remove(relativePath); }
    void WriteScene(const std::string& sceneName, const std::string& objectsXml) const {
        m_assets->WriteScene(sceneName, objectsXml);
    }
    // The same file that SetUp opens, so a test can close the store and open it again on its own
    // data.
    std::string StorePath() const { return (m_assets->dir() / "progress.db").string(); }

    // Advances the virtual clock with the frames, as the headless app does.
    static void Wait(float seconds) {
        // Rounds to the nearest whole frame: 0.1 s gives 6 frames even if the float division lands
        // just under 6, 0.01 s gives 1 (0.6 + 0.5, cut), and 0.005 s gives none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock goes first, so code run by the tick already reads the new frame's time.
            eng::Clock::Advance(kFrame);
            eng::World::Get().Tick(kFrame);
        }
    }
    static eng::ProgressStore& store() { return eng::ProgressStore::Instance(); }
    static std::string Scene() { return eng::World::Get().ActiveSceneName(); }

    // Null when the object is not there, without failing the test, so a test can also check for
    // absence.
    template <class T>
    static T* ComponentOn(const std::string& objectName) {
        eng::GameObject* object = eng::Find(objectName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Attaches a test double to the active screen's object NAME.
    template <class T>
    static T* Attach(const std::string& objectName) {
        eng::GameObject* object = eng::Find(objectName);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros work only in functions that
        // return void. The null check below then keeps the helper from dereferencing a missing
        // object.
        EXPECT_NE(object, nullptr) << objectName;
        return object ? object->AddComponent<T>() : nullptr;
    }

    // Not owned: the objects belong to whatever was last passed to eng::Sdk::Install.
    eng::FakeAds* fakeAds = nullptr;
    eng::FakeGames* fakeGames = nullptr;

  private:
    std::unique_ptr<content_test::TempAssets> m_assets;
};

// True when a single recent line holds the fragment; text spread over two lines is not found.
// SetUp clears the recent lines at its start, so its own later messages count too.
inline bool LogContains(const std::string& fragment) {
    for (const std::string& line : eng::Log::Recent())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace services_test
