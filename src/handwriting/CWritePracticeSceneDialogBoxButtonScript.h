#pragma once
#include "ui/CPressButton.h"

// Every button inside the handwriting screen's dialogs; acts by its object name.
class CWritePracticeSceneDialogBoxButtonScript
    : public CPressButton<CWritePracticeSceneDialogBoxButtonScript> {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneDialogBoxButtonScript"; }
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};
