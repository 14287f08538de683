#pragma once
// The answer shown on the answer buttons from the moment one is pressed until the next question
// is presented: the pressed button carries a tick when it is right and a cross when it is wrong,
// and the right answer carries the tick. Tick and cross differ in shape as well as in colour
// (blue and amber), so they read alike for every eye.
#include <string>

#include "platform/engine/Object.h"

namespace eng {
class Image;
class Line;
}  // namespace eng

class CAnswerMarks : public eng::Component {
  public:
    const char* ClassName() const override { return "CAnswerMarks"; }
    void Start() override;
    void Update(float dt) override;
    void Publish(eng::FieldWriter& out) const override;

    // CHOSEN is the pressed answer button, RIGHT the button of the right answer (either may be
    // null: nothing is shown for it).
    void ShowAnswer(eng::GameObject* chosen, eng::GameObject* right);
    void Clear();

    std::string m_strTickOn;   // the button under the tick, empty while none shows
    std::string m_strCrossOn;  // the button under the cross, empty while none shows

  private:
    // A mark (the tick or the cross) and its parts, found by their names in the layout.
    struct Mark {
        eng::GameObject* object = nullptr;
        eng::Image* tint = nullptr;
        eng::Line* outline = nullptr;
        eng::GameObject* badge = nullptr;
        eng::GameObject* button = nullptr;  // the button it lies over while shown
    };
    static Mark Bind(const std::string& name);
    // Lays MARK over BUTTON: the tint and outline take the button's shape, the badge its corner.
    void Place(Mark& mark, eng::GameObject* button) const;

    Mark m_Tick, m_Cross;
};
