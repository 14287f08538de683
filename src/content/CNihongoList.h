#pragma once
// The learning content of one kana set at a time, as six parallel lists indexed by kana index.
// Empty until InitializeNihongo; the translations are copied from the text catalogue.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class CNihongoList : public eng::Component {
  public:
    const char* ClassName() const override { return "CNihongoList"; }
    void Publish(eng::FieldWriter& out) const override;

    // Empties the lists, then fills them with set NSETTINGNUMBER (0-5); other numbers leave
    // them empty.
    void InitializeNihongo(int nSettingNumber);

    // Each appends one set to the emptied lists.
    void HiraganaSetting() { AppendSet(0); }
    void HiraganaDakuonSetting() { AppendSet(1); }
    void HiraganaYouonSetting() { AppendSet(2); }
    void KatakanaSetting() { AppendSet(3); }
    void KatakanaDakuonSetting() { AppendSet(4); }
    void KatakanaYouonSetting() { AppendSet(5); }

    // The set the lists hold, or -1.
    int SettingNumber() const { return m_nSettingNumber; }
    int Count() const { return static_cast<int>(m_strNihongoFileNameList.size()); }

    std::vector<std::string> m_strNihongoFileNameList;
    std::vector<std::string> m_strPronunciation;  // labels, "か[ka]"
    std::vector<int> m_nKakusuuList;              // stroke counts; empty for the youon sets
    std::vector<std::string> m_strReibun;
    std::vector<std::string> m_strReibunPronunciation;
    // One per kana; "" where the language's translation file lacks the entry.
    std::vector<std::string> m_strTranslate;

  private:
    void Clear();
    void AppendSet(int setNumber);
    int m_nSettingNumber = -1;
};
