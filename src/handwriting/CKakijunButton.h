#pragma once
#include "handwriting/CWritePracticeSceneButtonScript.h"
#include "ui/CPressButton.h"

// "KakijunButton": plays the shown kana's stroke order. It takes turns with the screen's other
// buttons (one press flag for all of them) and, like them, does nothing under a dialog.
class CKakijunButton : public CPressButton<CWritePracticeSceneButtonScript> {
  public:
    const char* ClassName() const override { return "CKakijunButton"; }
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};
