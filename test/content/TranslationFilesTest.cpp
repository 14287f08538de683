// The shipped translation files: one translation per example word, in kana order, for every
// language the title screen offers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ContentTestSupport.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "platform/engine/Xml.h"

namespace {

using content_test::ContentTest;

// Indexed by set number, so the order must match the numbering that TranslateList, KanaSetSize and
// KanaSetEntries use. EntriesAreInKanaOrder also looks up XML elements by these exact names.
const char* const kSetElements[6] = {"Hiragana", "HiraganaDakuon", "HiraganaYouon",
                                     "Katakana", "KatakanaDakuon", "KatakanaYouon"};

class TranslationFilesTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The resource root is shared static state, so the old value is kept here and put back in
        // TearDown; otherwise later tests in the same process would read from this folder.
        m_previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(KANA_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        eng::Resources::SetRoot(m_previousRoot);
        ContentTest::TearDown();
    }
    std::string m_previousRoot;
};

TEST_F(TranslationFilesTest, EveryLanguageHasOneTranslationPerKana) {
    for (int language = 0; language < CTextManeger::kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        // Clearing first ties the log check below to this language alone; a message left by an
        // earlier one would fail it too.
        eng::Log::ClearRecent();
        CTextManeger::setLanguage(language);
        EXPECT_FALSE(content_test::LogContains("_translate"));  // read without a fallback
        for (int set = 0; set < kKanaSetCount; ++set) {
            const auto& list = CTextManeger::TranslateList(set);
            // A wrong size ends the whole test, while an empty entry is only recorded and the loop
            // goes on.
            ASSERT_EQ(static_cast<int>(list.size()), KanaSetSize(set)) << kSetElements[set];
            for (std::size_t i = 0; i < list.size(); ++i)
                EXPECT_FALSE(list[i].empty()) << kSetElements[set] << " " << i;
        }
    }
}

TEST_F(TranslationFilesTest, EntriesAreInKanaOrder) {
    // Each entry names the example word it translates, so a shifted list shows here.
    for (int language = 0; language < CTextManeger::kLanguageCount; ++language) {
        const std::string resource = CTextManeger::TranslationResource(language);
        SCOPED_TRACE(resource);
        eng::XmlDocument doc;
        ASSERT_TRUE(eng::LoadXmlResource(doc, resource));
        for (int set = 0; set < kKanaSetCount; ++set) {
            const auto& entries = KanaSetEntries(set);
            std::size_t index = 0;
            const eng::XmlNode element = doc.find_node(
                [&](const eng::XmlNode& n) { return std::string(n.name()) == kSetElements[set]; });
            for (eng::XmlNode word : element.children()) {
                // Guards the entries[index] read below: a surplus word stops the test before it
                // can index past the end.
                ASSERT_LT(index, entries.size());
                EXPECT_EQ(std::string(word.attribute("kana").as_string()), entries[index].reibun)
                    << kSetElements[set] << " " << index;
                ++index;
            }
            // Catches a list that is too short, including an element without children, where index
            // stays 0.
            EXPECT_EQ(index, entries.size()) << kSetElements[set];
        }
    }
}

TEST_F(TranslationFilesTest, NonEnglishFilesAreTranslated) {
    CTextManeger::setLanguage(0);
    // Holds copies of all sets' words in one flat list, so they can still be compared after the
    // language changes.
    std::vector<std::string> english;
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const std::string& t : CTextManeger::TranslateList(set)) english.push_back(t);
    for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        CTextManeger::setLanguage(language);
        // The position i runs on across sets and is not reset, so it matches the flat English list
        // only while each set has the same size in both languages.
        std::size_t same = 0, i = 0;
        for (int set = 0; set < kKanaSetCount; ++set)
            for (const std::string& t : CTextManeger::TranslateList(set)) same += t == english[i++];
        // Loanwords such as "Panda" or "Golf" may stay the same; most words may not.
        EXPECT_LT(same, english.size() / 5);
    }
}

}  // namespace
