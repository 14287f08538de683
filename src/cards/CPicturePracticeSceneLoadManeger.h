#pragma once
#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"

// Labels the picture-card screen and its dialogs, shows the coin balance, and offers the
// coins-for-a-video button once a video may be shown.
class CPicturePracticeSceneLoadManeger : public eng::Component, public IRewardVideoOffer {
  public:
    static constexpr float kRetryDelay = 3.0f;
    const char* ClassName() const override { return "CPicturePracticeSceneLoadManeger"; }
    void Start() override;
    void RewardVideoLoad() override;
};
