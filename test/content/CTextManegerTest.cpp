/*
 * Runs CTextManeger through choosing a language, reading its two XML files and looking texts up.
 * The fixture gives eleven languages a text file and a translation file that carry their own name,
 * so a looked-up text tells which file was read. Start takes the stored language, or else the
 * device's, and fills a catalogue shared by the static methods; a test that needs a second start
 * calls Unload first. Lookups go by screen and then by id, and the methods that label widgets use
 * the screen active at the time of the call.
 */
#include <gtest/gtest.h>

#include "../support/DeepXml.h"
#include "ContentTestSupport.h"
#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"

namespace {

using content_test::ContentTest;
using content_test::LogContains;
using content_test::TempAssets;

// The stems stand in the order of the language numbers, from 0 for English to 10 for traditional
// Chinese.
const char* const kStems[] = {
    "english",    "japanese", "korean",  "italiano",           "french", "deutsch", "spanish",
    "portuguese", "russian",  "chinese", "chinese_traditional"};

// The text goes into the attribute as it is, so a caller must escape characters such as "<"
// itself. The size is a string so that a test can also pass one that is no number.
std::string Entry(const std::string& id, const std::string& text, const std::string& size) {
    return "<Text id=\"" + id + "\"><Content content=\"" + text + "\"/><Size content=\"" + size +
           "\"/></Text>";
}

std::string Scene(const std::string& name, const std::string& entries) {
    return "<Scene id=\"" + name + "\">" + entries + "</Scene>";
}

std::string Texts(const std::string& scenes) {
    return "<Texts>" + scenes + "</Texts>";
}

// A translation file whose first entry of every set names the file, so tests see which was read.
std::string Translations(const std::string& marker) {
    std::string xml = "<Translate>";
    for (const char* set : {"Hiragana", "HiraganaDakuon", "HiraganaYouon", "Katakana",
                            "KatakanaDakuon", "KatakanaYouon"})
        xml += std::string("<") + set + "><W content=\"" + marker + "\"/></" + set + ">";
    return xml + "</Translate>";
}

class TextManegerTest : public ContentTest {
  protected:
    // The stem serves both as title text and as translation marker, so a test can see separately
    // which text file and which translation file was used. Tests overwrite or remove single files
    // after this, before they call Start.
    void SetUp() override {
        ContentTest::SetUp();
        for (const char* stem : kStems) {
            assets.Write(std::string("Text/") + stem + ".xml",
                         Texts(Scene("LoginScene", Entry("Title_Text", stem, "40"))));
            assets.Write(std::string("Text/") + stem + "_translate.xml", Translations(stem));
        }
    }
    static std::string TitleText() {
        auto entry = CTextManeger::getTextStructure("LoginScene", "Title_Text");
        // "(none)" stands for a lookup without a result, which happens when the screen has no
        // section. A missing id in an existing section would give the error entry's text instead.
        return entry ? entry->strText : "(none)";
    }
    TempAssets assets;
};

TEST_F(TextManegerTest, LanguageFromTheDeviceWhenNoneIsStored) {
    struct Case {
        const char* tag;
        int number;
        const char* file;
    };
    // A tag with a region falls back to its language, so "pt-BR" gives 7. For Chinese the script
    // or region decides: "zh-CN" gives 9 and "zh_TW" gives 10, with either separator, and a bare
    // "zh" counts as traditional. Unknown and empty tags give English.
    for (Case c : {Case{"en", 0, "english"}, Case{"ja", 1, "japanese"}, Case{"ko", 2, "korean"},
                   Case{"it", 3, "italiano"}, Case{"fr", 4, "french"}, Case{"de", 5, "deutsch"},
                   Case{"es", 6, "spanish"}, Case{"pt", 7, "portuguese"}, Case{"ru", 8, "russian"},
                   Case{"zh-Hans", 9, "chinese"}, Case{"zh-Hant", 10, "chinese_traditional"},
                   Case{"zh", 10, "chinese_traditional"}, Case{"pt-BR", 7, "portuguese"},
                   Case{"zh-CN", 9, "chinese"}, Case{"zh_TW", 10, "chinese_traditional"},
                   Case{"sv", 0, "english"}, Case{"", 0, "english"}}) {
        SCOPED_TRACE(c.tag);
        // The catalogue is static and outlives the round, so without this Start would find the
        // previous language still loaded.
        CTextManeger::Unload();
        eng::Device::SetSystemLanguage(c.tag);
        CTextManeger::Start();
        EXPECT_TRUE(CTextManeger::IsLoaded());
        EXPECT_EQ(CTextManeger::LanguageNumber(), c.number);
        EXPECT_EQ(TitleText(), c.file);
        EXPECT_EQ(CTextManeger::TranslateList(5).at(0), c.file);
        EXPECT_FALSE(store().HasKey("Language"));  // derived, never stored
    }
}

TEST_F(TextManegerTest, AStoredLanguageWinsAndIsTakenUnchecked) {
    // With a Japanese device, the English results for 12 and -7 show that a stored number outside
    // the range is not replaced by the device's language. The stored 0 likewise has to count as a
    // choice and not as an absent key.
    eng::Device::SetSystemLanguage("ja");
    struct Case {
        int stored;
        const char* file;
    };
    // Numbers outside 1-10 read the English files but keep their value.
    for (Case c : {Case{5, "deutsch"}, Case{0, "english"}, Case{9, "chinese"},
                   Case{10, "chinese_traditional"}, Case{12, "english"}, Case{-7, "english"}}) {
        SCOPED_TRACE(c.stored);
        CTextManeger::Unload();
        store().SetInt("Language", c.stored);
        CTextManeger::Start();
        EXPECT_EQ(CTextManeger::LanguageNumber(), c.stored);
        EXPECT_EQ(TitleText(), c.file);
        EXPECT_EQ(CTextManeger::TranslateList(0).at(0), c.file);
    }
}

TEST_F(TextManegerTest, SetLanguageStoresItAndReloadsBothFiles) {
    CTextManeger::Start();
    // The starting language has to differ from the one set next, or the reload could not be seen.
    ASSERT_EQ(TitleText(), "english");
    CTextManeger::setLanguage(4);
    EXPECT_EQ(store().GetInt("Language", -1), 4);
    EXPECT_EQ(CTextManeger::LanguageNumber(), 4);
    EXPECT_EQ(TitleText(), "french");
    ASSERT_EQ(CTextManeger::TranslateList(2).size(), 1u);  // replaced, not appended
    EXPECT_EQ(CTextManeger::TranslateList(2)[0], "french");
    // The next screen's start-up finds the catalogue loaded, and a new run reads the choice.
    EXPECT_TRUE(CTextManeger::IsLoaded());
    CTextManeger::Unload();
    CTextManeger::Start();
    EXPECT_EQ(TitleText(), "french");
}

TEST_F(TextManegerTest, LookUpsAreScopedByScreenAndTakeTheFirstMatch) {
    // The file holds the id "Dup" twice in one section and the name "LoginScene" on two sections,
    // so both levels of the lookup have to settle for the first match.
    assets.Write(
        "Text/english.xml",
        Texts(Scene("LoginScene", Entry("Title_Text", "Kana", "48") + Entry("Dup", "first", "20") +
                                      Entry("Dup", "second", "21")) +
              Scene("MainMenuScene", Entry("Menu_Text", "Menu", "30")) +
              Scene("LoginScene", Entry("OnlyInSecond", "hidden", "22"))));
    CTextManeger::Start();

    auto found = CTextManeger::getTextStructure("LoginScene", "Dup");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strText, "first");
    EXPECT_EQ(found->nFontSize, 20);

    for (auto [scene, id] : {std::pair{"LoginScene", "Menu_Text"},      // another screen's id
                             std::pair{"LoginScene", "OnlyInSecond"},   // second same-name section
                             std::pair{"LoginScene", "title_text"}}) {  // case-sensitive
        SCOPED_TRACE(id);
        auto miss = CTextManeger::getTextStructure(scene, id);
        ASSERT_TRUE(miss);
        EXPECT_EQ(miss->strText, "Error:Check XML DATA");
        EXPECT_EQ(miss->nFontSize, 14);
    }
    // The two kinds of miss differ: an unknown id in a known section yields the error entry, but
    // an unknown section yields no entry at all, so callers must test the result before using it.
    EXPECT_FALSE(CTextManeger::getTextStructure("TestScene", "Title_Text"));
    EXPECT_FALSE(CTextManeger::getTextStructure("loginscene", "Title_Text"));

    // Sections of the same name are kept apart and not merged, which makes three here. A lookup by
    // name reaches the first of them, so "OnlyInSecond" is loaded but cannot be found.
    const auto& sections = *CTextManeger::TextList();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].GetIndexNumber("Dup"), 1);
    EXPECT_EQ(sections[0].GetIndexNumber("Menu_Text"), -1);
    // A miss is made afresh and never added to the section.
    EXPECT_EQ(sections[0].strTextList.size(), 3u);
}

TEST_F(TextManegerTest, SetTextObjectLabelsTheWidgetOfTheActiveScreen) {
    // XML does not allow a raw "<" in an attribute value, so the colour tag is written with
    // entities; the parser turns them back, and the widget receives real markup.
    assets.Write(
        "Text/english.xml",
        Texts(Scene("LoginScene",
                    Entry("Title_Text", "&lt;color=#FF0000&gt;Kana&lt;/color&gt;", "48"))));
    assets.WriteScene(
        "LoginScene",
        "<Object name=\"Title\"><Text text=\"old\"/></Object><Object name=\"Plain\"/>");
    // The scene is loaded before SetTextObject is called, because the active scene decides both
    // which section is searched and which objects exist.
    eng::World::Get().LoadScene("LoginScene");
    CTextManeger::Start();
    eng::Text* title = eng::Find("Title")->GetComponent<eng::Text>();

    CTextManeger::SetTextObject("Title", "Title_Text");
    EXPECT_EQ(title->text(), "<color=#FF0000>Kana</color>");
    EXPECT_EQ(title->fontSize(), 48);

    // A missing id shows the error entry so that the gap is seen.
    CTextManeger::SetTextObject("Title", "Missing_Text");
    EXPECT_EQ(title->text(), "Error:Check XML DATA");
    EXPECT_EQ(title->fontSize(), 14);
    EXPECT_TRUE(LogContains("Missing_Text"));

    // The log is emptied so that the next two checks see messages of these calls alone. The first
    // call names an object that does not exist, the second an object that has no Text component.
    eng::Log::ClearRecent();
    CTextManeger::SetTextObject("NoSuchObject", "Title_Text");
    EXPECT_TRUE(LogContains("NoSuchObject"));
    CTextManeger::SetTextObject("Plain", "Title_Text");
    EXPECT_TRUE(LogContains("Plain"));
    EXPECT_EQ(title->text(), "Error:Check XML DATA");  // nothing else changed
    EXPECT_EQ(CTextManeger::GetTextObject("Title_Text"), "<color=#FF0000>Kana</color>");
}

TEST_F(TextManegerTest, AScreenWithoutASectionIsLoggedNotLabelled) {
    assets.WriteScene("TestScene", "<Object name=\"Title\"><Text text=\"old\"/></Object>");
    eng::World::Get().LoadScene("TestScene");
    CTextManeger::Start();
    // The catalogue has no section for this screen, so the widget keeps "old". A missing id in an
    // existing section would have overwritten it with the error text.
    CTextManeger::SetTextObject("Title", "Title_Text");
    EXPECT_EQ(eng::Find("Title")->GetComponent<eng::Text>()->text(), "old");
    EXPECT_TRUE(LogContains("TestScene"));
    // This method returns a plain string and cannot say that there is no entry, so the missing
    // section gives the error text here as well.
    EXPECT_EQ(CTextManeger::GetTextObject("Title_Text"), "Error:Check XML DATA");
}

TEST_F(TextManegerTest, BrokenOrMissingFilesFallBackToEnglish) {
    eng::Device::SetSystemLanguage("ja");
    // The file breaks off inside a tag, so it cannot be parsed, while the translation file is
    // absent; the two kinds of failure lead to the same fallback.
    assets.Write("Text/japanese.xml", "<Texts><Scene id=\"LoginScene\"><Text id=");
    assets.Remove("Text/japanese_translate.xml");
    CTextManeger::Start();
    // The number stays Japanese although the texts are English: falling back changes what is read,
    // not which language is selected.
    EXPECT_EQ(CTextManeger::LanguageNumber(), 1);
    EXPECT_EQ(TitleText(), "english");
    EXPECT_EQ(CTextManeger::TranslateList(0).at(0), "english");
    EXPECT_TRUE(LogContains("Text/japanese"));
    EXPECT_TRUE(LogContains("Text/japanese_translate"));

    // Only the broken file is replaced: a good translation file of the language is kept.
    CTextManeger::Unload();
    assets.Write("Text/japanese_translate.xml", Translations("japanese"));
    CTextManeger::Start();
    EXPECT_EQ(TitleText(), "english");
    EXPECT_EQ(CTextManeger::TranslateList(0).at(0), "japanese");
}

TEST_F(TextManegerTest, FilesNestedDeeperThanAnyRealOneFallBackToEnglish) {
    eng::Device::SetSystemLanguage("ja");
    // Good entries, buried under a million levels.
    assets.Write(
        "Text/japanese.xml",
        test_support::NestedXml(
            1000000, Texts(Scene("LoginScene", Entry("Title_Text", "deep", "40"))), "Group"));
    assets.Write("Text/japanese_translate.xml",
                 test_support::NestedXml(1000000, Translations("deep"), "Group"));
    // Both files are well-formed, so depth alone is the reason to refuse them. Start also has to
    // return at all: a walk that called itself once per level could exhaust the stack long before
    // a million.
    CTextManeger::Start();
    EXPECT_EQ(TitleText(), "english");
    EXPECT_EQ(CTextManeger::TranslateList(0).at(0), "english");
    EXPECT_TRUE(LogContains("Text/japanese"));
    EXPECT_TRUE(LogContains("Text/japanese_translate"));
}

TEST_F(TextManegerTest, WithNoUsableFileTheCatalogueIsLoadedButEmpty) {
    // English is what the other languages fall back to, so with both of its files unusable nothing
    // is left to read.
    assets.Write("Text/english.xml", "not xml at all <");
    assets.Remove("Text/english_translate.xml");
    CTextManeger::Start();
    EXPECT_TRUE(CTextManeger::IsLoaded());  // screens do not retry on every start
    EXPECT_TRUE(CTextManeger::TextList()->empty());
    EXPECT_FALSE(CTextManeger::getTextStructure("LoginScene", "Title_Text"));
    for (int set = 0; set < 6; ++set) EXPECT_TRUE(CTextManeger::TranslateList(set).empty());
}

TEST_F(TextManegerTest, EntriesWithoutTheirPartsAreSkipped) {
    // An entry needs an id, two children, a content attribute on the first and a whole number
    // above zero as the size. "12px" fails because the number must take up the whole text, and "0"
    // and "-3" because they are no usable font size.
    assets.Write("Text/english.xml",
                 Texts(Scene("LoginScene",
                             Entry("A", "one", "10") + "<Text id=\"NoChildren\"/>" +
                                 "<Text id=\"OneChild\"><Content content=\"x\"/></Text>" +
                                 "<Text id=\"NoContent\"><Content/><Size content=\"12\"/></Text>" +
                                 Entry("Letters", "x", "abc") + Entry("Unit", "x", "12px") +
                                 Entry("Empty", "x", "") + Entry("Zero", "x", "0") +
                                 Entry("Negative", "x", "-3") +
                                 "<Text><Content content=\"x\"/><Size content=\"12\"/></Text>" +
                                 Entry("B", "two", "20"))));
    CTextManeger::Start();
    const auto& entries = CTextManeger::TextList()->at(0).strTextList;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].strID, "A");
    // "B" comes last in the file, so finding it shows that a bad entry is skipped and does not end
    // the reading of its section.
    EXPECT_EQ(entries[1].strID, "B");
    EXPECT_EQ(entries[1].nFontSize, 20);
    // The log names a skipped entry by its quoted id. The entry without an id is therefore not in
    // this list, though the count of two above shows that it was dropped too.
    for (const char* id :
         {"NoChildren", "OneChild", "NoContent", "Letters", "Unit", "Empty", "Zero", "Negative"})
        EXPECT_TRUE(LogContains(std::string("\"") + id + "\"")) << id;
}

TEST_F(TextManegerTest, ScenesAndEntryElementsAreFoundByPositionAndAtAnyDepth) {
    // Element names of entries and of their children are free; extra children are ignored.
    assets.Write("Text/english.xml",
                 "<Root><Group><Scene id=\"LoginScene\"><Item id=\"T\"><a content=\"text\"/>"
                 "<b content=\"16\"/><c content=\"ignored\"/></Item></Scene></Group></Root>");
    // The first child gives the text and the second the size, whatever they are called: "a"
    // supplies "text", "b" supplies 16, and "c" plays no part. The section is found two levels
    // below the root.
    CTextManeger::Start();
    auto entry = CTextManeger::getTextStructure("LoginScene", "T");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->strText, "text");
    EXPECT_EQ(entry->nFontSize, 16);
}

TEST_F(TextManegerTest, TranslationListsFollowTheElementsOfTheFile) {
    assets.Write(
        "Text/english_translate.xml",
        "<T><Part><Hiragana><w content=\"rain\"/><w/><w content=\"cow\"/></Hiragana></Part>"
        "<Hiragana><w content=\"pencil\"/></Hiragana>"
        "<HiraganaDakuon><w content=\"thumbtack\"/></HiraganaDakuon></T>");
    CTextManeger::Start();
    // Every element of a name contributes in document order; a child without content keeps its
    // place so that the later entries stay at their kana index.
    const std::vector<std::string> hiragana = {"rain", "", "cow", "pencil"};
    EXPECT_EQ(CTextManeger::TranslateList(0), hiragana);
    EXPECT_EQ(CTextManeger::TranslateList(1), std::vector<std::string>{"thumbtack"});
    EXPECT_TRUE(CTextManeger::TranslateList(5).empty());  // no KatakanaYouon element
    // Numbers outside 0 to 5 give an empty list, just like a set the file does not contain, so a
    // caller cannot tell the two apart.
    EXPECT_TRUE(CTextManeger::TranslateList(6).empty());
    EXPECT_TRUE(CTextManeger::TranslateList(-1).empty());
}

}  // namespace

namespace {

// GetTextNaming puts the kana where the text has "{kana}", so a translation can place it before or
// after its own words. A text without the placeholder gets the kana in front, which turns " row"
// into "か row".
TEST_F(TextManegerTest, ATextNamingAKanaPutsItWhereTheLanguageDoes) {
    assets.Write("Text/english.xml",
                 Texts(Scene("TestScene", Entry("After", "{kana} row", "32") +
                                              Entry("Before", "riga {kana}", "32") +
                                              Entry("Glued", " row", "32"))));
    assets.WriteScene("TestScene", "");
    eng::World::Get().LoadScene("TestScene");
    CTextManeger::Start();
    struct Case {
        const char *id, *kana, *text;
    };
    // An empty kana still replaces the placeholder and leaves " row" with its blank. The error
    // text for a missing id has no placeholder, so the kana is put before it like before any other
    // such text.
    for (Case c : {Case{"After", "か", "か row"}, Case{"Before", "か", "riga か"},
                   Case{"Glued", "か", "か row"}, Case{"After", "", " row"},
                   Case{"Missing", "か", "かError:Check XML DATA"}})
        EXPECT_EQ(CTextManeger::GetTextNaming(c.id, c.kana), c.text) << c.id;
}

}  // namespace
