/*
 * Turns the adverts XML and the kana catalogue into the tips, lessons and translations the
 * desktop's own adverts show, and works out from the progress store which kana they should dwell
 * on. Authored lessons and those made from the catalogue share one step, which fills in kana,
 * reading and voice by file name. A kana is addressed by set number and index within the set, and
 * the same pair picks its meaning from the text catalogue. The two loaders each read the resource
 * for themselves, so neither has to run before the other.
 */
#include "ads/LocalAdvertContent.h"

#include <algorithm>
#include <cctype>

#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/RecentMistakes.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Xml.h"
#include "platform/store/ProgressStore.h"

namespace {

// The lesson's kana, reading and voice from the catalogue entry of its file; false when no set
// has that file.
bool FillFromCatalogue(eng::LocalLesson& lesson) {
    // Sets are searched in number order and the first entry with the file name wins. LESSON is
    // written only on a match, so a failed search leaves it as it was.
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const KanaEntry& entry : KanaSetEntries(set))
            if (entry.fileName == lesson.file) {
                // How a label splits into its kana depends on whether the set is a youon set.
                // FindKana passes the same flag, which keeps the two lookups in agreement.
                lesson.kana = KanaOfLabel(entry.label, IsYouonSet(set));
                lesson.reading = RomajiOfLabel(entry.label);
                lesson.voice = HiraganaFileName(entry.fileName);
                return true;
            }
    return false;
}

// The defaults stand for "not found": set and index -1 with a null entry. The callers test the
// entry before they use the other two.
struct CatalogueKana {
    int set = -1;
    int index = -1;
    const KanaEntry* entry = nullptr;
};

// The set and entry whose label's kana is KANA; set -1 when none is.
CatalogueKana FindKana(const std::string& kana) {
    for (int set = 0; set < kKanaSetCount; ++set) {
        const std::vector<KanaEntry>& entries = KanaSetEntries(set);
        // Each label is reduced to its kana before the comparison, so KANA has to come in the form
        // KanaOfLabel gives, not as a whole label.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (KanaOfLabel(entries[i].label, IsYouonSet(set)) == kana)
                return {set, static_cast<int>(i), &entries[i]};
    }
    return {};
}

std::string Lowercase(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and bytes above 127 are
    // negative where char is signed; hence the detour through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<eng::LocalTip> CatalogueTip(const std::string& kana) {
    const CatalogueKana found = FindKana(kana);
    if (!found.entry) return std::nullopt;
    const KanaEntry& entry = *found.entry;
    // With reading "ka", example word W and pronunciation "KASA", the text after the kana is
    // "[ka]", three spaces, W and "(kasa)".
    return eng::LocalTip{kana, kana + " [" + RomajiOfLabel(entry.label) + "]   " + entry.reibun +
                                   " (" + Lowercase(entry.reibunPronunciation) + ")"};
}

std::optional<eng::LocalLesson> CatalogueLesson(const std::string& kana) {
    const CatalogueKana found = FindKana(kana);
    if (!found.entry) return std::nullopt;
    eng::LocalLesson lesson;
    lesson.file = found.entry->fileName;
    // The file name was just taken from a catalogue entry, so this search meets at least that
    // entry. It supplies the kana, reading and voice; the word and meaning below come from the
    // entry found by kana.
    if (!FillFromCatalogue(lesson)) return std::nullopt;
    lesson.word = found.entry->reibun;
    lesson.wordReading = Lowercase(found.entry->reibunPronunciation);
    // The meanings run parallel to the set's entries, so the entry's index is also the meaning's.
    // Where the list is shorter, the meaning stays empty instead of being read past the end.
    const std::vector<std::string>& meanings = CTextManeger::TranslateList(found.set);
    if (found.index < static_cast<int>(meanings.size()))
        lesson.meaning = meanings[static_cast<std::size_t>(found.index)];
    return lesson;
}

eng::LocalAdsContent LoadLocalAdvertContent(const std::string& resource) {
    eng::LocalAdsContent content;
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) return content;  // logged by the loader
    eng::XmlNode root = doc.child("LocalAdverts");
    // There is no return here: the loop below simply has no children to visit, and the empty
    // content is returned.
    if (!root) eng::Log::Warn(resource + " has no LocalAdverts element; no tips or lessons");
    int entry = 0;
    for (eng::XmlNode node : root.children()) {
        std::string tag = node.name();
        if (tag.empty()) continue;  // text between the entries
        // The count starts at 1 and covers each named element, including those left out, so the
        // number in a warning is the position in the file. A Tip, a Label and then a faulty Lesson
        // give "entry 3 (Lesson)".
        std::string where = resource + ": entry " + std::to_string(++entry) + " (" + tag + ")";
        if (tag == "Tip") {
            eng::LocalTip tip{node.attribute("kana").as_string(), node.text().as_string()};
            if (tip.kana.empty() || tip.text.empty())
                eng::Log::Warn(where + " lacks its kana or text; left out");
            else
                content.tips.push_back(std::move(tip));
        } else if (tag == "Lesson") {
            eng::LocalLesson lesson;
            lesson.file = node.attribute("file").as_string();
            lesson.word = node.attribute("word").as_string();
            lesson.wordReading = node.attribute("wordReading").as_string();
            lesson.meaning = node.attribute("meaning").as_string();
            // The file name is not tested here. An absent one goes on to the catalogue search,
            // whose warning quotes it. That search runs only once the three authored texts are
            // present.
            if (lesson.word.empty() || lesson.wordReading.empty() || lesson.meaning.empty())
                eng::Log::Warn(where + " lacks its word, reading or meaning; left out");
            else if (!FillFromCatalogue(lesson))
                eng::Log::Warn(where + ": no kana has the file name '" + lesson.file +
                               "'; left out");
            else
                content.lessons.push_back(std::move(lesson));
        } else if (tag != "Label") {  // labels are the overlays' words, read with the translations
            eng::Log::Warn(where + " is not a Tip, a Lesson or a Label; left out");
        }
    }
    return content;
}

LocalAdvertTranslations LoadLocalAdvertTranslations(const std::string& resource) {
    LocalAdvertTranslations translations;
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) return translations;
    // Entries are keyed by their English text, so two with the same English share one set of
    // translations, and for a language given in both the later one stays.
    for (eng::XmlNode node : doc.child("LocalAdverts").children()) {
        const std::string tag = node.name();
        // A Lesson is translated by its meaning, other entries by their element text. A Label
        // reading "Close" with the attribute ja set to X gives translations["Close"]["ja"] = X.
        const std::string english = tag == "Lesson" ? node.attribute("meaning").as_string()
                                                    : std::string(node.text().as_string());
        if (english.empty()) continue;
        // Language 0 is skipped, so the translator finds nothing stored for it and answers with an
        // empty text.
        for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
            const std::string code = CTextManeger::LanguageTag(language);
            // An empty attribute counts as no translation. Storing it would gain nothing, since an
            // empty answer already means that the English is kept.
            if (eng::XmlAttribute text = node.attribute(code.c_str()); text && *text.value())
                translations[english][code] = text.value();
        }
    }
    return translations;
}

eng::LocalSdkTranslator LocalAdvertTranslator(LocalAdvertTranslations translations) {
    // The function owns its table, so it may outlive this call and be copied freely. The captured
    // table is const in here, which is why both lookups use find: operator[] would not compile,
    // and would add entries on a miss.
    return [translations = std::move(translations)](const std::string& english) -> std::string {
        auto texts = translations.find(english);
        if (texts == translations.end()) return "";
        auto text = texts->second.find(CTextManeger::LanguageTag(CTextManeger::LanguageNumber()));
        return text == texts->second.end() ? "" : text->second;
    };
}

std::vector<std::string> PractisedKana(const eng::ProgressStore& store) {
    // Keys not yet stored read as 0. The set number and the start are both range-checked before
    // they index anything, so stale or odd values end in an empty list.
    const int set = KanaSetNumber(store.GetInt(StoreKeys::kPracticeIsHiragana, 0),
                                  store.GetInt(StoreKeys::kPracticeCategoryNumber, 0));
    if (set < 0 || set >= kKanaSetCount) return {};
    const std::vector<KanaEntry>& entries = KanaSetEntries(set);
    const int start = store.GetInt(StoreKeys::kNihongoPracticeStartNumber, 0);
    if (start < 0 || start >= static_cast<int>(entries.size())) return {};
    int first = start, count = 3;  // a youon row: the three kana from the start
    if (const KanaRow* row = KanaRowByNumber(KanaRowNumberOf(set, start))) {
        first = row->firstIndex;
        count = row->count;
    }
    std::vector<std::string> kana;
    // The second condition cuts off a group that would run past the set: three kana from index 31
    // of a 33-entry set give only 31 and 32.
    for (int i = first; i < first + count && i < static_cast<int>(entries.size()); ++i)
        kana.push_back(KanaOfLabel(entries[static_cast<std::size_t>(i)].label, IsYouonSet(set)));
    // The kana chosen first, then the rest of its row.
    std::stable_partition(kana.begin(), kana.end(), [&](const std::string& k) {
        // The partition is stable, so the others keep their row order: a row of five from index 5
        // with start 7 comes out as 7, 5, 6, 8, 9.
        return k == KanaOfLabel(entries[static_cast<std::size_t>(start)].label, IsYouonSet(set));
    });
    return kana;
}

std::vector<std::string> FocusKana(const eng::ProgressStore& store, const std::string& scene) {
    std::vector<std::string> focus;
    if (scene == "TestScene") focus = RecentMistakes::Kana();
    // The mistakes keep their place at the front, and a practised kana already among them is not
    // repeated: mistakes B, D and practised A, B, C give B, D, A, C.
    for (const std::string& kana : PractisedKana(store))
        if (std::find(focus.begin(), focus.end(), kana) == focus.end()) focus.push_back(kana);
    return focus;
}
