// The notice that progress could not be saved: there while flushes fail, gone once one succeeds.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContentTestSupport.h"
#include "content/SaveFailedNotice.h"
#include "platform/widgets/Widgets.h"

namespace {

class SaveFailedNoticeTest : public content_test::ContentTest {
  protected:
    // Puts the fixture together in dependency order: the component types are registered and the
    // assets written before a test loads a scene, and the hook is in place before the first load,
    // so SaveFailedNotice::Ensure runs for that one too. A fatal failure of the store's Open makes
    // gtest skip the test body.
    void SetUp() override {
        ContentTest::SetUp();
        eng::RegisterWidgetComponents();
        eng::ComponentRegistry::Register<SaveFailedNotice>("SaveFailedNotice");
        // The test uses the layout from the source tree, not a copy of its own, so a renamed panel
        // or text object in that layout shows up here.
        std::ifstream prefab(KANA_SOURCE_DIR "/assets/Prefabs/SaveFailedNotice.xml");
        m_assets.Write("Prefabs/SaveFailedNotice.xml",
                       std::string(std::istreambuf_iterator<char>(prefab), {}));
        for (const char* scene : {"MainMenuScene", "TestScene"}) m_assets.WriteScene(scene, "");
        // Both scenes hold the same id with different words and sizes, so the text on screen tells
        // which section it was read from.
        m_assets.Write("Text/english.xml",
                       "<Texts><Scene id=\"MainMenuScene\"><Text id=\"SaveFailedNotice_Text\">"
                       "<Content content=\"Not saved (menu)\"/><FontSize content=\"20\"/></Text>"
                       "</Scene><Scene id=\"TestScene\"><Text id=\"SaveFailedNotice_Text\">"
                       "<Content content=\"Not saved (test)\"/><FontSize content=\"21\"/></Text>"
                       "</Scene></Texts>");
        m_assets.Write("Text/english_translate.xml", "<ReibunTranslate/>");
        eng::World::Get().SetSceneLoadedHook(&SaveFailedNotice::Ensure);
        ASSERT_TRUE(store().Open((m_data / "progress.db").string()));
        CTextManeger::Start();
    }
    // The hook belongs to the one World that tests share, so it is cleared here, or a later test's
    // scene load would still call Ensure. m_data outlives TearDown, so the store is closed while
    // its folder still exists.
    void TearDown() override {
        store().Close();
        eng::World::Get().SetSceneLoadedHook(nullptr);
        ContentTest::TearDown();
    }

    // Loads SCENE and plays a frame; what the notice shows then, or "" when it is hidden.
    std::string Shown(const char* scene = nullptr) {
        // Without a scene name the current screen stays and only a frame passes, which is how the
        // test sees the notice change on a screen already open.
        if (scene) eng::World::Get().LoadScene(scene);
        eng::World::Get().Tick(1.f / 60);
        eng::GameObject* panel = eng::Find("SaveFailedNotice_Panel");
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
        // panel therefore records a failure and then reads as hidden.
        EXPECT_NE(panel, nullptr);
        if (!panel || !panel->activeSelf()) return "";
        return eng::Find("SaveFailedNotice_Text")->GetComponent<eng::Text>()->text();
    }

    content_test::TempAssets m_assets;
    test_support::TempFolder m_data{"save-failed-notice"};
};

TEST_F(SaveFailedNoticeTest, ShowsWhileFlushesFailInTheScreensTextAndGoesOnceOneSucceeds) {
    EXPECT_EQ(Shown("MainMenuScene"), "");
    store().SetInt("GameCoin", 10);
    ASSERT_TRUE(store().Flush());
    EXPECT_EQ(Shown(), "") << "saving works";

    // Another connection holds the write lock longer than the store waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((m_data / "progress.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing a row, so the store's
    // next write finds the database busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store().SetInt("GameCoin", 20);
    EXPECT_FALSE(store().Flush());
    EXPECT_EQ(Shown(), "Not saved (menu)");
    EXPECT_EQ(Shown("TestScene"), "Not saved (test)") << "on the next screen, in its own text";
    // The comparison adds 1 for each object with the notice's name. A second notice made on
    // loading TestScene would give 2, one lost in the change of screen 0.
    int notices = 0;
    eng::World::Get().ForEachObject(
        [&notices](eng::GameObject& o) { notices += o.name == SaveFailedNotice::kObjectName; });
    EXPECT_EQ(notices, 1) << "one notice, kept across screens";

    // The rollback releases the write lock and leaves the data as it was, so the next flush can
    // succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store().Flush());
    EXPECT_EQ(Shown(), "") << "gone once the changes are written";
}

}  // namespace
