#pragma once
#include "ui/CPressButton.h"

class CPicturePracticeSceneEventManeger;

// Every button of the picture-card screen outside the dialogs; each acts by its object's name:
// previous and next card, the quick-move menu's open and close, the voice and the word sound,
// back to the menu, the coin timer's claim and the coins-for-a-video offer.
class CPicturePracteceSceneButtonScripts : public CPressButton<CPicturePracteceSceneButtonScripts> {
  public:
    const char* ClassName() const override { return "CPicturePracteceSceneButtonScripts"; }
    void Start() override;
    void OnPointerDown() override;

  protected:
    void OnPressed() override;

  private:
    void StepCard(CPicturePracticeSceneEventManeger& em, int nStep);
    void OpenQuickMenu(CPicturePracticeSceneEventManeger& em);
};
