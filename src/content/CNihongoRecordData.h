#pragma once
// What the app remembers about one kana: complete handwritings, test questions, wrong answers and
// the time of its last timed coin reward. Loaded for one kana at a time from the progress store.
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class CNihongoRecordData : public eng::Component {
  public:
    const char* ClassName() const override { return "CNihongoRecordData"; }
    void Publish(eng::FieldWriter& out) const override;

    // Replaces every field with the record of file name STRNIHONGONAME.
    void LoadNihongoRecordData(const std::string& strNihongoName);
    // Writes the four counts (not the point time).
    void SaveNihongoRecordData() const;

    // Each count stops at the largest 32-bit value instead of wrapping.
    void PracticeCountUp() { m_nPracticeCount = eng::SaturatingAdd(m_nPracticeCount, 1); }
    void MemoryCountUp() { m_nMemoryCount = eng::SaturatingAdd(m_nMemoryCount, 1); }
    void ShutudaiCountCountUp() { m_nShutudaiCount = eng::SaturatingAdd(m_nShutudaiCount, 1); }
    void MachigaiCountCountUp() { m_nMachigaiCount = eng::SaturatingAdd(m_nMachigaiCount, 1); }

    // The wrong-answer rate with one decimal and "%": "0.0%", "33.3%", "100.0%".
    std::string getMachigauKakuritu() const;
    // Sets the point time to now and stores it at once.
    void setPointGetTime();
    // "0" when the next timed reward is due, else the time left as "MM:SS".
    std::string getNokorijikan();

    static constexpr int kRewardWindowMinutes = 5;
    // A kana never rewarded counts as rewarded this long ago, so its first reward is due.
    static constexpr int kNeverRewardedMinutesAgo = 10;

    int m_nPracticeCount = 0;
    int m_nMemoryCount = 0;  // completions written from memory
    int m_nShutudaiCount = 0;
    int m_nMachigaiCount = 0;
    eng::DateTime m_PointGetTime;
    std::string m_strNihongoName;
};
