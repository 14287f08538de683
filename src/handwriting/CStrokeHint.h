#pragma once
// Hints for a learner who is stuck on a stroke: every rejected attempt briefly shows an arrow
// from the start mark along the way the stroke goes, and after three rejected attempts at the
// same stroke the hand marker writes the stroke along its guide once, leaving a trail that
// fades, and then goes back to pointing at the start mark. An accepted stroke, or another
// stroke becoming current, starts the count again. Nothing is stored.
#include <functional>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {
class CanvasGroup;
class Line;
}  // namespace eng

class CStrokeHint : public eng::Component {
  public:
    const char* ClassName() const override { return "CStrokeHint"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    // Rejected attempts at one stroke before the hand marker shows it.
    static constexpr int kMissesBeforeTrace = 3;
    static constexpr float kTraceSeconds = 1.0f;
    // How long a written trail takes to fade once the hand has finished.
    static constexpr float kTrailFadeSeconds = 0.6f;

    // An attempt at the current stroke, whose centreline is GUIDE (the writing box's units),
    // was rejected. HAND is the marker that points at the start mark, MARKER_OFFSET where it
    // sits relative to the point it points at; PLACE_HAND puts it back when a trace is over.
    void StrokeRejected(const std::vector<eng::Vec2>& guide, eng::GameObject* hand,
                        eng::Vec3 markerOffset, std::function<void()> placeHand);
    // Another stroke is current (an accepted stroke, the eraser, another kana).
    void StrokeChanged();

    int m_nMissCount = 0;
    bool m_bTracing = false;
    int m_nTraceCount = 0;  // traces shown since the screen started

  private:
    // Finds the hint's objects (its children in the layout) once.
    void Bind();
    void ShowDirection(const std::vector<eng::Vec2>& guide);
    void Trace(const std::vector<eng::Vec2>& guide, eng::GameObject* hand, eng::Vec3 markerOffset);
    void StopTrace();

    eng::GameObject* m_Trail = nullptr;
    eng::Line* m_TrailLine = nullptr;
    eng::GameObject* m_Arrow = nullptr;
    eng::Line* m_ArrowShaft = nullptr;
    eng::Line* m_ArrowHead = nullptr;
    eng::Line* m_ArrowShaftUnder = nullptr;
    eng::Line* m_ArrowHeadUnder = nullptr;
    std::function<void()> m_placeHand;
    bool m_bBound = false;
};
