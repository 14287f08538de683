/*
 * Demonstrates how the shown kana is written. Play copies the usable guides and starts
 * WriteStroke, which traces one guide, waits for the pen to lift and then calls itself for the
 * next, until Finish fades the trail and number. Stop breaks that chain at any point. The hand
 * marker is shared with the tracer and the hint, so Play first makes the hint give way, and both
 * endings return the marker through PlaceArrow.
 */
#include "handwriting/CKakijunPlayer.h"

#include <string>

#include "handwriting/CKakijunManeger.h"
#include "handwriting/CLineList.h"
#include "handwriting/CStrokeHint.h"
#include "handwriting/StrokeTrace.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {
// The number rides beside the hand, up and to the left of the pen, clear of the trail behind.
const eng::Vec3 kNumberBesidePen{-58, 58, 0};
}  // namespace

void CKakijunPlayer::Start() {
    using WritePracticeScene::ComponentOn;
    m_Trail = eng::Find("KakijunTrail");
    m_Number = eng::Find("KakijunNumber");
    m_NumberText = ComponentOn<eng::Text>("KakijunNumberText");
    m_HintTrailLine = ComponentOn<eng::Line>("HintTrail");
    m_Hand = eng::Find("Arrow");
    m_Tracer = ComponentOn<CLineList>("WriteLineView");
    m_KakijunManeger = ComponentOn<CKakijunManeger>("KakijunManeger");
    m_StrokeHint = ComponentOn<CStrokeHint>("StrokeHint");
    if (m_Trail) eng::Tweens::SetAlpha(m_Trail, 0);
    if (m_Number) eng::Tweens::SetAlpha(m_Number, 0);
}

void CKakijunPlayer::Publish(eng::FieldWriter& out) const {
    out.Field("m_bPlaying", m_bPlaying);
    out.Field("m_nStrokeNumber", m_nStrokeNumber);
    out.Field("m_nPlayCount", m_nPlayCount);
}

void CKakijunPlayer::Update(float) {
    // The learner touching the screen takes over from the demonstration.
    if (m_bPlaying && eng::Input::GetMouseButtonDown()) Stop();
}

void CKakijunPlayer::Play() {
    // Ends a running play first, so its pending callbacks cannot go on beside the new chain. When
    // nothing plays this does nothing.
    Stop();
    m_guides.clear();
    if (m_KakijunManeger) {
        for (int k = 0; k < m_KakijunManeger->GetStrokeCount(); ++k) {
            const std::vector<eng::Vec2>& guide = m_KakijunManeger->getGuide(k);
            // A guide needs two points to give the hand a path, and WriteStroke relies on front()
            // existing.
            if (guide.size() >= 2) m_guides.push_back(guide);
        }
    }
    if (m_guides.empty()) return;
    // The three-miss hint gives way: one hand, one trail at a time.
    if (m_StrokeHint) m_StrokeHint->StrokeChanged();
    // Finish fades the trails but keeps their points, so the old kana would reappear once the
    // alpha returns to 1.
    for (eng::Line* trail : m_trails) trail->positions.clear();
    if (m_Trail) {
        eng::Tweens::Stop(*m_Trail);
        eng::Tweens::SetAlpha(m_Trail, 1);
    }
    if (m_Hand) m_Hand->SetActive(true);
    m_bPlaying = true;
    ++m_nPlayCount;
    WriteStroke(0);
}

// Gives stroke k its own line and creates the missing pieces up to it: with none yet, k = 2 makes
// three. Later plays reuse them, so m_trails grows to the longest kana played.
eng::Line* CKakijunPlayer::TrailOf(std::size_t k) {
    if (!m_Trail) return nullptr;
    while (m_trails.size() <= k) {
        eng::GameObject* piece =
            m_Trail->CreateChild("KakijunTrail_" + std::to_string(m_trails.size() + 1));
        piece->size = m_Trail->size;
        auto* line = piece->AddComponent<eng::Line>();
        line->useWorldSpace = false;
        if (m_HintTrailLine) {
            line->startWidth = m_HintTrailLine->startWidth;
            line->endWidth = m_HintTrailLine->endWidth;
            line->color = m_HintTrailLine->color;
        }
        m_trails.push_back(line);
    }
    return m_trails[k];
}

void CKakijunPlayer::ShowNumberAt(eng::Vec2 pen) {
    if (m_Number) m_Number->localPosition = eng::Vec3{pen.x, pen.y, 0} + kNumberBesidePen;
}

void CKakijunPlayer::WriteStroke(std::size_t k) {
    m_nStrokeNumber = static_cast<int>(k) + 1;
    if (m_NumberText) m_NumberText->SetText(std::to_string(m_nStrokeNumber));
    if (m_Number) {
        // A replay may begin during the last fade, which would otherwise go on hiding the number.
        eng::Tweens::Stop(*m_Number);
        eng::Tweens::SetAlpha(m_Number, 1);
    }
    ShowNumberAt(m_guides[k].front());
    StrokeTrace::Write(
        *this, m_guides[k], kWriteSeconds, m_Hand, CLineList::kHandAboveMark, TrailOf(k),
        [this](eng::Vec2 pen) { ShowNumberAt(pen); },
        [this, k] {
            // The pen lifts before the next stroke.
            Invoke("KakijunNextStroke", kStrokeSeconds - kWriteSeconds, [this, k] {
                // The lift lasts 0.6 - 0.48 = 0.12 seconds, so each stroke takes 0.6 and a kana of
                // three strokes about 1.8.
                if (k + 1 < m_guides.size())
                    WriteStroke(k + 1);
                else
                    Finish();
            });
        });
}

void CKakijunPlayer::Finish() {
    m_bPlaying = false;
    m_nStrokeNumber = 0;
    eng::TweenOptions fade;
    fade.ease = eng::Ease::Linear;
    if (m_Trail) eng::Tweens::AlphaTo(m_Trail, 0, CStrokeHint::kTrailFadeSeconds, fade);
    if (m_Number) eng::Tweens::AlphaTo(m_Number, 0, CStrokeHint::kTrailFadeSeconds, fade);
    if (m_Tracer) m_Tracer->PlaceArrow();
}

void CKakijunPlayer::Stop() {
    if (!m_bPlaying) return;
    // A play waits either on the trace, started on this component, or on the lift's Invoke. Both
    // are cancelled, or the chain would go on to the next stroke.
    eng::Tweens::Stop(*this);
    CancelInvoke();
    m_bPlaying = false;
    m_nStrokeNumber = 0;
    for (eng::Line* trail : m_trails) trail->positions.clear();
    if (m_Trail) {
        eng::Tweens::Stop(*m_Trail);
        eng::Tweens::SetAlpha(m_Trail, 0);
    }
    if (m_Number) {
        eng::Tweens::Stop(*m_Number);
        eng::Tweens::SetAlpha(m_Number, 0);
    }
    if (m_Tracer) m_Tracer->PlaceArrow();
}
