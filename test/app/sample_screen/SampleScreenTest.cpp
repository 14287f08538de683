// The sample screen of this folder, registered as the screen table would register it: the
// back key, the coin video and the store's write on leaving reach it through its own hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../ads/ServicesTestSupport.h"
#include "SampleScreen.h"
#include "content/CCoinManeger.h"
#include "title/CKeyManeger.h"
#include "title/RegisterTitle.h"

namespace {

using services_test::ServicesTest;

std::string ReadFolderFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(KANA_SOURCE_DIR) / "test/app/sample_screen" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleScreenTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterTitleComponents();
        RegisterSampleScreen();
        // The screen's layout and texts beside the others, as in the assets folder.
        Write("Scenes/SampleScene.xml", ReadFolderFile("Scenes/SampleScene.xml"));
        std::string texts = services_test::kEnglishTexts;
        const std::string own = ReadFolderFile("Text/english.xml");
        const auto body =
            own.substr(own.find("<Scene"), own.rfind("</Texts>") - own.find("<Scene"));
        texts.insert(texts.rfind("</Texts>"), body);
        Write("Text/english.xml", texts);
        CTextManeger::Unload();
        CTextManeger::Start();
        eng::World::Get().LoadScene(kSampleScene);
        Wait(0.2f);
        ASSERT_EQ(Scene(), kSampleScene);
        controller = ComponentOn<SampleSceneController>("SampleSceneEventManeger");
        key = ComponentOn<CKeyManeger>("KeyManeger");
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(key, nullptr);
    }
    void TearDown() override {
        // The handler is kept across screens; it goes with this test's world.
        if (eng::GameObject* handler = eng::Find("KeyManeger")) handler->Destroy();
        Wait(services_test::kFrame);
        ServicesTest::TearDown();
    }
    static std::vector<std::string>& Asked(const char* dialog) {
        return ComponentOn<SampleSceneDialog>(dialog)->asked;
    }

    SampleSceneController* controller = nullptr;
    CKeyManeger* key = nullptr;
};

TEST_F(SampleScreenTest, TheBackKeyOpensAndClosesItsReturnDialog) {
    key->OnBackKey();
    EXPECT_EQ(Asked("DialogReturnMenu"), std::vector<std::string>{"open"});
    EXPECT_EQ(controller->m_nScreenType, SampleSceneController::kReturnDialog);
    key->OnBackKey();  // the dialog is still opening: the key waits
    EXPECT_EQ(Asked("DialogReturnMenu").size(), 1u);
    key->ClearAnimationFlag();
    key->OnBackKey();
    EXPECT_EQ(Asked("DialogReturnMenu"), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(controller->m_nScreenType, SampleSceneController::kPlaying);
}

TEST_F(SampleScreenTest, AWatchedCoinVideoPaysAndTellsTheScreen) {
    auto* ads = ComponentOn<CKoukokuManager>("AdsManager");
    ASSERT_NE(ads, nullptr);
    ads->PlayRewardVideo();
    Wait(1.2f);
    EXPECT_EQ(CCoinManeger::getCoin(), 500);
    EXPECT_FALSE(controller->m_IsMoviePlayButtonShow);
    EXPECT_EQ(ComponentOn<SampleSceneOffer>("SampleSceneLoadManeger")->offers, 1);
    EXPECT_EQ(Asked("DialogBox"), std::vector<std::string>{"show +500 coins on the sample"});
}

TEST_F(SampleScreenTest, LeavingThroughTheAdvertWritesTheStore) {
    store().SetInt("Probe", 1);
    ComponentOn<CKoukokuManager>("AdsManager")->InterstitialShow();
    Wait(1.1f);
    EXPECT_EQ(Scene(), "MainMenuScene");
    EXPECT_EQ(store().PendingChanges(), 0u);
}

}  // namespace
