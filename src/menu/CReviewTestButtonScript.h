#pragma once
#include "ui/CPressButton.h"

// The Tests tab's "Review" button: a level-1 listening test of the kana of the set chosen last
// that the learner gets wrong most. Dimmed, and explaining why when pressed, until a test has
// asked a kana of that set.
class CReviewTestButtonScript : public CPressButton<CReviewTestButtonScript> {
  public:
    static constexpr float kLockedAlpha = 0.4f;

    const char* ClassName() const override { return "CReviewTestButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    bool m_bPlayable = false;
    int m_nSetNumber = -1;

  protected:
    void OnPressed() override;

  private:
    void HandOff();
    bool m_bLeaving = false;  // the test screen is loading: further presses would pay again
};
