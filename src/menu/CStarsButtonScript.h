#pragma once
#include "ui/CPressButton.h"

// The level stars of the submenu's level page: word levels 1-2 ("Level2_1", "Level2_2") and
// pronunciation levels 1-3 ("Level3_1" ... "Level3_3"). A locked level explains what opens it.
class CStarsButtonScript : public CPressButton<CStarsButtonScript> {
  public:
    const char* ClassName() const override { return "CStarsButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    int m_nStartButtonNumber = 0;

  protected:
    void OnPressed() override {}
};
