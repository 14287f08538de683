#pragma once
// Stroke order on demand: the hand marker writes the whole kana stroke by stroke along its
// guides, showing each stroke's number beside it and leaving the hint's trail, which fades when
// the kana is done. Pressing play again starts over; any new press (the learner starting a
// stroke, another button) stops it at once. Nothing is stored.
#include <vector>

#include "platform/engine/Object.h"

namespace eng {
class Line;
class Text;
}  // namespace eng
class CKakijunManeger;
class CLineList;
class CStrokeHint;

class CKakijunPlayer : public eng::Component {
  public:
    const char* ClassName() const override { return "CKakijunPlayer"; }
    void Start() override;
    void Update(float dt) override;
    void Publish(eng::FieldWriter& out) const override;

    // Each stroke takes this long: written in the first part, then the pen lifts.
    static constexpr float kStrokeSeconds = 0.6f;
    static constexpr float kWriteSeconds = 0.48f;

    // Writes the shown kana from its first stroke (a play already running starts over).
    void Play();
    // Ends a play at once: trail and number gone, the hand back at the current start mark.
    void Stop();

    bool m_bPlaying = false;
    int m_nStrokeNumber = 0;  // the stroke being written, from 1; 0 when not playing
    int m_nPlayCount = 0;     // plays started since the screen started

  private:
    void WriteStroke(std::size_t k);
    void Finish();
    eng::Line* TrailOf(std::size_t k);
    void ShowNumberAt(eng::Vec2 pen);

    std::vector<std::vector<eng::Vec2>> m_guides;
    std::vector<eng::Line*> m_trails;
    eng::GameObject* m_Trail = nullptr;
    eng::GameObject* m_Number = nullptr;
    eng::Text* m_NumberText = nullptr;
    eng::Line* m_HintTrailLine = nullptr;  // the look every stroke's trail copies
    eng::GameObject* m_Hand = nullptr;
    CLineList* m_Tracer = nullptr;
    CKakijunManeger* m_KakijunManeger = nullptr;
    CStrokeHint* m_StrokeHint = nullptr;
};
