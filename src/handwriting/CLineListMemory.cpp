// The writing box's part in writing from memory: no marks, no region but the box, and every
// finished stroke handed to the memory judge.
#include "content/CNihongoRecordData.h"
#include "content/CTextManeger.h"
#include "handwriting/CDrawLine.h"
#include "handwriting/CLineList.h"
#include "handwriting/CMemoryWriting.h"
#include "handwriting/CStrokeHint.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "platform/engine/World.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Widgets.h"

namespace {
// The writing box's half size in its own units: a stroke may go anywhere inside it.
constexpr float kBoxHalf = 250;
// The hand marker's fingertip sits this far below its centre (as for tracing).
const eng::Vec3 kHandAbovePoint{0, 50, 0};
}  // namespace

bool CLineList::MemoryMode() const {
    return m_Memory && m_Memory->On();
}

void CLineList::MemoryModeChanged() {
    m_nWriteCount = 0;
    LineReset();
    DestroyDrawnStrokes();
    isMousePressed = false;
    m_bStartMarkCheckOK = false;
    setCollider();
}

void CLineList::SetMemoryCollider() {
    if (m_Region) {
        m_Region->paths.clear();
        m_Region->SetPathCount(1);
        m_Region->SetPath(0, {{-kBoxHalf, -kBoxHalf},
                              {kBoxHalf, -kBoxHalf},
                              {kBoxHalf, kBoxHalf},
                              {-kBoxHalf, kBoxHalf}});
    }
    if (m_StartMark) m_StartMark->enabled = false;
    if (m_EndMark) m_EndMark->enabled = false;
    if (m_StrokeHint) m_StrokeHint->StrokeChanged();
    PlaceArrow();
    m_bStartMarkCheckOK = false;
    m_bEndMarkCheckOK = false;
}

void CLineList::MemoryMouseUp() {
    std::vector<eng::Vec2> local;
    for (const eng::Vec3& p : pointsList) {
        eng::Vec2 q;
        if (gameObject()->WorldToLocal({p.x, p.y}, q)) local.push_back(q);
    }
    const memory::Verdict verdict = m_Memory->Judge(local);
    if (verdict.accepted()) {
        if (eng::GameObject* drawn =
                eng::World::Get().Instantiate("Prefabs/DrawLine", gameObject())) {
            if (auto* copy = drawn->GetComponent<CDrawLine>()) copy->currentValue(pointsList);
        }
        m_nWriteCount = m_Memory->Written();
        if (m_StrokeHint) m_StrokeHint->StrokeChanged();
        if (m_Memory->Finished()) CompleteFromMemory();
    } else if (verdict.outcome != memory::Outcome::kFinished) {
        // The answer: the stroke as it should have been, where the learner's kana has it, and
        // after three misses the hand marker writing it there.
        m_Memory->ShowCorrectStroke();
        if (m_StrokeHint) {
            const bool traceNext = !m_StrokeHint->m_bTracing && m_StrokeHint->m_nMissCount + 1 >=
                                                                    CStrokeHint::kMissesBeforeTrace;
            if (traceNext && m_ArrowObj) m_ArrowObj->SetActive(true);
            m_StrokeHint->StrokeRejected(m_Memory->ExpectedCurrent(), m_ArrowObj, kHandAbovePoint,
                                         [this] { PlaceArrow(); });
        }
        if (!m_bAudioWrongIsPlay) {
            PlayEffect(m_AudioWrong_sound);
            Invoke("AudioWrongFlagReset", 0.4f, [this] { AudioWrongFlagReset(); });
            m_bAudioWrongIsPlay = true;
        }
    }
    LineReset();
    isMousePressed = false;
    m_bStartMarkCheckOK = false;
}

void CLineList::CompleteFromMemory() {
    m_nWriteCount = 0;
    LineReset();
    DestroyDrawnStrokes();
    if (m_NihongoRecordData) {
        m_NihongoRecordData->MemoryCountUp();
        m_NihongoRecordData->SaveNihongoRecordData();
    }
    // Paid as a traced completion of an unlocked kana is: once every reward window. (The lock
    // check's other branches pay the completions that unlock a kana, which these are not.)
    if (m_WritePracticeSceneEM) {
        m_WritePracticeSceneEM->PayTimedReward();
        m_WritePracticeSceneEM->CheckGetPointTimer();
    }
    PlayEffect(m_AudioOk_sound);
    Invoke("PlayNihongo", 0.5f, [this] { PlayNihongo(); });
    m_Memory->Restart();
    setCollider();
}
