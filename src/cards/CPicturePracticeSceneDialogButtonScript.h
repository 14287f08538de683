#pragma once
#include "ui/CPressButton.h"

// The buttons of the picture-card screen's two dialogs; each acts by its object's name.
class CPicturePracticeSceneDialogButtonScript
    : public CPressButton<CPicturePracticeSceneDialogButtonScript> {
  public:
    const char* ClassName() const override { return "CPicturePracticeSceneDialogButtonScript"; }
    void Start() override { m_bClickAnimation = false; }
    void OnPointerDown() override { StartPressAnimation(); }

  protected:
    void OnPressed() override;
};
