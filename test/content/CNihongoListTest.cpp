/*
 * Fills CNihongoList from the kana sets numbered 0 to 5 and checks that its parallel lists agree
 * with KanaSetEntries and with the translations CTextManeger holds. The fixture writes a small
 * pair of English files into temporary assets and starts CTextManeger; the tests then call
 * InitializeNihongo and compare sizes and entries. Translations are taken over at the moment of
 * the fill, so the texts must be loaded before it, and a later change of language shows only after
 * another fill.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContentTestSupport.h"
#include "content/CNihongoList.h"
#include "content/KanaSets.h"

namespace {

using content_test::ContentTest;
using content_test::TempAssets;

class NihongoListTest : public ContentTest {
  protected:
    // Translations: hiragana complete, dakuon short (2 of 25), youon missing altogether.
    void LoadTranslations() {
        // The numbered entries h0 to h45 match the 46 kana of set 0, so an entry read from a wrong
        // index shows which one it was.
        std::string hiragana;
        for (int i = 0; i < 46; ++i) hiragana += "<w content=\"h" + std::to_string(i) + "\"/>";
        assets.Write("Text/english_translate.xml",
                     "<T><Hiragana>" + hiragana +
                         "</Hiragana><HiraganaDakuon><w content=\"d0\"/><w content=\"d1\"/>"
                         "</HiraganaDakuon></T>");
        // An empty catalogue is enough here, because these tests look at translations and not at
        // screen texts.
        assets.Write("Text/english.xml", "<Texts/>");
        CTextManeger::Start();
    }
    // The five text lists are read with one shared index and must have equal lengths. Stroke
    // counts get a size of their own because sets 2 and 5 have none.
    static void ExpectListSizes(const CNihongoList& list, std::size_t texts, std::size_t strokes) {
        EXPECT_EQ(list.m_strNihongoFileNameList.size(), texts);
        EXPECT_EQ(list.m_strPronunciation.size(), texts);
        EXPECT_EQ(list.m_strReibun.size(), texts);
        EXPECT_EQ(list.m_strReibunPronunciation.size(), texts);
        EXPECT_EQ(list.m_strTranslate.size(), texts);
        EXPECT_EQ(list.m_nKakusuuList.size(), strokes);
    }
    TempAssets assets;
};

TEST_F(NihongoListTest, EmptyUntilInitialized) {
    CNihongoList list;
    ExpectListSizes(list, 0, 0);
    EXPECT_EQ(list.SettingNumber(), -1);
}

TEST_F(NihongoListTest, EachSetFillsAllItsLists) {
    LoadTranslations();
    struct Case {
        int set;
        std::size_t size, strokes;
    };
    // Sets 2 and 5 hold 36 kana each and leave the stroke list empty; in the other four it is as
    // long as the text lists.
    for (Case c : {Case{0, 46, 46}, Case{1, 25, 25}, Case{2, 36, 0}, Case{3, 46, 46},
                   Case{4, 25, 25}, Case{5, 36, 0}}) {
        SCOPED_TRACE(c.set);
        CNihongoList list;
        list.InitializeNihongo(c.set);
        ExpectListSizes(list, c.size, c.strokes);
        EXPECT_EQ(list.SettingNumber(), c.set);
        const auto& entries = KanaSetEntries(c.set);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(list.m_strNihongoFileNameList[i], entries[i].fileName);
            EXPECT_EQ(list.m_strPronunciation[i], entries[i].label);
            EXPECT_EQ(list.m_strReibun[i], entries[i].reibun);
            EXPECT_EQ(list.m_strReibunPronunciation[i], entries[i].reibunPronunciation);
            // Without this guard, sets 2 and 5 would index into an empty stroke list.
            if (c.strokes) {
                EXPECT_EQ(list.m_nKakusuuList[i], entries[i].strokes);
            }
        }
    }
}

TEST_F(NihongoListTest, ASecondFillLeavesNothingOfTheFirst) {
    LoadTranslations();
    CNihongoList list;
    list.InitializeNihongo(0);
    // Going from 46 kana to 36 exposes both kinds of leftover: appending would give 82 texts, and
    // an untouched stroke list would still hold 46 counts.
    list.InitializeNihongo(2);
    ExpectListSizes(list, 36, 0);
    EXPECT_EQ(list.m_strNihongoFileNameList.front(), "kya");
    list.InitializeNihongo(4);
    ExpectListSizes(list, 25, 25);
    EXPECT_EQ(list.m_strNihongoFileNameList.front(), "ga_kana");
    EXPECT_EQ(list.m_nKakusuuList.front(), 4);
}

TEST_F(NihongoListTest, NumbersOutsideTheSetsLeaveEveryListEmpty) {
    LoadTranslations();
    for (int number : {6, -1, 100}) {
        CNihongoList list;
        // The list is filled first so that the refused number has something to clear; a fresh list
        // would be empty anyway.
        list.InitializeNihongo(0);
        list.InitializeNihongo(number);
        ExpectListSizes(list, 0, 0);
        EXPECT_EQ(list.SettingNumber(), -1);
    }
}

TEST_F(NihongoListTest, TranslationsAreOnePerKanaEvenWhenTheFileIsShort) {
    LoadTranslations();
    CNihongoList list;
    list.InitializeNihongo(0);
    EXPECT_EQ(list.m_strTranslate[5], "h5");
    EXPECT_EQ(list.m_strTranslate[45], "h45");

    list.InitializeNihongo(1);  // two translations for 25 kana
    ASSERT_EQ(list.m_strTranslate.size(), 25u);
    EXPECT_EQ(list.m_strTranslate[1], "d1");
    // Missing translations are padded with empty strings, so indexes 2 to 24 stay valid for a
    // caller that walks the kana.
    EXPECT_EQ(list.m_strTranslate[2], "");
    EXPECT_EQ(list.m_strTranslate[24], "");

    list.InitializeNihongo(5);  // no list at all
    ASSERT_EQ(list.m_strTranslate.size(), 36u);
    EXPECT_EQ(list.m_strTranslate[35], "");
}

TEST_F(NihongoListTest, TheTranslationsAreACopy) {
    LoadTranslations();
    CNihongoList list;
    list.InitializeNihongo(0);
    assets.Write("Text/french_translate.xml", "<T><Hiragana><w content=\"pluie\"/></Hiragana></T>");
    // Number 4 selects French and replaces the loaded translations, while the list keeps "h0"
    // until it is filled again.
    CTextManeger::setLanguage(4);
    EXPECT_EQ(list.m_strTranslate[0], "h0");
    list.InitializeNihongo(0);
    EXPECT_EQ(list.m_strTranslate[0], "pluie");
}

TEST_F(NihongoListTest, ReadingsAreShownUnchanged) {
    LoadTranslations();
    CNihongoList list;
    list.InitializeNihongo(0);
    EXPECT_EQ(list.m_strReibunPronunciation[17], "TSUBASA");
    list.InitializeNihongo(3);
    EXPECT_EQ(list.m_strReibunPronunciation[44], "TEWOFURU");
    EXPECT_EQ(HiraganaFileName(list.m_strNihongoFileNameList[0]), "a");
}

TEST_F(NihongoListTest, PublishesItsLists) {
    LoadTranslations();
    // The using-declaration keeps the base class's other Field overloads visible in this type,
    // where the override would otherwise hide them.
    struct Fields : eng::FieldWriter {
        std::map<std::string, std::string> values;
        void Field(const std::string& name, const std::string& value) override {
            values[name] = value;
        }
        using eng::FieldWriter::Field;
    } fields;
    CNihongoList list;
    list.InitializeNihongo(1);
    list.Publish(fields);
    EXPECT_EQ(fields.values["m_nSettingNumber"], "1");
    EXPECT_EQ(fields.values["m_strNihongoFileNameList"].rfind("ga,gi,gu,", 0), 0u);
    EXPECT_EQ(fields.values["m_nKakusuuList"].rfind("5,6,3,5,4,", 0), 0u);
    // A search from position 0 that returns 0 is a prefix test. The doubled comma is the third,
    // empty translation keeping its place.
    EXPECT_EQ(fields.values["m_strTranslate"].rfind("d0,d1,,", 0), 0u);
}

}  // namespace
