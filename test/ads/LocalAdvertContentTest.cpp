// The desktop adverts' tips and lessons: authored in an asset, each lesson completed from the
// kana catalogue, every entry that cannot be shown left out with a log line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../content/ContentTestSupport.h"
#include "../support/Hepburn.h"
#include "ads/LocalAdvertContent.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/RecentMistakes.h"
#include "content/StoreKeys.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/ProgressStore.h"

namespace {

using content_test::LogContains;
using content_test::TempAssets;

class LocalAdvertContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Log::SetQuiet(false); }
};

// What the app ships can all be shown: every lesson's kana has its voice and a stroke template
// the lesson can draw (a lesson that cannot be drawn would silently never be shown).
TEST_F(LocalAdvertContentTest, EveryShippedTipAndLessonCanBeShown) {
    std::string previousRoot = eng::Resources::Root();
    eng::Resources::SetRoot(KANA_ASSET_DIR);
    eng::LocalAdsContent content = LoadLocalAdvertContent();
    EXPECT_TRUE(eng::Log::Recent().empty()) << eng::Log::Recent().front();
    EXPECT_EQ(content.tips.size(), 12u);
    ASSERT_EQ(content.lessons.size(), 16u);
    for (const eng::LocalLesson& lesson : content.lessons) {
        SCOPED_TRACE(lesson.file);
        EXPECT_FALSE(lesson.kana.empty());
        EXPECT_FALSE(lesson.reading.empty());
        EXPECT_NE(lesson.word.find(lesson.kana), std::string::npos) << "the word has its kana";
        EXPECT_EQ(test_support::Hepburn(lesson.word), lesson.wordReading)
            << "the app's romanisation";
        EXPECT_TRUE(eng::Resources::Exists("raw/" + lesson.voice, {".ogg", ".wav"}));
        EXPECT_GE(StrokeTemplate::LoadGuides("Kakujun/" + lesson.file).size(), 1u);
    }
    eng::Resources::SetRoot(previousRoot);
}

TEST_F(LocalAdvertContentTest, ALessonTakesItsKanaReadingAndVoiceFromTheCatalogue) {
    TempAssets assets;
    assets.Write("Adverts/local_adverts.xml", R"(<LocalAdverts>
        <Tip kana="は">As a particle, は is read "wa":&#10;わたしは.</Tip>
        <Lesson file="ka_kana" word="カメラ" wordReading="kamera" meaning="camera"/>
        <Lesson file="si" word="しお" wordReading="shio" meaning="salt"/>
      </LocalAdverts>)");
    eng::LocalAdsContent content = LoadLocalAdvertContent();
    ASSERT_EQ(content.tips.size(), 1u);
    EXPECT_EQ(content.tips[0].kana, "は");
    EXPECT_EQ(content.tips[0].text, "As a particle, は is read \"wa\":\nわたしは.");
    ASSERT_EQ(content.lessons.size(), 2u);
    const eng::LocalLesson& ka = content.lessons[0];
    EXPECT_EQ(ka.kana, "カ");
    EXPECT_EQ(ka.reading, "ka");
    EXPECT_EQ(ka.voice, "ka") << "katakana share the hiragana's voice";
    EXPECT_EQ(ka.word, "カメラ");
    EXPECT_EQ(ka.wordReading, "kamera");
    EXPECT_EQ(ka.meaning, "camera");
    EXPECT_EQ(content.lessons[1].reading, "shi") << "the catalogue's reading, not the file name";
    EXPECT_FALSE(content.strokesOf) << "the strokes are the caller's to give";
}

TEST_F(LocalAdvertContentTest, EntriesThatCannotBeShownAreLeftOutAndLogged) {
    TempAssets assets;
    assets.Write("Adverts/local_adverts.xml", R"(<LocalAdverts>
        <Tip kana="ぬ">ぬ ends with a loop.</Tip>
        <Tip kana="さ"></Tip>
        <Tip>No kana.</Tip>
        <Lesson file="kya" word="きゃく" wordReading="kyaku" meaning="guest"/>
        <Lesson file="xx" word="ばつ" wordReading="batsu" meaning="cross"/>
        <Lesson file="a" word="あめ" wordReading="ame"/>
        <Lesson file="i" word="いぬ" wordReading="inu" meaning="dog"/>
        <Banner/>
      </LocalAdverts>)");
    eng::LocalAdsContent content = LoadLocalAdvertContent();
    ASSERT_EQ(content.tips.size(), 1u);
    EXPECT_EQ(content.tips[0].kana, "ぬ");
    ASSERT_EQ(content.lessons.size(), 2u);
    EXPECT_EQ(content.lessons[0].kana, "きゃ") << "a youon lesson has two kana";
    EXPECT_EQ(content.lessons[1].file, "i");
    for (const char* logged : {"entry 2 (Tip)", "entry 3 (Tip)", "entry 5 (Lesson): no kana has",
                               "entry 6 (Lesson) lacks", "entry 8 (Banner)"})
        EXPECT_TRUE(LogContains(logged)) << logged;
}

TEST_F(LocalAdvertContentTest, AMissingOrMalformedFileGivesNothing) {
    TempAssets assets;
    EXPECT_TRUE(LoadLocalAdvertContent().lessons.empty());
    EXPECT_TRUE(LogContains("Adverts/local_adverts"));
    for (const char* text : {"<LocalAdverts><Tip kana=\"a\">x</Tip>", "<Other/>"}) {
        SCOPED_TRACE(text);
        eng::Log::ClearRecent();
        assets.Write("Adverts/local_adverts.xml", text);
        eng::LocalAdsContent content = LoadLocalAdvertContent();
        EXPECT_TRUE(content.tips.empty());
        EXPECT_TRUE(content.lessons.empty());
        EXPECT_TRUE(LogContains("Adverts/local_adverts"));
    }
}

// The kana the card and lesson follow: the row that the hand-off keys chose, its chosen kana
// first; the three kana from the start in a youon set; none for keys that name no kana.
TEST(PractisedKana, TheRowTheHandOffKeysChoseWithItsChosenKanaFirst) {
    TempAssets assets;
    eng::ProgressStore& store = eng::ProgressStore::Instance();
    ASSERT_TRUE(store.Open((assets.dir() / "progress.db").string()));
    struct Case {
        int isHiragana, category, start;
        std::vector<std::string> kana;
    } cases[] = {
        {1, 1, 7, {"く", "か", "き", "け", "こ"}},
        {2, 1, 35, {"ヤ", "ユ", "ヨ"}},  // the short ya row
        {1, 2, 0, {"が", "ぎ", "ぐ", "げ", "ご"}},
        {2, 3, 3, {"ギャ", "ギュ", "ギョ"}},
        {0, 0, 0, {}},
        {1, 1, 46, {}},
        {1, 1, -1, {}},
    };
    for (const Case& c : cases) {
        store.SetInt(StoreKeys::kPracticeIsHiragana, c.isHiragana);
        store.SetInt(StoreKeys::kPracticeCategoryNumber, c.category);
        store.SetInt(StoreKeys::kNihongoPracticeStartNumber, c.start);
        EXPECT_EQ(PractisedKana(store), c.kana)
            << c.isHiragana << " " << c.category << " " << c.start;
    }
    store.DeleteAll();
    store.Close();
}

// After a test the kana got wrong come first, then the row tested; after any other screen the
// row practised alone, a test's mistakes forgotten by the next run.
TEST(FocusKana, MistakesOfTheTestRunFirstThenThePractisedRow) {
    TempAssets assets;
    eng::ProgressStore& store = eng::ProgressStore::Instance();
    ASSERT_TRUE(store.Open((assets.dir() / "progress.db").string()));
    store.SetInt(StoreKeys::kPracticeIsHiragana, 1);
    store.SetInt(StoreKeys::kPracticeCategoryNumber, 1);
    store.SetInt(StoreKeys::kNihongoPracticeStartNumber, 5);
    RecentMistakes::StartRun();
    for (const char* kana : {"ぬ", "き", "ぬ"}) RecentMistakes::Add(kana);
    EXPECT_EQ(FocusKana(store, "TestScene"),
              (std::vector<std::string>{"ぬ", "き", "か", "く", "け", "こ"}));
    EXPECT_EQ(FocusKana(store, "WritePracticeScene"),
              (std::vector<std::string>{"か", "き", "く", "け", "こ"}));
    RecentMistakes::StartRun();
    EXPECT_EQ(FocusKana(store, "TestScene"),
              (std::vector<std::string>{"か", "き", "く", "け", "こ"}));
    store.DeleteAll();
    store.Close();
}

// For a kana without an authored tip or lesson the catalogue makes them: the tip from the
// kana's reading and example word alone, the lesson with the word's translation in the text
// catalogue's language; nothing for what no set holds.
TEST(CatalogueAdverts, TipAndLessonOfAnyKanaFromTheCatalogue) {
    TempAssets assets;
    eng::Resources::SetRoot(KANA_ASSET_DIR);
    eng::ProgressStore& store = eng::ProgressStore::Instance();
    ASSERT_TRUE(store.Open((assets.dir() / "progress.db").string()));
    CTextManeger::setLanguage(0);
    struct Case {
        const char* kana;
        int set, index;
        const char* file;
    } cases[] = {{"か", 0, 5, "ka"}, {"ヅ", 4, 12, "du_kana"}, {"きゃ", 2, 0, "kya"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kana);
        const KanaEntry& entry = KanaSetEntries(c.set)[static_cast<std::size_t>(c.index)];
        const std::optional<eng::LocalTip> tip = CatalogueTip(c.kana);
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->kana, c.kana);
        EXPECT_EQ(tip->text.rfind(std::string(c.kana) + " [" + RomajiOfLabel(entry.label) + "]", 0),
                  0u)
            << tip->text;
        EXPECT_NE(tip->text.find(entry.reibun), std::string::npos) << tip->text;
        const std::optional<eng::LocalLesson> lesson = CatalogueLesson(c.kana);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->file, c.file);
        EXPECT_EQ(lesson->kana, c.kana);
        EXPECT_EQ(lesson->word, entry.reibun);
        EXPECT_FALSE(lesson->wordReading.empty());
        EXPECT_EQ(lesson->meaning,
                  CTextManeger::TranslateList(c.set)[static_cast<std::size_t>(c.index)]);
        EXPECT_FALSE(lesson->meaning.empty());
    }
    EXPECT_FALSE(CatalogueTip("x"));
    EXPECT_FALSE(CatalogueLesson(""));
    CTextManeger::Unload();
    store.DeleteAll();
    store.Close();
}

}  // namespace

namespace {

// The overlays' translator reads the catalogue's language at each call, so a language picked on
// the title screen applies to the next overlay.
TEST_F(LocalAdvertContentTest, TheTranslatorFollowsTheCataloguesLanguage) {
    TempAssets assets;
    assets.Write("Adverts/local_adverts.xml", R"(<LocalAdverts>
        <Tip kana="ぬ" ja="ぬは輪で終わる。" zh-Hant="ぬ的結尾有小圈。">ぬ ends with a loop.</Tip>
        <Lesson file="a" word="あめ" wordReading="ame" meaning="rain" ja="雨" ru="дождь"/>
        <Label ja="{name} でログイン" zh-Hant="">Signed in as {name}</Label>
      </LocalAdverts>)");
    const eng::LocalSdkTranslator translate = LocalAdvertTranslator(LoadLocalAdvertTranslations());
    struct Case {
        int language;
        const char *english, *text;
    };
    const Case cases[] = {
        {1, "ぬ ends with a loop.", "ぬは輪で終わる。"},
        {10, "ぬ ends with a loop.", "ぬ的結尾有小圈。"},
        {9, "ぬ ends with a loop.", ""},  // no simplified Chinese: the English stays
        {0, "ぬ ends with a loop.", ""},  // English is the English
        {1, "rain", "雨"},
        {8, "rain", "дождь"},
        {1, "Signed in as {name}", "{name} でログイン"},
        {10, "Signed in as {name}", ""},  // an empty translation is none
        {1, "snow", ""},
    };
    for (const Case& c : cases) {
        CTextManeger::setLanguage(c.language);  // the files are missing: only the number counts
        EXPECT_EQ(translate(c.english), c.text) << c.language << " " << c.english;
    }
    CTextManeger::Unload();
    eng::ProgressStore::Instance().DeleteAll();
}

}  // namespace
