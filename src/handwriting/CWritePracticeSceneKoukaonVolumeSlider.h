/*
 * Binds the shared slider behaviour to the effects volume's own store key and default, so the two
 * volumes are kept apart.
 */
#pragma once
#include "content/StoreKeys.h"
#include "handwriting/VolumeSlider.h"

// The effects volume slider "KoukaonSlider".
class CWritePracticeSceneKoukaonVolumeSlider : public VolumeSlider {
  public:
    CWritePracticeSceneKoukaonVolumeSlider()
        : VolumeSlider(StoreKeys::kWritePracticeKoukaonVolume, StoreKeys::kDefaultKoukaonVolume) {}
    const char* ClassName() const override { return "CWritePracticeSceneKoukaonVolumeSlider"; }
};
