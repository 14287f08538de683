/*
 * Binds the shared slider behaviour to the voice volume's store key and default; the base class
 * does the reading and tracking.
 */
#pragma once
#include "content/StoreKeys.h"
#include "handwriting/VolumeSlider.h"

// The voice volume slider "HatuonSlider".
class CWritePracticeSceneHatuonVolumeSlider : public VolumeSlider {
  public:
    CWritePracticeSceneHatuonVolumeSlider()
        : VolumeSlider(StoreKeys::kWritePracticeHatuonVolume, StoreKeys::kDefaultHatuonVolume) {}
    const char* ClassName() const override { return "CWritePracticeSceneHatuonVolumeSlider"; }
};
