#pragma once
#include "ui/CPressButton.h"

// The eight buttons around the writing box; each acts by the number its object name gives it.
class CWritePracticeSceneButtonScript : public CPressButton<CWritePracticeSceneButtonScript> {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    void PrevProgress();
    void NextProgress();
    void HideMessage();

    int m_nButtonNumber = 0;

  protected:
    void OnPressed() override;
};
