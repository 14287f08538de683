#include "ads/LocalAdvertContent.h"

#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Xml.h"

namespace {

// The lesson's kana, reading and voice from the catalogue entry of its file; false when no set
// has that file.
bool FillFromCatalogue(eng::LocalLesson& lesson) {
    for (int set = 0; set < kKanaSetCount; ++set)
        for (const KanaEntry& entry : KanaSetEntries(set))
            if (entry.fileName == lesson.file) {
                lesson.kana = KanaOfLabel(entry.label, IsYouonSet(set));
                lesson.reading = RomajiOfLabel(entry.label);
                lesson.voice = HiraganaFileName(entry.fileName);
                return true;
            }
    return false;
}

}  // namespace

eng::LocalAdsContent LoadLocalAdvertContent(const std::string& resource) {
    eng::LocalAdsContent content;
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) return content;  // logged by the loader
    eng::XmlNode root = doc.child("LocalAdverts");
    if (!root) eng::Log::Warn(resource + " has no LocalAdverts element; no tips or lessons");
    int entry = 0;
    for (eng::XmlNode node : root.children()) {
        std::string tag = node.name();
        if (tag.empty()) continue;  // text between the entries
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
    for (eng::XmlNode node : doc.child("LocalAdverts").children()) {
        const std::string tag = node.name();
        const std::string english = tag == "Lesson" ? node.attribute("meaning").as_string()
                                                    : std::string(node.text().as_string());
        if (english.empty()) continue;
        for (int language = 1; language < CTextManeger::kLanguageCount; ++language) {
            const std::string code = CTextManeger::LanguageTag(language);
            if (eng::XmlAttribute text = node.attribute(code.c_str()); text && *text.value())
                translations[english][code] = text.value();
        }
    }
    return translations;
}

eng::LocalSdkTranslator LocalAdvertTranslator(LocalAdvertTranslations translations) {
    return [translations = std::move(translations)](const std::string& english) -> std::string {
        auto texts = translations.find(english);
        if (texts == translations.end()) return "";
        auto text = texts->second.find(CTextManeger::LanguageTag(CTextManeger::LanguageNumber()));
        return text == texts->second.end() ? "" : text->second;
    };
}
