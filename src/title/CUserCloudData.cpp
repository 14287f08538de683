/*
 * Stores leaderboard times, given as float milliseconds, as time spans of whole milliseconds:
 * 1234.6 becomes 1235, and halves round away from zero.
 */
#include "title/CUserCloudData.h"

#include <cmath>

namespace {
eng::TimeSpan WholeMilliseconds(float fTime) {
    return eng::TimeSpan::FromMilliseconds(std::round(static_cast<double>(fTime)));
}
}  // namespace

void CUserCloudData::CUserLeaderBoardScore::SetBestRecordTime(float fTime) {
    m_BestRecordTime = WholeMilliseconds(fTime);
}

void CUserCloudData::CUserLeaderBoardScore::SetTopRecordTime(float fTime) {
    m_TopRecrodTime = WholeMilliseconds(fTime);
}
