#pragma once
#include <string>

#include "platform/os/Audio.h"
#include "ui/CPressButton.h"

// A sound button of the review list: replays a kana's voice through the result page.
class CResultSoundButtonScript : public CPressButton<CResultSoundButtonScript> {
  public:
    const char* ClassName() const override { return "CResultSoundButtonScript"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;
    void OnPointerDown() override;

    // The voice "raw/" + STRPATH.
    void setAudio(const std::string& strPath);

    eng::AudioClip m_NihongoSound;

  protected:
    void OnPressed() override;
};
