#pragma once
#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"

// Labels the handwriting screen, shows the balance and offers the reward video when one is ready.
class CWritePracticeSceneLoadManeger : public eng::Component, public IRewardVideoOffer {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneLoadManeger"; }
    void Start() override;
    void RewardVideoLoad() override;
};
