/*
 * Turns a language number into two XML resource names and fills static tables from them, which the
 * look-ups then read. Start and setLanguage set the number first and load afterwards, since both
 * loaders derive their file name from it. Each loader falls back to the English file on its own,
 * so interface texts and translations can end up in different languages. SetTextObject,
 * GetTextObject and GetTextNaming read the section named after the active scene. Nothing here
 * locks the tables, so a reload must not overlap a look-up on another thread.
 */
#include "content/CTextManeger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/os/Device.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Widgets.h"

// Without a value nothing has been loaded; an engaged but empty list means loading finished and
// found no sections. IsLoaded tells only these two states apart.
std::optional<std::vector<CTextManeger::SceneTextStructure>> CTextManeger::m_TextList;
// The six lists belong to kana sets 0 to 5 in this order, and a position in a list is the kana's
// index in its set.
std::vector<std::string> CTextManeger::m_strHiraganaReibunTranslateTextList;
std::vector<std::string> CTextManeger::m_strHiraganaDakuonReibunTranslateTextList;
std::vector<std::string> CTextManeger::m_strHiraganaYouonReibunTranslateTextList;
std::vector<std::string> CTextManeger::m_strKatakanaReibunTranslateTextList;
std::vector<std::string> CTextManeger::m_strKatakanaDakuonReibunTranslateTextList;
std::vector<std::string> CTextManeger::m_strKatakanaYouonReibunTranslateTextList;
// Held exactly as stored or passed in, possibly out of range; the functions that turn it into a
// file name or tag do the range check.
int CTextManeger::m_nLanguageNumber = 0;

namespace {

// File stems by language number: 9 is Chinese in simplified characters, 10 in traditional ones
// (with Taiwan's usage where the words differ).
const char* const kFileStems[CTextManeger::kLanguageCount] = {
    "english",    "japanese", "korean",  "italiano",           "french", "deutsch", "spanish",
    "portuguese", "russian",  "chinese", "chinese_traditional"};
// Serves both as an index into the stem and tag tables and as the fallback language, so English
// has to stay first in both.
constexpr int kEnglish = 0;

std::string Lowercase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> SplitTag(const std::string& tag) {
    // Starting with one empty part means the result is never empty, so the caller may take front()
    // even for an empty tag. "pt-br" gives "pt" and "br".
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A font size is a positive decimal integer, nothing else.
std::optional<int> ParseFontSize(const char* text) {
    // std::from_chars needs a begin and an end pointer; the string supplies both and keeps the
    // characters alive while END is compared.
    const std::string value(text);
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Requiring END at the last character rejects "12px", and from_chars itself rejects " 12",
    // "+12" and numbers too large for int. "0" and "-3" parse but fail the last test.
    if (error != std::errc() || end != value.data() + value.size() || size <= 0)
        return std::nullopt;
    return size;
}

// Every element named NAME at any depth, in document order.
void ForEachElementNamed(const eng::XmlNode& root, const char* name,
                         const std::function<void(const eng::XmlNode&)>& visit) {
    for (eng::XmlNode child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // The name must match in full, so "Hiragana" does not pick up "HiraganaDakuon". The search
        // goes on inside a matching element, so nested ones of the same name are visited too,
        // after their parent.
        if (std::string(child.name()) == name) visit(child);
        ForEachElementNamed(child, name, visit);
    }
}

eng::XmlNode ElementChild(const eng::XmlNode& node, int position) {
    int seen = 0;
    for (eng::XmlNode child = node.first_child(); child; child = child.next_sibling()) {
        // Text and other non-element nodes are not counted, so they cannot shift the position of
        // the elements after them.
        if (child.type() != pugi::node_element) continue;
        if (seen++ == position) return child;
    }
    // A null node. Reading an attribute from it gives a null attribute, which InputDataFromNode
    // turns into a rejected entry.
    return {};
}

}  // namespace

CTextManeger::TextStructure CTextManeger::SceneTextStructure::getTextStructure(
    const std::string& strTextId) const {
    int index = GetIndexNumber(strTextId);
    // The error entry carries the id that was asked for; callers recognise it by its text, not by
    // its id.
    if (index < 0) return TextStructure{strTextId, kErrorText, kErrorFontSize};
    return strTextList[static_cast<std::size_t>(index)];
}

int CTextManeger::SceneTextStructure::GetIndexNumber(const std::string& strTextId) const {
    // Linear search in file order: if an id occurs twice in a section, the later entry is kept but
    // never found.
    for (std::size_t i = 0; i < strTextList.size(); ++i)
        if (strTextList[i].strID == strTextId) return static_cast<int>(i);
    return -1;
}

// A language taken from the device is not written to the store, so the next Start asks the device
// again until setLanguage has stored a choice.
void CTextManeger::Start() {
    int stored =
        eng::ProgressStore::Instance().GetInt(StoreKeys::kLanguage, StoreKeys::kLanguageUnset);
    if (stored == StoreKeys::kLanguageUnset)
        CheckLanguageNumber();
    else
        m_nLanguageNumber = stored;  // out-of-range values read the English files
    UITextLoad();
    ReibunTextLoad();
}

void CTextManeger::CheckLanguageNumber() {
    m_nLanguageNumber = LanguageNumberForTag(eng::Device::SystemLanguage());
}

void CTextManeger::setLanguage(int nLanguageNumber) {
    // The number is neither checked nor corrected before it is stored; an out-of-range one comes
    // back on the next Start and again selects the English files.
    m_nLanguageNumber = nLanguageNumber;
    eng::ProgressStore::Instance().SetInt(StoreKeys::kLanguage, nLanguageNumber);
    UITextLoad();
    ReibunTextLoad();
}

void CTextManeger::UITextLoad() {
    // Dropped before reading, so that texts of the previous language cannot remain if both files
    // fail.
    m_TextList.reset();
    const std::string resource = InterfaceTextResource(m_nLanguageNumber);
    if (LoadInterfaceFile(resource)) return;
    const std::string english = InterfaceTextResource(kEnglish);
    // For English, and for any number that maps to it, the fallback is the file that has just
    // failed, so it is not read a second time.
    if (resource != english) {
        eng::Log::Warn("interface texts " + resource + " unusable; using " + english);
        if (LoadInterfaceFile(english)) return;
    }
    // Loaded but empty: every look-up shows the error text, and screens do not retry.
    eng::Log::Error("no usable interface text file; every text shows the error entry");
    // Engages the optional with an empty vector: IsLoaded becomes true, while getTextStructure
    // still returns nullopt because no section matches.
    m_TextList.emplace();
}

bool CTextManeger::LoadInterfaceFile(const std::string& resource) {
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) return false;
    // Sections collect in a local list and replace m_TextList only at the end, so a failed load
    // leaves the member as it was. A readable file without any Scene element still counts as
    // success and triggers no fallback.
    std::vector<SceneTextStructure> sections;
    ForEachElementNamed(doc, "Scene", [&](const eng::XmlNode& scene) {
        SceneTextStructure section;
        section.strSceneName = scene.attribute("id").as_string();
        for (eng::XmlNode node = scene.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) {
                eng::Log::Warn(resource + ": text between the entries of " + section.strSceneName +
                               " skipped");
                continue;
            }
            // One bad entry costs only itself; the rest of the section still loads, and a look-up
            // of the skipped id gives the error entry.
            if (auto entry = InputDataFromNode(node)) {
                section.strTextList.push_back(std::move(*entry));
            } else {
                eng::Log::Warn(resource + ": entry \"" + node.attribute("id").as_string() +
                               "\" of " + section.strSceneName +
                               " lacks its text or a valid font size; skipped");
            }
        }
        // Sections with the same name are not merged; look-ups stop at the first one.
        sections.push_back(std::move(section));
    });
    m_TextList = std::move(sections);
    return true;
}

std::optional<CTextManeger::TextStructure> CTextManeger::InputDataFromNode(
    const eng::XmlNode& node) {
    const eng::XmlAttribute id = node.attribute("id");
    // The two children are found by position, text first and font size second; their element names
    // are not checked.
    const eng::XmlAttribute text = ElementChild(node, 0).attribute("content");
    const eng::XmlAttribute size = ElementChild(node, 1).attribute("content");
    // Tests whether the attributes exist, not whether they are filled: an empty text is accepted,
    // while an empty font size fails in ParseFontSize.
    if (!id || !text || !size) return std::nullopt;
    std::optional<int> fontSize = ParseFontSize(size.value());
    if (!fontSize) return std::nullopt;
    return TextStructure{id.value(), text.value(), *fontSize};
}

void CTextManeger::ReibunTextInitilize() {
    for (int set = 0; set < 6; ++set) {
        std::vector<std::string>* list = MutableTranslateList(set);
        list->clear();
        // clear() keeps the capacity; this asks the library to give the memory back, which it may
        // decline.
        list->shrink_to_fit();
    }
}

void CTextManeger::ReibunTextLoad() {
    // LoadTranslationFile appends, so the lists have to be emptied first or a language change
    // would add the new words after the old ones. A failed load returns before appending, so the
    // English attempt also starts from empty lists.
    ReibunTextInitilize();
    const std::string resource = TranslationResource(m_nLanguageNumber);
    if (LoadTranslationFile(resource)) return;
    const std::string english = TranslationResource(kEnglish);
    if (resource != english) {
        eng::Log::Warn("translations " + resource + " unusable; using " + english);
        if (LoadTranslationFile(english)) return;
    }
    eng::Log::Error("no usable translation file; example words show no translation");
}

bool CTextManeger::LoadTranslationFile(const std::string& resource) {
    eng::XmlDocument doc;
    if (!eng::LoadXmlResource(doc, resource)) return false;
    // The order must match the set numbers in MutableTranslateList, or translations land in
    // another set's list.
    static const char* const kSetElements[6] = {"Hiragana", "HiraganaDakuon", "HiraganaYouon",
                                                "Katakana", "KatakanaDakuon", "KatakanaYouon"};
    for (int set = 0; set < 6; ++set) {
        std::vector<std::string>& list = *MutableTranslateList(set);
        ForEachElementNamed(doc, kSetElements[set], [&](const eng::XmlNode& element) {
            for (eng::XmlNode child = element.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                // Logged before the push, so list.size() is the index this entry is about to take.
                if (!child.attribute("content"))
                    eng::Log::Warn(resource + ": " + kSetElements[set] + " entry " +
                                   std::to_string(list.size()) + " has no content");
                // Kept even when empty, so that later entries stay at their kana index.
                list.push_back(InputDataFromNodeReibun(child));
            }
        });
    }
    return true;
}

std::string CTextManeger::InputDataFromNodeReibun(const eng::XmlNode& node) {
    // A missing attribute reads as an empty string, which keeps the entry's place in the list.
    return node.attribute("content").as_string();
}

std::optional<CTextManeger::TextStructure> CTextManeger::getTextStructure(
    const std::string& strSceneName, const std::string& TextId) {
    // There are two kinds of failure: nullopt when nothing is loaded or no section fits, and the
    // error entry when the section exists but lacks the id.
    if (!m_TextList) return std::nullopt;
    for (const SceneTextStructure& section : *m_TextList)
        if (section.strSceneName == strSceneName) return section.getTextStructure(TextId);
    return std::nullopt;
}

void CTextManeger::SetTextObject(const std::string& strObjectName, const std::string& TextID) {
    const std::string& scene = eng::World::Get().ActiveSceneName();
    std::optional<TextStructure> entry = getTextStructure(scene, TextID);
    if (!entry) {
        eng::Log::Warn("no texts for screen " + scene + "; " + strObjectName + " not labelled");
        return;
    }
    // Only a warning: the widget is still given the error text at size 14, which makes a missing
    // id visible on the screen.
    if (entry->strText == kErrorText && entry->nFontSize == kErrorFontSize)
        eng::Log::Warn("text id " + TextID + " missing from screen " + scene);
    eng::GameObject* object = eng::Find(strObjectName);
    if (!object) {
        eng::Log::Warn("SetTextObject: no object " + strObjectName + " on " + scene);
        return;
    }
    eng::Text* text = object->GetComponent<eng::Text>();
    if (!text) {
        eng::Log::Warn("SetTextObject: object " + strObjectName + " has no text widget");
        return;
    }
    text->SetText(entry->strText);
    text->SetFontSize(entry->nFontSize);
}

std::string CTextManeger::GetTextObject(const std::string& TextID) {
    const std::string& scene = eng::World::Get().ActiveSceneName();
    std::optional<TextStructure> entry = getTextStructure(scene, TextID);
    if (!entry) {
        eng::Log::Warn("no texts for screen " + scene + "; text id " + TextID + " unresolved");
        // Callers always get a string to show, whether the section or only the id is missing.
        return kErrorText;
    }
    if (entry->strText == kErrorText)
        eng::Log::Warn("text id " + TextID + " missing from " + scene);
    return entry->strText;
}

std::string CTextManeger::GetTextNaming(const std::string& TextID, const std::string& kana) {
    static const std::string kPlace = "{kana}";
    std::string text = GetTextObject(TextID);
    const std::size_t at = text.find(kPlace);
    // With "あ", the text "riga {kana}" becomes "riga あ", and " row" becomes "あ row". Only the
    // first placeholder is replaced. A missing id has no placeholder either, so the kana ends up
    // in front of the error text.
    if (at == std::string::npos) return kana + text;
    return text.replace(at, kPlace.size(), kana);
}

std::vector<std::string>* CTextManeger::MutableTranslateList(int setNumber) {
    switch (setNumber) {
        case 0:
            return &m_strHiraganaReibunTranslateTextList;
        case 1:
            return &m_strHiraganaDakuonReibunTranslateTextList;
        case 2:
            return &m_strHiraganaYouonReibunTranslateTextList;
        case 3:
            return &m_strKatakanaReibunTranslateTextList;
        case 4:
            return &m_strKatakanaDakuonReibunTranslateTextList;
        case 5:
            return &m_strKatakanaYouonReibunTranslateTextList;
        default:
            return nullptr;
    }
}

const std::vector<std::string>& CTextManeger::TranslateList(int setNumber) {
    // Gives an unknown set number something to refer to. For sets 0 to 5 the reference is to the
    // live list, whose contents change on every reload.
    static const std::vector<std::string> none;
    const std::vector<std::string>* list = MutableTranslateList(setNumber);
    return list ? *list : none;
}

std::string CTextManeger::InterfaceTextResource(int nLanguageNumber) {
    // Number 0 fails the first test and reaches English through the fallback. Number 3 gives
    // "Text/italiano", and TranslationResource adds "_translate" to that.
    const int n =
        nLanguageNumber >= 1 && nLanguageNumber < kLanguageCount ? nLanguageNumber : kEnglish;
    return std::string("Text/") + kFileStems[n];
}

std::string CTextManeger::TranslationResource(int nLanguageNumber) {
    return InterfaceTextResource(nLanguageNumber) + "_translate";
}

std::string CTextManeger::LanguageTag(int nLanguageNumber) {
    // Must keep the order of kFileStems. The first nine tags also have to stay lowercase and
    // without subtags, because LanguageNumberForTag compares them with the lowercased first part.
    static const char* const kTags[kLanguageCount] = {"en", "ja", "ko", "it",      "fr",     "de",
                                                      "es", "pt", "ru", "zh-Hans", "zh-Hant"};
    return nLanguageNumber >= 0 && nLanguageNumber < kLanguageCount ? kTags[nLanguageNumber]
                                                                    : kTags[kEnglish];
}

int CTextManeger::LanguageNumberForTag(const std::string& tag) {
    // "pt-BR" becomes "pt" and "br" and yields 7; the region matters only for Chinese.
    const std::vector<std::string> parts = SplitTag(Lowercase(tag));
    const std::string& language = parts.front();
    for (int n = 0; n < 9; ++n)  // the languages before the two Chinese ones
        if (language == LanguageTag(n)) return n;
    if (language != "zh") return kEnglish;
    // A script subtag decides; without one, a region that writes simplified characters does;
    // Chinese with neither is language 10.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return 9;
        if (parts[i] == "hant") return 10;
    }
    // Runs only after no script subtag was found, so "zh-SG" gives 9 but "zh-Hant-MY" has already
    // returned 10. "zh-TW" matches nothing here and gets 10 below.
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "cn" || parts[i] == "sg" || parts[i] == "my") return 9;
    return 10;
}

void CTextManeger::Unload() {
    // The stored language choice is left alone; Start or setLanguage has to run before texts are
    // available again.
    m_TextList.reset();
    ReibunTextInitilize();
    m_nLanguageNumber = 0;
}
