#pragma once
// The test screen's answer to a retry video: watched, the questions go and the count-down of
// a second pass over the missed ones starts; skipped, the result page follows half a second
// after the video has closed.
#include "ads/RewardVideoHooks.h"

class TestRetryVideo : public IRewardVideoRetry {
  public:
    static constexpr int kRetryCountdownFrom = 5;
    static constexpr float kResultStartDelay = 0.5f;

    void RetryVideoOpening() override;
    void RetryVideoWatched() override;
    void RetryVideoSkipped() override;
};
