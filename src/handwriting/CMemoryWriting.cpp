/*
 * Keeps the memory mode's on/off state and a judge for the loaded kana, and makes the scene's
 * objects and labels match. KanaLoaded builds the judge, then hands the lock state to
 * UnlockChanged. The writing box sends a lifted stroke to Judge and answers a rejection through
 * ShowCorrectStroke, which draws the judge's expected stroke. Without a judge, as after a template
 * that did not load, strokes get a default verdict and Written returns 0.
 */
#include "handwriting/CMemoryWriting.h"

#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {

// What memory mode hides: the guide, the stroke-order picture and the two marks.
const char* const kGuideObjects[] = {"Nihongo", "Yajirushi", "StartMark", "EndMark"};

}  // namespace

const memory::ShapePool& EveryKanaShapes() {
    static const memory::ShapePool pool = [] {
        memory::ShapePool p;
        // A kana whose template does not load is skipped, so the pool can hold fewer shapes than
        // these sets have entries.
        for (int set : {0, 1, 3, 4})
            for (const KanaEntry& e : KanaSetEntries(set))
                if (auto t = StrokeTemplate::Load("Kakujun/" + e.fileName)) p.Add(*t);
        return p;
    }();
    return pool;
}

void CMemoryWriting::Start() {
    m_CorrectStroke = eng::Find("MemoryCorrectStroke");
    m_CorrectLine = WritePracticeScene::ComponentOn<eng::Line>("MemoryCorrectStroke");
    if (m_CorrectStroke) eng::Tweens::SetAlpha(m_CorrectStroke, 0);
    Label();
}

void CMemoryWriting::Publish(eng::FieldWriter& out) const {
    out.Field("m_bOn", m_bOn);
    out.Field("m_bUnlocked", m_bUnlocked);
    out.Field("written", Written());
    out.Field("m_nShownCorrect", m_nShownCorrect);
    out.Field("lastOutcome", m_nLastOutcome);
}

void CMemoryWriting::Toggle() {
    if (!m_bUnlocked) return;
    m_bOn = !m_bOn;
    Restart();
    ApplyVisibility();
    Label();
    // The box is told last: MemoryModeChanged sets up its colliders again, and by then On() gives
    // the new mode and the judge is reset.
    if (CLineList* box = WritePracticeScene::Tracer()) box->MemoryModeChanged();
}

void CMemoryWriting::KanaLoaded(const std::string& file, bool unlocked) {
    m_strFile = file;
    // Dropped before loading, so a failed load leaves no judge rather than the previous kana's.
    m_template.reset();
    m_judge.reset();
    if (auto t = StrokeTemplate::Load("Kakujun/" + file)) {
        m_template = std::make_unique<StrokeTemplate>(*t);
        m_judge = std::make_unique<memory::MemoryJudge>(*m_template, &EveryKanaShapes());
    }
    UnlockChanged(unlocked);
}

void CMemoryWriting::UnlockChanged(bool unlocked) {
    m_bUnlocked = unlocked;
    // Moving from one unlocked kana to another keeps the mode on; unlocking alone does not turn it
    // on.
    if (!unlocked) m_bOn = false;
    if (eng::GameObject* button = eng::Find("MemoryModeButton")) button->SetActive(unlocked);
    ApplyVisibility();
    Label();
}

void CMemoryWriting::Restart() {
    if (m_judge) m_judge->Reset();
    if (m_CorrectStroke) {
        eng::Tweens::Stop(*m_CorrectStroke);
        eng::Tweens::SetAlpha(m_CorrectStroke, 0);
    }
}

memory::Verdict CMemoryWriting::Judge(const std::vector<eng::Vec2>& points) {
    memory::Verdict v;
    if (!m_judge) return v;
    v = m_judge->Judge(points);
    m_nLastOutcome = static_cast<int>(v.outcome);
    return v;
}

int CMemoryWriting::Written() const {
    return m_judge ? m_judge->WrittenCount() : 0;
}

std::vector<eng::Vec2> CMemoryWriting::ExpectedCurrent() const {
    // A finished kana has no current stroke to ask the judge for; the empty result makes
    // ShowCorrectStroke return without drawing.
    if (!m_judge || m_judge->Finished()) return {};
    return m_judge->Expected(m_judge->Current());
}

void CMemoryWriting::ShowCorrectStroke() {
    if (!m_CorrectStroke || !m_CorrectLine) return;
    const std::vector<eng::Vec2> stroke = ExpectedCurrent();
    if (stroke.size() < 2) return;
    m_CorrectLine->positions.clear();
    for (eng::Vec2 p : stroke) m_CorrectLine->positions.push_back({p.x, p.y, 0});
    ++m_nShownCorrect;
    // Stopping the earlier fade lets a second rejection show the line in full again: held 0.6 s,
    // then faded over 0.4 s.
    eng::Tweens::Stop(*m_CorrectStroke);
    eng::Tweens::SetAlpha(m_CorrectStroke, 1);
    eng::TweenOptions fade;
    fade.delay = kCorrectHold;
    fade.ease = eng::Ease::Linear;
    eng::Tweens::AlphaTo(m_CorrectStroke, 0, kCorrectFade, fade);
}

void CMemoryWriting::ApplyVisibility() {
    for (const char* name : kGuideObjects)
        if (eng::GameObject* o = eng::Find(name)) o->SetActive(!m_bOn);
}

void CMemoryWriting::Label() {
    // The button is labelled with the mode a press leads to, while the title below names the mode
    // that is on.
    if (eng::Find("MemoryModeButton_Text"))
        CTextManeger::SetTextObject("MemoryModeButton_Text", m_bOn ? "MemoryModeButton_Trace_Text"
                                                                   : "MemoryModeButton_Text");
    if (eng::Find("RibonTitleText"))
        CTextManeger::SetTextObject("RibonTitleText",
                                    m_bOn ? "MemoryMode_Title_Text" : "RibonTitleText");
}

void CMemoryModeButton::OnPointerDown() {
    auto* em = WritePracticeScene::EventManager();
    if (em && em->m_bDialogOpen) return;
    StartPressAnimation();
}

void CMemoryModeButton::OnPressed() {
    if (auto* memory = WritePracticeScene::ComponentOn<CMemoryWriting>("MemoryWriting"))
        memory->Toggle();
}
