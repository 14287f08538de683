#pragma once
#include "ui/CPressButton.h"

// The buttons of the exit dialog (quit, close) and of the celebration (close), told apart by
// name. They animate every touch and share no press flag.
class CMainMenuSceneDialogBoxButtonScript
    : public CPressButton<CMainMenuSceneDialogBoxButtonScript> {
  public:
    const char* ClassName() const override { return "CMainMenuSceneDialogBoxButtonScript"; }
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};
