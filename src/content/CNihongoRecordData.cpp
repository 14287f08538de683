/*
 * Holds the practice record of one kana: three counts and the moment of its last reward, kept in
 * the progress store under keys built from the kana's name. LoadNihongoRecordData has to come
 * first, because the name it sets picks the keys for the later writes. SaveNihongoRecordData
 * writes the counts back, while setPointGetTime stores the reward moment at once, and
 * getNokorijikan turns that moment into the countdown text.
 */
#include "content/CNihongoRecordData.h"

#include <algorithm>
#include <cstdint>

#include "content/StoreKeys.h"
#include "content/StoredMoments.h"
#include "platform/engine/DecimalText.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace {

// Pads a single character only, so 5 gives "05" and 59 stays "59".
std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Whole seconds, rounded down (so -0.5 s is -1 s).
std::int64_t FloorSeconds(eng::TimeSpan span) {
    std::int64_t seconds = span.ticks / eng::kTicksPerSecond;
    // Integer division drops the fraction towards zero, so a negative span with a remainder needs
    // one second less: -1.5 s divides to -1 and becomes -2.
    if (span.ticks % eng::kTicksPerSecond < 0) --seconds;
    return seconds;
}

}  // namespace

void CNihongoRecordData::Publish(eng::FieldWriter& out) const {
    out.Field("m_nPracticeCount", m_nPracticeCount);
    out.Field("m_nShutudaiCount", m_nShutudaiCount);
    out.Field("m_nMachigaiCount", m_nMachigaiCount);
    out.Field("m_PointGetTime", m_PointGetTime.ToIso());
    out.Field("m_strNihongoName", m_strNihongoName);
}

void CNihongoRecordData::LoadNihongoRecordData(const std::string& strNihongoName) {
    const eng::ProgressStore& store = eng::ProgressStore::Instance();
    m_strNihongoName = strNihongoName;
    m_nPracticeCount = store.GetInt(StoreKeys::PracticeCount(strNihongoName), 0);
    m_nShutudaiCount = store.GetInt(StoreKeys::ShutudaiCount(strNihongoName), 0);
    m_nMachigaiCount = store.GetInt(StoreKeys::MachigaiCount(strNihongoName), 0);

    const std::string stored = store.GetString(StoreKeys::PointGetTime(strNihongoName), "");
    std::optional<eng::DateTime> pointTime = eng::DateTime::FromStoredText(stored);
    if (!pointTime && !stored.empty())
        eng::Log::Warn("unreadable point time \"" + stored + "\" of " + strNihongoName +
                       "; taken as never");
    // "Never" is not written back: the key stays absent until a reward is paid.
    m_PointGetTime =
        pointTime ? *pointTime
                  : eng::DateTime::Now() - eng::TimeSpan::FromMinutes(kNeverRewardedMinutesAgo);
    // Skipped for the substituted "never" moment, which has no readable stored value to correct.
    if (pointTime)
        StoredMoments::PullBackFromFuture(StoreKeys::PointGetTime(m_strNihongoName), m_PointGetTime,
                                          eng::DateTime::Now());
}

void CNihongoRecordData::SaveNihongoRecordData() const {
    // The keys are built from the name, so without one the counts have no kana to be stored under
    // and stay in memory.
    if (m_strNihongoName.empty()) {
        eng::Log::Warn("practice record saved before a kana was loaded; nothing written");
        return;
    }
    eng::ProgressStore& store = eng::ProgressStore::Instance();
    store.SetInt(StoreKeys::PracticeCount(m_strNihongoName), m_nPracticeCount);
    store.SetInt(StoreKeys::ShutudaiCount(m_strNihongoName), m_nShutudaiCount);
    store.SetInt(StoreKeys::MachigaiCount(m_strNihongoName), m_nMachigaiCount);
}

std::string CNihongoRecordData::getMachigauKakuritu() const {
    double rate = 0;
    // With either count at 0 the rate stays 0, which also keeps a zero divisor out. 3 of 8 gives
    // 37.5; 5 of 4 gives 125, which the clamp cuts to 100.
    if (m_nMachigaiCount != 0 && m_nShutudaiCount != 0)
        rate = static_cast<double>(m_nMachigaiCount) * 100.0 / m_nShutudaiCount;
    // Counts kept by two screens can disagree; a rate is still a rate.
    rate = std::clamp(rate, 0.0, 100.0);
    return eng::FixedText(rate, 1) + "%";
}

void CNihongoRecordData::setPointGetTime() {
    // Set before the name check, so the countdown restarts in memory even when nothing can be
    // stored.
    m_PointGetTime = eng::DateTime::Now();
    if (m_strNihongoName.empty()) {
        eng::Log::Warn("point time set before a kana was loaded; not stored");
        return;
    }
    eng::ProgressStore::Instance().SetString(StoreKeys::PointGetTime(m_strNihongoName),
                                             m_PointGetTime.ToStoredText());
}

std::string CNihongoRecordData::getNokorijikan() {
    const eng::DateTime now = eng::DateTime::Now();
    // The clock set back while the kana is shown: the wait restarts now, no longer than itself.
    if (!m_strNihongoName.empty())
        StoredMoments::PullBackFromFuture(StoreKeys::PointGetTime(m_strNihongoName), m_PointGetTime,
                                          now);
    else if (m_PointGetTime > now)
        m_PointGetTime = now;
    const eng::TimeSpan elapsed = now - m_PointGetTime;
    // The finished wait reads "0", which differs from the "00:00" shown during the window's last
    // second.
    if (elapsed >= eng::TimeSpan::FromMinutes(kRewardWindowMinutes)) return "0";
    // Seconds left, counted down from 04:59 at the reward.
    const std::int64_t left = kRewardWindowMinutes * 60 - 1 - FloorSeconds(elapsed);
    // With 61.2 s elapsed, 299 - 61 leaves 238 seconds, which reads "03:58".
    return TwoDigits(left / 60) + ":" + TwoDigits(left % 60);
}
