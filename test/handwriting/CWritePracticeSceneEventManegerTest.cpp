// The handwriting controller's timed work on a small stand-in of its screen: what happens to it
// when the screen is reloaded while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../content/ContentTestSupport.h"
#include "content/CCoinManeger.h"
#include "content/CNihongoRecordData.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "platform/widgets/Widgets.h"

namespace {

using content_test::ContentTest;
using content_test::TempAssets;

constexpr float kFrame = 1.f / 60;

class WritePracticeControllerTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        assets.WriteScene("WritePracticeScene",
                          "<Object name=\"WritePracticeSceneEventManeger\"/>"
                          "<Object name=\"NihongoRecordData\"/>"
                          "<Object name=\"CoreStateBar_Text\"><Text text=\"\"/></Object>"
                          "<Object name=\"CountCount_Background\" scale=\"0\"/>"
                          "<Object name=\"CountCountText\"><Text text=\"\"/></Object>");
    }

    // Loads the screen and gives it its controller and record; the first frame starts them.
    void OpenScreen() {
        eng::World::Get().LoadScene("WritePracticeScene");
        ASSERT_EQ(eng::World::Get().ActiveSceneName(), "WritePracticeScene");
        controller = eng::Find("WritePracticeSceneEventManeger")
                         ->AddComponent<CWritePracticeSceneEventManeger>();
        record = eng::Find("NihongoRecordData")->AddComponent<CNihongoRecordData>();
        Frames(1);
    }
    // Frames of the app: the clock moves with the world.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            eng::Clock::Advance(kFrame);
            eng::World::Get().Tick(kFrame);
        }
    }
    static std::string Text(const char* name) {
        eng::GameObject* object = eng::Find(name);
        auto* text = object ? object->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "(no text on " + std::string(name) + ")";
    }

    TempAssets assets;
    CWritePracticeSceneEventManeger* controller = nullptr;
    CNihongoRecordData* record = nullptr;
};

// ---- A reload in the middle

TEST_F(WritePracticeControllerTest, AReloadedScreenHearsNothingFromTheOneItReplaced) {
    store().SetInt("GameCoin", 100);
    OpenScreen();
    record->m_PointGetTime = eng::DateTime::Now();
    record->m_nPracticeCount = 1;
    controller->CheckLockState(false);  // the bar's animation and a countdown check due in 1 s
    CCoinManeger::CoinWoKakutoku(10);   // the counter's animation of 0.5 s
    Frames(5);

    OpenScreen();
    for (const char* name : {"CoreStateBar_Text", "CountCountText"})
        eng::Find(name)->GetComponent<eng::Text>()->SetText("fresh");
    Frames(120);
    EXPECT_EQ(Text("CoreStateBar_Text"), "fresh");
    EXPECT_EQ(Text("CountCountText"), "fresh");
    EXPECT_EQ(eng::World::Get().Timers().Count(), 0u);
    EXPECT_EQ(eng::World::Get().Tweens().Count(), 0u);
}

// ---- The reward countdown

// Completions while the countdown runs (a learner writing on within the five minutes) keep it
// one chain of checks a second: a chain each would check several times a second and pile up.
TEST_F(WritePracticeControllerTest, CompletionsDuringTheCountdownKeepOneChainOfChecks) {
    OpenScreen();
    record->m_PointGetTime = eng::DateTime::Now();
    record->m_nPracticeCount = 5;  // unlocked: a completion only restarts the countdown check
    const auto pendingChecks = [] {
        return eng::World::Get().Timers().Count();  // the screen has no other timed work
    };
    controller->CheckLockState(false);
    Frames(30);
    const std::size_t oneChain = pendingChecks();
    ASSERT_GE(oneChain, 1u);
    for (int completion = 0; completion < 6; ++completion) {
        controller->CheckLockState(false);
        Frames(40);
        EXPECT_EQ(pendingChecks(), oneChain) << "after completion " << completion;
    }
    Frames(30);  // the countdown goes on: its last check was 4.8 s after the reward
    EXPECT_EQ(Text("CountCountText"), "04:55");
}

// ---- The coin counter

struct BalanceChange {
    const char* name;
    int balance;
    int change;  // earned when positive, spent when negative
    int shownAtTheEnd;
};

class CoinCounterTest : public WritePracticeControllerTest,
                        public ::testing::WithParamInterface<BalanceChange> {};

// Every value the counter shows lies between the old and the new balance, never goes back, and
// the last is the stored balance, whatever its size.
TEST_P(CoinCounterTest, ShowsEveryStepBetweenTheOldAndTheNewBalance) {
    const BalanceChange& c = GetParam();
    store().SetInt("GameCoin", c.balance);
    OpenScreen();
    if (c.change >= 0)
        CCoinManeger::CoinWoKakutoku(c.change);
    else
        ASSERT_TRUE(CCoinManeger::CoinWoShouhisuru(-c.change));
    ASSERT_EQ(CCoinManeger::getCoin(), c.shownAtTheEnd);

    const std::int64_t low = std::min(c.balance, c.shownAtTheEnd);
    const std::int64_t high = std::max(c.balance, c.shownAtTheEnd);
    std::vector<std::int64_t> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const std::string text = Text("CoreStateBar_Text");
        ASSERT_FALSE(text.empty()) << "frame " << frame;
        shown.push_back(std::stoll(text));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], low) << "frame " << i;
        EXPECT_LE(shown[i], high) << "frame " << i;
        if (i == 0) continue;
        if (c.change >= 0) {
            EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
        } else {
            EXPECT_LE(shown[i], shown[i - 1]) << "frame " << i;
        }
    }
    EXPECT_EQ(shown.back(), c.shownAtTheEnd);
}

const BalanceChange kBalanceChanges[] = {
    {"Small", 100, 20, 120},
    {"BeyondWhatAFloatHoldsExactly", 16777217, 10, 16777227},
    {"SpentBeyondWhatAFloatHoldsExactly", 16777227, -10, 16777217},
    {"StoppingAtTheLargestBalance", 2147483600, 100, 2147483647},
    {"SpentFromTheLargestBalance", 2147483647, -500, 2147483147},
};

INSTANTIATE_TEST_SUITE_P(Balances, CoinCounterTest, ::testing::ValuesIn(kBalanceChanges),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
