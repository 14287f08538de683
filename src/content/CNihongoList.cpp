/*
 * Fills parallel lists with the content of one kana set, so that one kana index reads the file
 * name, label, example word and translation alike. InitializeNihongo empties the lists and picks
 * the set; AppendSet then copies the kana entries and the matching translations from CTextManeger.
 * The text catalogue has to be loaded first, or the translations come out empty.
 */
#include "content/CNihongoList.h"

#include <type_traits>

#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "platform/engine/Log.h"

namespace {
template <class T>
std::string Join(const std::vector<T>& items) {
    std::string text;
    for (const T& item : items) {
        if (!text.empty()) text += ',';
        // The branch must be chosen at compile time, since std::to_string does not accept a
        // std::string. Stroke counts 3 and 2 become "3,2".
        if constexpr (std::is_same_v<T, std::string>)
            text += item;
        else
            text += std::to_string(item);
    }
    return text;
}
}  // namespace

void CNihongoList::Publish(eng::FieldWriter& out) const {
    out.Field("m_nSettingNumber", m_nSettingNumber);
    out.Field("m_strNihongoFileNameList", Join(m_strNihongoFileNameList));
    out.Field("m_strPronunciation", Join(m_strPronunciation));
    out.Field("m_nKakusuuList", Join(m_nKakusuuList));
    out.Field("m_strReibun", Join(m_strReibun));
    out.Field("m_strReibunPronunciation", Join(m_strReibunPronunciation));
    out.Field("m_strTranslate", Join(m_strTranslate));
}

// Clearing comes first, so an unknown number leaves empty lists and set number -1 rather than the
// previous set.
void CNihongoList::InitializeNihongo(int nSettingNumber) {
    Clear();
    switch (nSettingNumber) {
        case 0:
            HiraganaSetting();
            break;
        case 1:
            HiraganaDakuonSetting();
            break;
        case 2:
            HiraganaYouonSetting();
            break;
        case 3:
            KatakanaSetting();
            break;
        case 4:
            KatakanaDakuonSetting();
            break;
        case 5:
            KatakanaYouonSetting();
            break;
        default:
            eng::Log::Warn("no kana set " + std::to_string(nSettingNumber) + "; lists left empty");
            break;
    }
}

void CNihongoList::Clear() {
    m_strNihongoFileNameList.clear();
    m_strPronunciation.clear();
    m_nKakusuuList.clear();
    m_strReibun.clear();
    m_strReibunPronunciation.clear();
    m_strTranslate.clear();
    m_nSettingNumber = -1;
}

// Nothing is cleared here: a second call in a row would put two sets into the lists while
// m_nSettingNumber named only the later one.
void CNihongoList::AppendSet(int setNumber) {
    const std::vector<KanaEntry>& entries = KanaSetEntries(setNumber);
    for (const KanaEntry& e : entries) m_strNihongoFileNameList.push_back(e.fileName);
    for (const KanaEntry& e : entries) m_strPronunciation.push_back(e.label);
    // For a set without stroke counts the list stays empty instead of holding zeros, so check its
    // size before indexing it by kana.
    if (KanaSetHasStrokes(setNumber))
        for (const KanaEntry& e : entries) m_nKakusuuList.push_back(e.strokes);
    for (const KanaEntry& e : entries) m_strReibun.push_back(e.reibun);
    for (const KanaEntry& e : entries) m_strReibunPronunciation.push_back(e.reibunPronunciation);

    // A copy: a later language change does not alter what this screen shows. Exactly one
    // translation per kana, so readers may index it like the other lists.
    const std::vector<std::string>& translations = CTextManeger::TranslateList(setNumber);
    if (translations.size() != entries.size())
        eng::Log::Warn("kana set " + std::to_string(setNumber) + " has " +
                       std::to_string(translations.size()) + " translations for " +
                       std::to_string(entries.size()) + " kana");
    // The number of kana sets the length: with 3 kana and 2 translations the third becomes "", and
    // surplus translations are dropped.
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_strTranslate.push_back(i < translations.size() ? translations[i] : "");
    m_nSettingNumber = setNumber;
}
