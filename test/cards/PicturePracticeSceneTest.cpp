// The picture-card screen's logic where the scripts cannot reach it: the row tables of the
// slider, the coin timer under a clock that jumps, a slider move that settles after the menu has
// given way to a dialog, and a card whose media files are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../support/BuiltAppTest.h"
#include "cards/CPicturePracticeSceneDialogReturnMenu.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "platform/automation/SdkFakes.h"
#include "platform/engine/World.h"
#include "platform/os/Audio.h"
#include "platform/services/Sdk.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

namespace {

using EM = CPicturePracticeSceneEventManeger;

TEST(PicturePracticeRows, SliderPositionsAndRowStartsOfEachCategory) {
    struct Case {
        int category;
        float index, position;  // a card and where the handle stands for it
        int row, firstIndex;    // a row position and its first card
    };
    const Case cases[] = {
        {1, 0, 1, 1, 0},
        {1, 4, 1.8f, 2, 5},
        {1, 34, 7.8f, 7, 30},
        {1, 35, 8, 8, 35},
        {1, 37, 8, 9, 38},
        {1, 42, 9, 10, 43},
        {1, 45, 10, 10, 43},
        {2, 0, 1, 1, 0},
        {2, 24, 5.8f, 5, 20},
        {3, 2, 1 + 2 / 3.f, 2, 3},
        {3, 35, 1 + 35 / 3.f, 12, 33},
        {7, 12, 1, 4, 0},
        {0, 3, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "category " << c.category << ", card " << c.index << ", row " << c.row);
        EM em;
        em.m_nCategoryNumber = c.category;
        EXPECT_FLOAT_EQ(em.getSliderNumber(c.index), c.position);
        EXPECT_FLOAT_EQ(em.getNihongoNumber(c.row), static_cast<float>(c.firstIndex));
        // The handle's position for a row's first card is that row.
        if (c.category >= 1 && c.category <= 3) {
            EXPECT_EQ(static_cast<int>(em.getSliderNumber(em.getNihongoNumber(c.row))), c.row);
        }
    }
}

class PicturePracticeSceneTest : public content_test::BuiltAppTest {
  protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override {
        BuiltAppTest::SetUp();
        eng::Sdk::Install(std::make_unique<eng::FakeAds>(), std::make_unique<eng::FakeGames>());
    }
    void TearDown() override {
        BuiltAppTest::TearDown();
        eng::Sdk::Reset();
    }

    // The screen on hiragana set CATEGORY, started.
    EM* Open(int category = 1) {
        store().SetInt("PracticeIsHiragana", 1);
        store().SetInt("PracticeCategoryNumber", category);
        eng::World::Get().LoadScene("PicturePracticeScene");
        Wait(kFrame);
        return Component<EM>("PicturePracticeSceneEventManeger");
    }
    // Advances the virtual clock with the frames, as the headless app does.
    static void Wait(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            eng::Clock::Advance(kFrame);
            eng::World::Get().Tick(kFrame);
        }
    }
    template <class T>
    static T* Component(const char* objectName) {
        eng::GameObject* object = eng::Find(objectName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const char* objectName) {
        auto* text = Component<eng::Text>(objectName);
        return text ? text->text() : "(no text)";
    }
};

TEST_F(PicturePracticeSceneTest, AClockSetBackRestartsTheCountdownInsteadOfCountingPastAMinute) {
    EM* em = Open();
    ASSERT_NE(em, nullptr);
    Wait(5.3f);
    EXPECT_EQ(TextOf("CountCountText"), "00:54");
    eng::Clock::SetVirtual(eng::DateTime::Now() - eng::TimeSpan::FromSeconds(20));
    Wait(0.5f);
    EXPECT_EQ(TextOf("CountCountText"), "00:59");
    Wait(60);
    EXPECT_TRUE(em->m_bPointGetButton);
    // Set back while the reward is on offer: the offer runs its 30 seconds from then.
    eng::Clock::SetVirtual(eng::DateTime::Now() - eng::TimeSpan::FromSeconds(20));
    Wait(0.5f);
    EXPECT_EQ(TextOf("Arrow_Text"), "30");
}

TEST_F(PicturePracticeSceneTest, AnOfferOutlivedWhileNoFrameRanIsWithdrawnAtTheNextStep) {
    EM* em = Open();
    ASSERT_NE(em, nullptr);
    Wait(60.5f);
    ASSERT_TRUE(em->m_bPointGetButton);
    // The app in the background for 70 s: its first step afterwards ends the offer.
    eng::Clock::Advance(70);
    Wait(0.25f);
    EXPECT_FALSE(em->m_bPointGetButton);
    EXPECT_EQ(Component<eng::BoxCollider>("CountCount_Background")->enabled, false);
    // And a countdown outlived the same way offers the reward at once.
    eng::Clock::Advance(95);
    Wait(0.25f);
    EXPECT_TRUE(em->m_bPointGetButton);
}

TEST_F(PicturePracticeSceneTest, AMoveSettlingUnderAnotherDialogLeavesThatDialogAsItIs) {
    EM* em = Open();
    ASSERT_NE(em, nullptr);
    eng::GameObject* menu = eng::Find("QuickMenu");
    auto* dialog = Component<CPicturePracticeSceneDialogReturnMenu>("DialogReturnMenu");
    ASSERT_TRUE(menu && dialog && em->Slider());
    // The menu open, the handle moved to the sa row ...
    em->m_bSliderOpen = true;
    em->m_nScreenType = EM::kQuickMenu;
    menu->localScale = {1, 1, 1};
    em->Slider()->SetValue(3);
    ASSERT_TRUE(em->m_bMoveSlider);
    // ... the menu closed at once, and the return dialog opened before the move settled.
    em->CloseQuickMenu();
    Wait(0.35f);
    dialog->StartOpenDialogAnimation();
    em->m_bDialogOpen = true;
    em->m_nScreenType = EM::kReturnDialog;
    Wait(1);
    EXPECT_EQ(em->m_nNihongoNumber, 10);  // the move still jumps to さ
    EXPECT_EQ(TextOf("Nihongo_Text"), "さ");
    EXPECT_FALSE(em->m_bMoveSlider);
    EXPECT_EQ(em->m_nScreenType, EM::kReturnDialog);
    EXPECT_TRUE(em->m_bDialogOpen);
    EXPECT_NEAR(Component<CDialogAlphaAnimation>("Dialog")->CurrentAlpha(), 0.8f, 0.01f);
}

TEST_F(PicturePracticeSceneTest, MissingPictureAndSoundsLeaveTheCardUsable) {
    // Only the layout and the texts: no picture, voice or word sound of any kana.
    content_test::TempAssets assets;
    ASSERT_FALSE(assets.dir().empty());
    for (const char* file :
         {"Scenes/PicturePracticeScene.xml", "Text/english.xml", "Text/english_translate.xml"}) {
        std::filesystem::create_directories((assets.dir() / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(KANA_ASSET_DIR) / file,
                                   assets.dir() / file);
    }
    EM* em = Open();
    ASSERT_NE(em, nullptr);
    Wait(1);
    EXPECT_TRUE(content_test::LogContains("missing sound: raw/a_ex"));
    EXPECT_TRUE(content_test::LogContains("missing sound: raw/a"));
    EXPECT_FALSE(em->m_SoundClip.IsValid());
    EXPECT_EQ(eng::Find("SoundIcon")->localScale.x, 0);
    EXPECT_FALSE(Component<eng::BoxCollider>("Reibun_Image")->enabled);
    const std::size_t plays = eng::Audio::Dropped() + eng::Audio::History().size();
    em->PlaySound();
    em->PlayNihongo();
    EXPECT_EQ(eng::Audio::Dropped() + eng::Audio::History().size(), plays);
    // The card itself is all there.
    EXPECT_EQ(TextOf("Nihongo_Text"), "あ");
    EXPECT_EQ(TextOf("Reibun_Hatuon_Text"), "[AME]");
    EXPECT_EQ(TextOf("Reibun_translate_Text"), "Rain");
    EXPECT_EQ(em->m_nScreenType, EM::kCards);
}

}  // namespace
