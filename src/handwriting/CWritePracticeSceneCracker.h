#pragma once
#include "platform/engine/Object.h"
#include "platform/os/Audio.h"

// The confetti that celebrates a kana's unlock: two bursts fly in from the sides.
class CWritePracticeSceneCracker : public eng::Component {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneCracker"; }
    void Start() override;
    void CrackStart();
    void ParticleStop();

    eng::AudioClip m_AS;
};
