#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ContentTestSupport.h"
#include "content/CCoinAnimationReceiver.h"
#include "content/CCoinManeger.h"
#include "platform/store/StoreFormat.h"

namespace {

using content_test::ContentTest;
using content_test::TempAssets;

// Records what a balance display would animate: from the balance it reads to that + nPoint
// (in 64 bits, so that a target beyond the balance's range shows as such).
using Animation = std::pair<long long, long long>;  // from, to
// Deriving from both bases lets it be attached to a scene object like any component and still be
// called as a balance display.
class RecordingReceiver : public eng::Component, public CCoinAnimationReceiver {
  public:
    const char* ClassName() const override { return "RecordingReceiver"; }
    void CoinInDecreaseAnimation(int nPoint) override {
        // The balance is read inside the callback, which is what reveals the order of events:
        // earning 10 at 100 records {100, 110} if called before the change, but would record {110,
        // 120} after it. The 0LL operand makes the sum 64 bits wide, since INT_MAX plus a positive
        // amount would overflow int.
        animations.emplace_back(CCoinManeger::getCoin(), 0LL + CCoinManeger::getCoin() + nPoint);
    }
    std::vector<Animation> animations;
};

class CoinManegerTest : public ContentTest {
  protected:
    // Opens SCENE with its controller object named OBJECTNAME; returns the recording receiver.
    RecordingReceiver* OpenScreen(const std::string& scene, const std::string& objectName) {
        // The scene has to be written before LoadScene reads it.
        assets.WriteScene(scene, "<Object name=\"" + objectName + "\"/>");
        eng::World::Get().LoadScene(scene);
        EXPECT_EQ(eng::World::Get().ActiveSceneName(), scene);
        eng::GameObject* object = eng::Find(objectName);
        // The result is null when the scene holds no object of that name, so callers assert on it
        // before using the recorder.
        return object ? object->AddComponent<RecordingReceiver>() : nullptr;
    }
    TempAssets assets;
};

TEST_F(CoinManegerTest, FirstUseWithoutAKeyIsAnEmptyWallet) {
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    // A price of 0 is affordable even with nothing in the wallet; 1 is the smallest price that is
    // not.
    EXPECT_TRUE(CCoinManeger::CoinShouhiKanou(0));
    EXPECT_FALSE(CCoinManeger::CoinShouhiKanou(1));
    // Reading the balance must not create the key.
    EXPECT_FALSE(store().HasKey("GameCoin"));
}

TEST_F(CoinManegerTest, TheStoredBalanceIsReadOnceThenOnlyWritten) {
    store().SetInt("GameCoin", 50);
    EXPECT_EQ(CCoinManeger::getCoin(), 50);
    store().SetInt("GameCoin", 999);  // not through the wallet: not seen during this run
    EXPECT_EQ(CCoinManeger::getCoin(), 50);
    CCoinManeger::CoinWoKakutoku(10);
    EXPECT_EQ(CCoinManeger::getCoin(), 60);
    // The earning is added to the remembered 50, not to the 999 in the store, and the sum 60
    // overwrites that 999.
    EXPECT_EQ(store().GetInt("GameCoin", 0), 60);
}

TEST_F(CoinManegerTest, ANegativeStoredBalanceReadsAsAnEmptyWalletThatCanEarnAndSpend) {
    store().SetInt("GameCoin", -500);  // an older build's overdraft
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    EXPECT_FALSE(CCoinManeger::CoinShouhiKanou(1));
    CCoinManeger::CoinWoKakutoku(50);
    // Earning counts from 0, so 50 coins give 50 rather than -450.
    EXPECT_EQ(CCoinManeger::getCoin(), 50);
    EXPECT_TRUE(CCoinManeger::CoinWoShouhisuru(50));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().GetInt("GameCoin", -1), 0);
}

TEST_F(CoinManegerTest, SpendingChecksTheBalance) {
    store().SetInt("GameCoin", 30);
    // The limit is inclusive: a price equal to the balance can be paid, one coin more cannot.
    EXPECT_TRUE(CCoinManeger::CoinShouhiKanou(30));
    EXPECT_FALSE(CCoinManeger::CoinShouhiKanou(31));
    EXPECT_FALSE(CCoinManeger::CoinWoShouhisuru(31));
    EXPECT_EQ(CCoinManeger::getCoin(), 30);
    EXPECT_TRUE(CCoinManeger::CoinWoShouhisuru(30));
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    EXPECT_EQ(store().GetInt("GameCoin", -1), 0);
    EXPECT_FALSE(CCoinManeger::CoinWoShouhisuru(1));
    // A negative price would be a gift; it is refused.
    EXPECT_FALSE(CCoinManeger::CoinWoShouhisuru(-5));
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
}

TEST_F(CoinManegerTest, ARefusedSpendNeitherAnimatesNorWrites) {
    RecordingReceiver* receiver = OpenScreen("MainMenuScene", "MainMenuSceneEventManeger");
    ASSERT_NE(receiver, nullptr);
    EXPECT_FALSE(CCoinManeger::CoinWoShouhisuru(1));
    EXPECT_TRUE(receiver->animations.empty());
    // The key was absent at the start, so a write of an unchanged 0 would show up here.
    EXPECT_FALSE(store().HasKey("GameCoin"));
}

TEST_F(CoinManegerTest, EachScreenWithABalanceGetsTheAnimationBeforeTheChange) {
    for (auto [scene, object] :
         {std::pair{"MainMenuScene", "MainMenuSceneEventManeger"},
          std::pair{"WritePracticeScene", "WritePracticeSceneEventManeger"},
          std::pair{"PicturePracticeScene", "PicturePracticeSceneEventManeger"}}) {
        SCOPED_TRACE(scene);
        // Dropping the remembered balance makes each round read the 100 stored next; otherwise the
        // 80 left by the previous screen would carry over.
        CCoinManeger::Unload();
        store().SetInt("GameCoin", 100);
        RecordingReceiver* receiver = OpenScreen(scene, object);
        ASSERT_NE(receiver, nullptr);
        CCoinManeger::CoinWoKakutoku(10);
        ASSERT_TRUE(CCoinManeger::CoinWoShouhisuru(30));
        // Earning 10 runs from 100 to 110, then spending 30 runs from 110 to 80. The second pair
        // starts where the first ended, so each change is complete before the next one is
        // animated.
        const std::vector<Animation> expected = {{100, 110}, {110, 80}};
        EXPECT_EQ(receiver->animations, expected);
        EXPECT_EQ(store().GetInt("GameCoin", 0), 80);
    }
}

TEST_F(CoinManegerTest, ScreensWithoutABalanceChangeItSilently) {
    for (const char* scene : {"TestScene", "LoginScene"}) {
        CCoinManeger::Unload();
        // Without this the second screen would start from the stored 40 and end at 80.
        store().DeleteAll();
        // An object with a controller's name on another screen is not a receiver there.
        RecordingReceiver* bystander = OpenScreen(scene, "MainMenuSceneEventManeger");
        // Cleared after the scene is open, so the check below sees just what the earning logs: a
        // screen without a balance is no cause for a message.
        eng::Log::ClearRecent();
        CCoinManeger::CoinWoKakutoku(40);
        EXPECT_EQ(CCoinManeger::getCoin(), 40);
        EXPECT_EQ(store().GetInt("GameCoin", 0), 40);
        EXPECT_TRUE(bystander->animations.empty());
        EXPECT_TRUE(eng::Log::Recent().empty());
    }
}

TEST_F(CoinManegerTest, AMissingReceiverIsLoggedAndTheBalanceStillChanges) {
    assets.WriteScene("WritePracticeScene", "<Object name=\"SomethingElse\"/>");
    eng::World::Get().LoadScene("WritePracticeScene");
    CCoinManeger::CoinWoKakutoku(10);
    EXPECT_EQ(CCoinManeger::getCoin(), 10);
    EXPECT_TRUE(content_test::LogContains("WritePracticeSceneEventManeger"));

    // An object of that name without a balance controller is a miss too.
    assets.WriteScene("MainMenuScene", "<Object name=\"MainMenuSceneEventManeger\"/>");
    eng::World::Get().LoadScene("MainMenuScene");
    // Clearing here ties the message checked below to the spend, not to anything logged while the
    // scenes were set up.
    eng::Log::ClearRecent();
    EXPECT_TRUE(CCoinManeger::CoinWoShouhisuru(10));
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
    EXPECT_TRUE(content_test::LogContains("MainMenuSceneEventManeger"));
}

TEST_F(CoinManegerTest, EarningZeroStillAnimatesAndWrites) {
    RecordingReceiver* receiver = OpenScreen("MainMenuScene", "MainMenuSceneEventManeger");
    CCoinManeger::CoinWoKakutoku(0);
    ASSERT_EQ(receiver->animations.size(), 1u);
    // Both ends of the animation are 0: the display is called but has nowhere to move.
    EXPECT_EQ(receiver->animations[0], Animation(0, 0));
    EXPECT_TRUE(store().HasKey("GameCoin"));
}

TEST_F(CoinManegerTest, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    store().SetInt("GameCoin", INT_MAX - 5);
    // The full sum would pass INT_MAX by 95; the balance is held at INT_MAX instead.
    CCoinManeger::CoinWoKakutoku(100);
    EXPECT_EQ(CCoinManeger::getCoin(), INT_MAX);
    EXPECT_TRUE(CCoinManeger::CoinShouhiKanou(INT_MAX));
    EXPECT_TRUE(CCoinManeger::CoinWoShouhisuru(INT_MAX));
    EXPECT_EQ(CCoinManeger::getCoin(), 0);
}

TEST_F(CoinManegerTest, TheScreenAnimatesToTheBalanceThatIsStored) {
    struct Case {
        int before, earned, balance;
    };
    const Case cases[] = {
        {10, 20, 30},                  // far from the ends: the whole amount
        {INT_MAX - 5, 100, INT_MAX},   // the part that fits
        {INT_MAX, 10, INT_MAX},        // nothing fits: a still display
        {INT_MIN + 5, -100, INT_MIN},  // a negative earning at the other end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        CCoinManeger::Unload();
        // Each case starts without the previous screen, so the preparing step below runs with no
        // display open.
        eng::World::Get().Clear();
        // A stored negative balance reads as 0, so the low end is reached by earning.
        store().SetInt("GameCoin", std::max(c.before, 0));
        // For the last case this takes the balance from 0 to INT_MIN + 5. It happens before the
        // new receiver is attached, which therefore records the tested earning alone.
        if (c.before < 0) CCoinManeger::CoinWoKakutoku(c.before);
        RecordingReceiver* receiver =
            OpenScreen("WritePracticeScene", "WritePracticeSceneEventManeger");
        ASSERT_NE(receiver, nullptr);
        CCoinManeger::CoinWoKakutoku(c.earned);
        EXPECT_EQ(CCoinManeger::getCoin(), c.balance);
        EXPECT_EQ(store().GetInt("GameCoin", 0), c.balance);
        // The animated amount is the applied one, not the requested one: 100 coins at INT_MAX - 5
        // animate by 5, and -100 at INT_MIN + 5 animates by -5. A display given the full amount
        // would stop at a number that differs from the stored balance.
        EXPECT_EQ(receiver->animations, std::vector<Animation>{Animation(c.before, c.balance)});
    }
}

}  // namespace

// A balance another build or tool stored with another type, or out of range: exact values are
// taken as they are, others are rounded down or clamped; the balance is written back as an
// integer at once, and when that drops something the store's file is first copied aside.
struct ForeignBalanceCase {
    const char* name;
    int type;           // the type marker of the row: 1 integer, 2 float, 3 text
    const char* value;  // bound as that SQLite class: an integer, a real or a text
    int coins;
    bool copyKept;
};

class CoinManegerFileTest : public CoinManegerTest {
  protected:
    void TearDown() override {
        store().Close();
        CoinManegerTest::TearDown();
    }
    // A new store file holding only the row GameCoin as C describes it, opened; copies made
    // before stay.
    void OpenWithRow(const ForeignBalanceCase& c) {
        store().Close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, eng::kCreateStoreTable, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO kv VALUES ('GameCoin', ?1, ?2)", -1, &st, nullptr),
            SQLITE_OK);
        sqlite3_bind_int(st, 1, c.type);
        if (c.type == 1) sqlite3_bind_int64(st, 2, std::stoll(c.value));
        if (c.type == 2) sqlite3_bind_double(st, 2, std::stod(c.value));
        if (c.type == 3) sqlite3_bind_text(st, 2, c.value, -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_TRUE(store().Open(path));
    }
    std::vector<std::string> Copies() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("progress.db.coins-", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }
    test_support::TempFolder dir{"coins"};
    std::string path = (dir.path() / "progress.db").string();
};

TEST_F(CoinManegerFileTest, AForeignBalanceIsConvertedAndTheFileKeptWhenThatChangesIt) {
    const ForeignBalanceCase cases[] = {
        {"a whole float", 2, "1500", 1500, false},
        {"a float with a fraction", 2, "123456.5", 123456, true},
        {"a float past the range", 2, "3e9", INT_MAX, true},
        {"an integer past 32 bits", 1, "2147483648", INT_MAX, true},
        {"digits as text", 3, "700", 700, false},
        {"a fraction as text", 3, "12.75", 12, true},
        {"text that is no number", 3, "lots", 0, true},
        {"a negative float", 2, "-20", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& copy : Copies()) std::filesystem::remove(copy);
        OpenWithRow(c);
        CCoinManeger::Unload();
        eng::Log::ClearRecent();
        EXPECT_EQ(CCoinManeger::getCoin(), c.coins);
        EXPECT_EQ(store().TypeOf("GameCoin"), eng::ProgressStore::Type::Int);
        EXPECT_EQ(store().GetInt("GameCoin", -1), c.coins);
        EXPECT_TRUE(content_test::LogContains("stored coin balance"));
        const std::vector<std::string> copies = Copies();
        ASSERT_EQ(copies.size(), c.copyKept ? 1u : 0u);
        // The copy holds the value as it was; the file itself takes the converted one.
        ASSERT_TRUE(store().Flush());
        if (c.copyKept) {
            eng::ProgressStore copy;
            ASSERT_TRUE(copy.Open(copies[0]));
            EXPECT_TRUE(copy.HasKey("GameCoin"));
            EXPECT_FALSE(copy.TypeOf("GameCoin") == eng::ProgressStore::Type::Int &&
                         copy.GetInt("GameCoin", 0) == c.coins);
        }
        // Read again, the balance is what it became: nothing more is converted or copied.
        ASSERT_TRUE(store().Open(path));
        CCoinManeger::Unload();
        EXPECT_EQ(CCoinManeger::getCoin(), c.coins);
        EXPECT_EQ(Copies().size(), c.copyKept ? 1u : 0u);
    }
}

// Two conversions in the same second keep two copies, neither over the other.
TEST_F(CoinManegerFileTest, EachCopyHasANameOfItsOwn) {
    for (int i = 0; i < 2; ++i) {
        OpenWithRow({"fraction", 2, "10.5", 10, true});
        CCoinManeger::Unload();
        EXPECT_EQ(CCoinManeger::getCoin(), 10);
    }
    EXPECT_EQ(Copies().size(), 2u);
}
