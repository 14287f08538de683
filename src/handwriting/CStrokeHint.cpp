/*
 * Answers a rejected stroke with an arrow along the start of its guide and, after
 * kMissesBeforeTrace misses, with the hand marker tracing the whole stroke. StrokeRejected draws
 * the arrow, counts the miss and starts Trace; m_bTracing then holds the count still until the
 * trace's callback or StopTrace clears it. StrokeChanged drops both hints and the count.
 */
#include "handwriting/CStrokeHint.h"

#include <algorithm>
#include <cmath>

#include "handwriting/StrokeTrace.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {

// How much of the stroke the direction arrow follows from its start, and how long it shows.
constexpr float kArrowLength = 95;
constexpr float kArrowShare = 0.5f;
constexpr float kArrowHeadLength = 30;
constexpr float kArrowHeadDegrees = 40;
constexpr float kArrowHold = 0.7f, kArrowFade = 0.5f;

using StrokeTrace::Length;
using StrokeTrace::PointAt;

eng::Vec3 At(eng::Vec2 p) {
    return {p.x, p.y, 0};
}

}  // namespace

void CStrokeHint::Start() {
    Bind();
}

void CStrokeHint::Bind() {
    // StrokeRejected and StrokeChanged call this too, in case they run before Start. The flag is
    // set whatever the lookups return, so an object missing at the first call stays null.
    if (m_bBound) return;
    m_bBound = true;
    auto line = [](const char* name) { return WritePracticeScene::ComponentOn<eng::Line>(name); };
    m_Trail = eng::Find("HintTrail");
    m_TrailLine = line("HintTrail");
    m_Arrow = eng::Find("HintArrow");
    m_ArrowShaft = line("HintArrowShaft");
    m_ArrowHead = line("HintArrowHead");
    m_ArrowShaftUnder = line("HintArrowShaftUnder");
    m_ArrowHeadUnder = line("HintArrowHeadUnder");
}

void CStrokeHint::Publish(eng::FieldWriter& out) const {
    out.Field("m_nMissCount", m_nMissCount);
    out.Field("m_bTracing", m_bTracing);
    out.Field("m_nTraceCount", m_nTraceCount);
}

void CStrokeHint::StrokeRejected(const std::vector<eng::Vec2>& guide, eng::GameObject* hand,
                                 eng::Vec3 markerOffset, std::function<void()> placeHand) {
    if (guide.size() < 2) return;
    Bind();
    ShowDirection(guide);
    if (m_bTracing) return;  // a miss while the hand shows the stroke does not count
    // CLineList::MemoryMouseUp predicts this test with m_nMissCount + 1 to activate the hand
    // before the call, so the two conditions must change together.
    if (++m_nMissCount < kMissesBeforeTrace) return;
    m_nMissCount = 0;
    m_placeHand = std::move(placeHand);
    Trace(guide, hand, markerOffset);
}

void CStrokeHint::StrokeChanged() {
    Bind();
    m_nMissCount = 0;
    // An interrupted trace does not call m_placeHand; SetMemoryCollider places the hand itself
    // right after StrokeChanged.
    StopTrace();
    if (m_Arrow) {
        eng::Tweens::Stop(*m_Arrow);
        eng::Tweens::SetAlpha(m_Arrow, 0);
    }
}

void CStrokeHint::ShowDirection(const std::vector<eng::Vec2>& guide) {
    if (!m_Arrow || !m_ArrowShaft || !m_ArrowHead) return;
    // A guide 100 units long gets a 50-unit arrow; from 190 units on, the length stays at 95.
    const float length = std::min(kArrowLength, kArrowShare * Length(guide));
    std::vector<eng::Vec2> shaft;
    for (float s = 0; s < length; s += 5) shaft.push_back(PointAt(guide, s));
    eng::Vec2 tip = PointAt(guide, length);
    shaft.push_back(tip);
    m_ArrowShaft->positions.clear();
    for (eng::Vec2 p : shaft) m_ArrowShaft->positions.push_back(At(p));
    // A chevron at the tip, opening back along the stroke.
    eng::Vec2 back = PointAt(guide, std::max(0.f, length - 12)) - tip;
    float n = std::hypot(back.x, back.y);
    // If the two points coincide there is no direction to normalise, and a fixed one avoids
    // dividing by zero.
    back = n > 0 ? back * (1 / n) : eng::Vec2{-1, 0};
    // Rotates back around the tip and scales it to the head's length. With the tip at (0, 0) and
    // back (-1, 0), 40 degrees gives about (-23, -19.3) and -40 gives (-23, 19.3).
    auto turned = [&](float degrees) {
        float a = degrees * 3.14159265f / 180;
        return tip + eng::Vec2{std::cos(a) * back.x - std::sin(a) * back.y,
                               std::sin(a) * back.x + std::cos(a) * back.y} *
                         kArrowHeadLength;
    };
    m_ArrowHead->positions = {At(turned(kArrowHeadDegrees)), At(tip),
                              At(turned(-kArrowHeadDegrees))};
    // A white edge under the arrow, so it reads over the kana and the stroke-order picture.
    if (m_ArrowShaftUnder) m_ArrowShaftUnder->positions = m_ArrowShaft->positions;
    if (m_ArrowHeadUnder) m_ArrowHeadUnder->positions = m_ArrowHead->positions;
    eng::Tweens::Stop(*m_Arrow);
    eng::Tweens::SetAlpha(m_Arrow, 1);
    eng::TweenOptions fade;
    fade.delay = kArrowHold;
    fade.ease = eng::Ease::Linear;
    eng::Tweens::AlphaTo(m_Arrow, 0, kArrowFade, fade);
}

void CStrokeHint::Trace(const std::vector<eng::Vec2>& guide, eng::GameObject* hand,
                        eng::Vec3 markerOffset) {
    m_bTracing = true;
    ++m_nTraceCount;
    if (m_Trail) {
        eng::Tweens::Stop(*m_Trail);
        eng::Tweens::SetAlpha(m_Trail, 1);
    }
    StrokeTrace::Write(*this, guide, kTraceSeconds, hand, markerOffset, m_TrailLine, nullptr,
                       [this] {
                           // Cleared before m_placeHand runs, so code called from there already
                           // sees the trace as over.
                           m_bTracing = false;
                           // The trail fades, and the hand goes back to pointing at the start
                           // mark.
                           if (m_Trail) {
                               eng::TweenOptions fade;
                               fade.ease = eng::Ease::Linear;
                               eng::Tweens::AlphaTo(m_Trail, 0, kTrailFadeSeconds, fade);
                           }
                           if (m_placeHand) m_placeHand();
                       });
}

void CStrokeHint::StopTrace() {
    // Returning here lets the trail of a trace that ended by itself finish its fade.
    if (!m_bTracing) return;
    eng::Tweens::Stop(*this);
    m_bTracing = false;
    if (m_Trail) {
        eng::Tweens::Stop(*m_Trail);
        eng::Tweens::SetAlpha(m_Trail, 0);
    }
}
