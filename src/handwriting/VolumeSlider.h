#pragma once
#include "platform/engine/Object.h"

namespace eng {
class Slider;
}

// A volume slider of the volume dialog, in tenths (0-10): starts at its stored value and follows
// the user's moves; storing is the dialog's OK button's job.
class VolumeSlider : public eng::Component {
  public:
    VolumeSlider(const char* key, int defaultVolume) : m_key(key), m_nVolume(defaultVolume) {}
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    eng::Slider* slider = nullptr;

  private:
    const char* m_key;

  public:
    int m_nVolume;
};
