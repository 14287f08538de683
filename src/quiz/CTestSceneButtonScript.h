#pragma once
#include "ui/CPressButton.h"

// The screen buttons of the test screen, each acting by its object name: return during the
// questions, the exit dialog's two buttons, return and ranking on the result pages, and the
// pop-up's close button.
class CTestSceneButtonScript : public CPressButton<CTestSceneButtonScript> {
  public:
    const char* ClassName() const override { return "CTestSceneButtonScript"; }
    void Start() override;
    void OnPointerDown() override;

    // The platform's own view of this test's time-challenge leaderboard.
    void ShowLeaderBoard();

  protected:
    void OnPressed() override;
};
