#pragma once
#include <string>

#include "platform/engine/Object.h"

// Whether the effect sounds (the right and wrong sounds, clicks and fanfares) are switched off:
// the effects volume the menu's mute button and the handwriting volume dialog store is 0.
bool EffectSoundsMuted();

// Shows on its object's image whether the effect sounds are off, so that a learner who cannot
// hear them knows why: `mutedSprite` while they are off, `soundSprite` while they play (an empty
// `soundSprite` hides the object instead).
class MuteIndicator : public eng::Component {
  public:
    const char* ClassName() const override { return "MuteIndicator"; }
    void Configure(const eng::XmlNode& node) override;
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Shows the stored state again (after the volumes change on the screen).
    void Refresh();

  private:
    std::string m_soundSprite;
    std::string m_mutedSprite;
    bool m_bMuted = false;
};
