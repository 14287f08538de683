#pragma once
// The buttons inside the title's dialogs: every touch plays the press animation (no lock, no
// sound), then the button continues to the main menu, quits, or closes its dialog.
#include "ui/CPressButton.h"

class CLoginMenuDialogBoxButtonScript : public CPressButton<CLoginMenuDialogBoxButtonScript> {
  public:
    const char* ClassName() const override { return "CLoginMenuDialogBoxButtonScript"; }
    void Start() override;
    void OnPointerDown() override;

    // The dialog that button NAME closes, or nullptr when it closes none.
    static const char* DialogClosedBy(const std::string& name);

  protected:
    void OnPressed() override;
};
