// The screen table against the built layouts: a typo in a screen's name, a component class or
// an object the services call shows here instead of as a log line at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../support/BuiltAppTest.h"
#include "app/Screens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/engine/World.h"

namespace {

class ScreensTest : public content_test::BuiltAppTest {};

TEST_F(ScreensTest, EveryScreenIsNamedOnceAndHasItsLayout) {
    std::set<std::string> seen;
    for (const ScreenModule& screen : Screens()) {
        EXPECT_TRUE(seen.insert(screen.scene).second) << screen.scene << " is listed twice";
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KANA_ASSET_DIR) / "Scenes" /
                                            (std::string(screen.scene) + ".xml")))
            << screen.scene;
    }
    for (const ScreenStandIn& standIn : ScreenStandIns())
        EXPECT_TRUE(seen.count(standIn.standIn)) << standIn.standIn << " is not a screen";
}

TEST_F(ScreensTest, EveryLayoutBuildsWithKnownComponentsAndTheObjectsItsHooksName) {
    for (const ScreenModule& screen : Screens()) {
        SCOPED_TRACE(screen.scene);
        eng::Log::ClearRecent();
        eng::World::Get().LoadScene(screen.scene);
        ASSERT_EQ(eng::World::Get().ActiveSceneName(), screen.scene);
        for (const std::string& line : eng::Log::Recent())
            EXPECT_EQ(line.find("unknown component"), std::string::npos) << line;
        for (const auto& [key, binding] : eng::ScreenHooks::All()) {
            if (key.second != screen.scene) continue;
            const eng::GameObject* object = eng::Find(binding.objectName);
            ASSERT_NE(object, nullptr) << "no object " << binding.objectName;
            EXPECT_TRUE(binding.answers(*object))
                << binding.objectName << " lacks the component its hook needs";
        }
        eng::World::Get().Clear();
    }
}

// The services' calls reach the handwriting screen through the objects its controllers sit on.
TEST_F(ScreensTest, TheHandwritingScreenBindsItsControllers) {
    eng::World::Get().LoadScene("WritePracticeScene");
    std::set<std::string> bound;
    for (const auto& [key, binding] : eng::ScreenHooks::All())
        if (key.second == "WritePracticeScene") bound.insert(binding.objectName);
    EXPECT_EQ(bound, (std::set<std::string>{"WritePracticeSceneEventManeger", "LoadManeger"}));
}

}  // namespace
