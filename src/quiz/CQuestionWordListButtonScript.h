#pragma once
#include "ui/CPressButton.h"

// An answer button, "Level1_Button1" ... "Level3_Button9": chooses the candidate at the
// position its name gives (the last digit, less one) and closes the question.
class CQuestionWordListButtonScript : public CPressButton<CQuestionWordListButtonScript> {
  public:
    const char* ClassName() const override { return "CQuestionWordListButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    // 1-15 for the fifteen answer buttons in name order, 0 for any other name.
    static int ButtonNumber(const std::string& objectName);
    // The candidate position of an answer button's name, -1 for any other name.
    static int AnswerPosition(const std::string& objectName);

    int m_nButtonNumber = 0;

  protected:
    void OnPressed() override;

  private:
    // The answer shows on the buttons from the press on, while the press animation runs.
    void ShowAnswerMarks();
};
