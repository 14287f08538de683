/*
 * Runs the writing box, where a kana is traced stroke by stroke. LoadNihongoObject fills the
 * labels, pictures, voice and template for one kana, and setCollider arms the region and marks for
 * stroke m_nWriteCount. Update collects the finger's points, and MouseUp or OnPointerExit judges
 * them: an accepted stroke is copied to a child line and the next one is armed, a rejected one
 * brings the wrong sound and the hint. The last stroke records a completion and starts the kana
 * again. Where MemoryMode holds, arming and judging go to separate memory methods instead.
 */
#include "handwriting/CLineList.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "content/CNihongoList.h"
#include "content/CNihongoRecordData.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "handwriting/CClickEffectList.h"
#include "handwriting/CDrawLine.h"
#include "handwriting/CKakijunManeger.h"
#include "handwriting/CMemoryWriting.h"
#include "handwriting/CStrokeHint.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/FingerContact.h"
#include "handwriting/PathGeometry.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Input.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

namespace {
// Squared distances below this between press and release are a tap, not a stroke.
constexpr float kTapDistanceSquared = 9.9999994e-11f;
constexpr float kDrawZ = -2;
constexpr float kTouchEffectZ = -50;
constexpr eng::Vec3 kArrowAboveMark = CLineList::kHandAboveMark;
// A stroke covers at least this share of its guide's length: a flick across two marks that lie
// close together is not the stroke.
constexpr float kLeastShareDrawn = 0.5f;
// A finger lifts before its tip gets to the end: a release that has drawn kLiftCoveredShare of
// the guide's length, whose points lie on average within kLiftNearGuide of the guide, and that
// stops within kLiftReachShare of that length (kLiftReachMost units at most) of the end mark
// reaches it. A stroke running beside the guide (the next stroke, the other voicing tick) is
// farther from it than that; ticks and other strokes shorter than kLiftShortest must touch their
// end mark, which already lies close to their start.
constexpr float kLiftCoveredShare = 0.6f;
constexpr float kLiftNearGuide = 20;
constexpr float kLiftReachShare = 0.25f;
constexpr float kLiftReachMost = 40;
constexpr float kLiftShortest = 60;
// How long the completed kana stays on show.
constexpr float kWrittenKanaSeconds = 0.6f;

// Reads the byte length of a UTF-8 character from the high bits of its first byte: 0xE3, the lead
// byte of kana, shifted right by 4 is 14, so 3 bytes. A byte that cannot lead a character counts
// as 1, so the loops below keep moving forward.
std::size_t CodePointLength(unsigned char lead) {
    return lead < 0x80         ? 1
           : (lead >> 5) == 6  ? 2
           : (lead >> 4) == 14 ? 3
           : (lead >> 3) == 30 ? 4
                               : 1;
}
}  // namespace

// Cuts after whole characters, not bytes: two kana give 6 bytes. A text with fewer characters
// comes back whole, and a count of 0 or less gives an empty string.
std::string FirstCharacters(const std::string& text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n)
        i += CodePointLength(static_cast<unsigned char>(text[i]));
    // A character cut off at the end of the text can push i past its size, so the length is
    // capped.
    return text.substr(0, std::min(i, text.size()));
}

int CharacterCount(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size();
         i += CodePointLength(static_cast<unsigned char>(text[i])))
        ++n;
    return n;
}

void CLineList::Awake() {
    line = gameObject()->GetComponent<eng::Line>();
    if (!line) line = gameObject()->AddComponent<eng::Line>();
    line->positions.clear();
    line->startWidth = line->endWidth = 20;
    // The points come from MouseWorld, so the line must take them as world positions.
    line->useWorldSpace = true;
    m_isShow = true;
}

// The kana is loaded last because LoadNihongoObject uses the components, labels and volumes
// gathered above it. Most of the lookups may come back null, and their users check for that.
void CLineList::Start() {
    auto& store = eng::ProgressStore::Instance();
    // The store holds tenths: 10 becomes 1.0 and the other default, 5, becomes 0.5. The float
    // divisor matters, since whole-number division would turn every value below 10 into silence.
    m_fHatuonVolume = store.GetInt(StoreKeys::kWritePracticeHatuonVolume, 10) / 10.f;
    m_fKoukaonVolume = store.GetInt(StoreKeys::kWritePracticeKoukaonVolume, 5) / 10.f;
    m_bAudioWrongIsPlay = false;
    pointsList.clear();

    m_WritePracticeSceneEM = WritePracticeScene::ComponentOn<CWritePracticeSceneEventManeger>(
        "WritePracticeSceneEventManeger");
    if (auto* o = eng::Find("StartMark")) m_StartMark = o->GetComponent<eng::CircleCollider>();
    if (auto* o = eng::Find("EndMark")) m_EndMark = o->GetComponent<eng::CircleCollider>();
    m_Region = gameObject()->GetComponent<eng::PolygonCollider>();
    if (!m_Region) m_Region = gameObject()->AddComponent<eng::PolygonCollider>();
    m_ClickEffectLIst = WritePracticeScene::ComponentOn<CClickEffectList>("ClickEffectList");
    m_NihongoRecordData = WritePracticeScene::ComponentOn<CNihongoRecordData>("NihongoRecordData");
    m_KakijunManeger = WritePracticeScene::ComponentOn<CKakijunManeger>("KakijunManeger");
    m_NihongoList = WritePracticeScene::ComponentOn<CNihongoList>("NihongoList");
    m_ArrowObj = eng::Find("Arrow");
    m_StrokeHint = WritePracticeScene::ComponentOn<CStrokeHint>("StrokeHint");
    // Optional: a layout without memory mode has no such object.
    if (eng::GameObject* o = eng::Find("MemoryWriting"))
        m_Memory = o->GetComponent<CMemoryWriting>();
    auto text = [](const char* name) { return WritePracticeScene::ComponentOn<eng::Text>(name); };
    m_TextKakusuuText = text("KakusuuText");
    m_TextNihongoYomi = text("NihongoYomi");
    m_TextReibunText = text("ReibunText");
    m_TextReibunYomiText = text("ReibunYomiText");
    m_TextReibun_Text = text("Reibun_Text");
    m_TextReibun_Yomi_Text = text("Reibun_Yomi_Text");
    m_TextReibun_Yaku_Text = text("Reibun_Yaku_Text");
    m_TextReibun_Kaisu_Text = text("Reibun_Kaisu_Text");
    m_TextReibun_Shutudai_Text = text("Reibun_Shutudai_Text");
    m_TextReibun_Machigai_Text = text("Reibun_Machigai_Text");
    m_TextReibun_Kakuritu_Text = text("Reibun_Kakuritu_Text");
    m_ImageNihongo = WritePracticeScene::ComponentOn<eng::Image>("Nihongo");
    m_ImageYajirushi = WritePracticeScene::ComponentOn<eng::Image>("Yajirushi");
    m_ImageReibun_Image = WritePracticeScene::ComponentOn<eng::Image>("Reibun_Image");

    m_AudioOk_sound = eng::AudioClip::Load("raw/ok");
    m_AudioWrong_sound = eng::AudioClip::Load("raw/wrong");
    m_AudioTouchMove_sound = eng::AudioClip::Load("raw/touch");
    m_AudioBookPageFlip_sound = eng::AudioClip::Load("raw/page_flip");
    m_AudioKeshigomu_sound = eng::AudioClip::Load("raw/eraser");
    m_AudioClick_sound = eng::AudioClip::Load("raw/click");
    m_AudioNextStage_sound = eng::AudioClip::Load("raw/next_stage");

    // A missing script counts as 1, so everything but an explicit 2 is hiragana.
    m_IsHiragana = ReadHandOff().script.value_or(1) != 2;
    // Without the event manager the box falls back to kana number 0.
    LoadNihongoObject(m_WritePracticeSceneEM ? m_WritePracticeSceneEM->m_nNihongoNumber : 0);
}

void CLineList::Publish(eng::FieldWriter& out) const {
    out.Field("isMousePressed", isMousePressed);
    out.Field("bMouseEnter", bMouseEnter);
    out.Field("m_isShow", m_isShow);
    out.Field("m_nKakusuu", m_nKakusuu);
    out.Field("m_nWriteCount", m_nWriteCount);
    out.Field("m_bStartMarkCheckOK", m_bStartMarkCheckOK);
    out.Field("m_bEndMarkCheckOK", m_bEndMarkCheckOK);
    out.Field("m_bWrongStart", m_bWrongStart);
    out.Field("m_bWrittenKanaShown", m_bWrittenKanaShown);
    out.Field("m_bAudioWrongIsPlay", m_bAudioWrongIsPlay);
    out.Field("pointCount", static_cast<int>(pointsList.size()));
    out.Field("drawnStrokes", static_cast<int>(gameObject()->ChildCount()));
    out.Field("m_fHatuonVolume", m_fHatuonVolume);
    out.Field("m_fKoukaonVolume", m_fKoukaonVolume);
    out.Field("m_bMemoryMode", MemoryMode());
    // The current and the following stroke's guides, for scripts that write as a perfect hand.
    auto guide = [this](int k) {
        // A stroke index without a template gives an empty text, so nextGuide is empty while the
        // last stroke is being written.
        if (!m_KakijunManeger || !m_KakijunManeger->HasStroke(k)) return std::string();
        // Printed whole, however far out a template places a point.
        std::ostringstream points;
        // The comma separates x from y, so the decimal mark has to be a dot whatever the locale.
        // Two points read as "1.0,2.0 3.0,4.0".
        points.imbue(std::locale::classic());
        points << std::fixed << std::setprecision(1);
        for (const eng::Vec2& p : m_KakijunManeger->getGuide(k))
            points << (points.tellp() > 0 ? " " : "") << p.x << ',' << p.y;
        return points.str();
    };
    out.Field("guide", guide(m_nWriteCount));
    out.Field("nextGuide", guide(m_nWriteCount + 1));
}

// Lets a layout leave out a label without a check at each call.
void CLineList::SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

int CLineList::LoadedStrokes() const {
    return m_KakijunManeger ? m_KakijunManeger->GetStrokeCount() : 0;
}

void CLineList::ShowNothing() {
    // Nothing valid to show (a hand-off outside the set): an empty box that accepts no stroke.
    m_nKakusuu = 0;
    m_nWriteCount = 0;
    LineReset();
    DestroyDrawnStrokes();
    if (m_ImageNihongo) m_ImageNihongo->SetSprite("");
    if (m_ImageYajirushi) m_ImageYajirushi->SetSprite("");
    if (m_ImageReibun_Image) m_ImageReibun_Image->SetSprite("");
    for (eng::Text* t :
         {m_TextKakusuuText, m_TextNihongoYomi, m_TextReibunText, m_TextReibunYomiText,
          m_TextReibun_Text, m_TextReibun_Yomi_Text, m_TextReibun_Yaku_Text})
        SetText(t, "");
    // Emptying the template first makes setCollider find no stroke, which disables both marks,
    // clears the region and hides the arrow when the box is not in memory mode.
    if (m_KakijunManeger) m_KakijunManeger->Initialize();
    setCollider();
}

void CLineList::LoadNihongoObject(int nNihongoNumber) {
    // Valid numbers run from 0 to Count() - 1. The check comes before the per-kana lists are
    // indexed, and a failing number empties the box instead of leaving the previous kana there.
    if (!m_NihongoList || nNihongoNumber < 0 || nNihongoNumber >= m_NihongoList->Count()) {
        eng::Log::Warn("writing box: no kana " + std::to_string(nNihongoNumber) +
                       " in the loaded set");
        ShowNothing();
        return;
    }
    const std::size_t n = static_cast<std::size_t>(nNihongoNumber);
    const std::string& file = m_NihongoList->m_strNihongoFileNameList[n];
    // The record has to be loaded before the practice, question and mistake counts are put into
    // the labels below.
    if (m_NihongoRecordData) m_NihongoRecordData->LoadNihongoRecordData(file);
    if (m_WritePracticeSceneEM) m_WritePracticeSceneEM->CheckLockState(false);

    // A stroke list shorter than the set gives 0 strokes, and setCollider then arms nothing for
    // this kana.
    m_nKakusuu = n < m_NihongoList->m_nKakusuuList.size() ? m_NihongoList->m_nKakusuuList[n] : 0;
    if (m_KakijunManeger) m_KakijunManeger->LoadPolygonColider2d("Kakujun/" + file);

    if (m_ImageNihongo) m_ImageNihongo->SetSprite("");
    if (m_ImageYajirushi) m_ImageYajirushi->SetSprite("");
    if (m_ImageNihongo) m_ImageNihongo->SetSprite("Japanese/" + file);
    if (m_ImageYajirushi) m_ImageYajirushi->SetSprite("Japanese/" + file + "_1");

    const std::string& label = m_NihongoList->m_strPronunciation[n];
    SetText(m_TextKakusuuText, std::to_string(m_nKakusuu));
    SetText(m_TextNihongoYomi, label);

    const int category = ReadHandOff().category.value_or(0);
    const std::string& word = m_NihongoList->m_strReibun[n];
    // Category 3 marks the label's first two characters in the word, any other category, or a
    // missing one, just the first.
    std::string marked = MarkKanaInWord(word, FirstCharacters(label, category == 3 ? 2 : 1));
    SetText(m_TextReibunText, marked);
    // Short words get the larger type: five characters are set in 36, six or more in 26.
    if (m_TextReibunText) m_TextReibunText->SetFontSize(CharacterCount(word) < 6 ? 36 : 26);

    std::string reading = "[" + m_NihongoList->m_strReibunPronunciation[n] + "]";
    SetText(m_TextReibunYomiText, reading);
    if (m_ImageReibun_Image) m_ImageReibun_Image->SetSprite("ReibunImages/" + file + "_eximg");
    SetText(m_TextReibun_Text, marked);
    // Takes the text back from the label filled above, so both places show the same reading, and
    // falls back to the built string when that label is absent.
    SetText(m_TextReibun_Yomi_Text, m_TextReibunYomiText ? m_TextReibunYomiText->text() : reading);
    SetText(m_TextReibun_Yaku_Text,
            n < m_NihongoList->m_strTranslate.size() ? m_NihongoList->m_strTranslate[n] : "");

    std::string times = CTextManeger::GetTextObject("Reibun_Kai_Text");
    if (m_NihongoRecordData) {
        SetText(m_TextReibun_Kaisu_Text,
                std::to_string(m_NihongoRecordData->m_nPracticeCount) + times);
        SetText(m_TextReibun_Shutudai_Text,
                std::to_string(m_NihongoRecordData->m_nShutudaiCount) + times);
        SetText(m_TextReibun_Machigai_Text,
                std::to_string(m_NihongoRecordData->m_nMachigaiCount) + times);
        SetText(m_TextReibun_Kakuritu_Text, m_NihongoRecordData->getMachigauKakuritu());
    }

    std::string voice = file;
    // In katakana mode the last five characters of the file name are dropped to get the voice
    // clip: a name of seven characters keeps its first two. Names shorter than five are used as
    // they are.
    if (!m_IsHiragana && voice.size() >= 5) voice = voice.substr(0, voice.size() - 5);
    AudioLoad("raw/" + voice);
    if (m_Memory)
        m_Memory->KanaLoaded(file,
                             m_WritePracticeSceneEM && m_WritePracticeSceneEM->ShownKanaUnlocked());

    // Starts at the first stroke with an empty box. setCollider comes last because it reads the
    // write count, the stroke count and the template set above.
    m_nWriteCount = 0;
    LineReset();
    DestroyDrawnStrokes();
    setCollider();
}

// Arms the box for stroke m_nWriteCount. It has to run after each change of that count, of
// m_nKakusuu or of the template, since Update and MouseUp judge against the shapes left here.
void CLineList::setCollider() {
    if (MemoryMode()) {
        SetMemoryCollider();
        return;
    }
    const int k = m_nWriteCount;
    // A template shorter than the catalogue's stroke count has nothing for stroke k: the region
    // stays empty so no stroke is accepted, rather than reading past the template.
    bool valid = m_KakijunManeger && k >= 0 && k < LoadedStrokes() && k < std::max(m_nKakusuu, 0);
    // The old path is cleared even when the new stroke is not valid, so the region of the previous
    // stroke cannot linger.
    if (m_Region) {
        m_Region->paths.clear();
        if (valid) {
            const auto& paths = m_KakijunManeger->getPolygonCollider(k).paths;
            m_Region->SetPathCount(paths.size());
            if (!paths.empty()) m_Region->SetPath(0, paths[0]);
        }
    }
    if (m_StartMark) {
        // Update ignores a press while the start mark is disabled, so a kana without a valid
        // stroke takes no input.
        m_StartMark->enabled = valid;
        if (valid) {
            m_StartMark->radius = m_KakijunManeger->getStartMarkRadius(k);
            m_StartMark->offset = m_KakijunManeger->getStartMarkOffset(k);
            m_StartMark->gameObject()->localPosition = m_KakijunManeger->getStartMarkPosition(k);
        }
    }
    // The hint may be using the hand marker, so it is told first and PlaceArrow has the last word
    // on where the marker stands.
    if (m_StrokeHint) m_StrokeHint->StrokeChanged();
    PlaceArrow();
    if (m_EndMark) {
        m_EndMark->enabled = valid;
        if (valid) {
            m_EndMark->radius = m_KakijunManeger->getEndMarkRadius(k);
            m_EndMark->gameObject()->localPosition = m_KakijunManeger->getEndMarkPosition(k);
        }
    }
    ApplyContact();
    // These flags belong to a single stroke, so the newly armed one begins with neither mark
    // touched.
    m_bStartMarkCheckOK = false;
    m_bEndMarkCheckOK = false;
    m_bWrongStart = false;
}

// Gives the region and both marks the finger tolerance as extra margin. Update repeats this every
// frame, so a changed tolerance takes effect without loading the kana again.
void CLineList::ApplyContact() {
    const float tolerance = finger_contact::ToleranceUnits();
    if (m_Region) m_Region->margin = tolerance;
    if (m_StartMark) m_StartMark->margin = tolerance;
    if (m_EndMark) m_EndMark->margin = tolerance;
}

// Empty when the current stroke has no template entry. MeanDistanceToGuide answers 0 for such a
// guide.
std::vector<eng::Vec2> CLineList::CurrentGuide() const {
    if (!m_KakijunManeger || !m_KakijunManeger->HasStroke(m_nWriteCount)) return {};
    return m_KakijunManeger->getGuide(m_nWriteCount);
}

// Brings the drawn points from world space into this object's space, in which they are compared
// with the guide. A point that cannot be converted is dropped, so the result can be shorter than
// pointsList.
std::vector<eng::Vec2> CLineList::DrawnPoints() const {
    std::vector<eng::Vec2> local;
    local.reserve(pointsList.size());
    for (const eng::Vec3& p : pointsList) {
        eng::Vec2 q;
        if (gameObject()->WorldToLocal(p.xy(), q)) local.push_back(q);
    }
    return local;
}

float CLineList::DrawnLength() const {
    return path_geometry::Length(DrawnPoints());
}

// Averages each drawn point's distance to the guide: distances of 10, 20 and 30 give 20, which
// ReachedEnd still accepts. With nothing to compare it returns 0, so a caller must check for an
// empty stroke itself.
float CLineList::MeanDistanceToGuide() const {
    const std::vector<eng::Vec2> guide = CurrentGuide(), drawn = DrawnPoints();
    if (guide.size() < 2 || drawn.empty()) return 0;
    float total = 0;
    for (eng::Vec2 p : drawn) total += path_geometry::DistanceToPath(p, guide);
    return total / float(drawn.size());
}

// True when the end mark was touched during the drag, or when the release came close enough to it.
// A guide of 100 units needs 60 drawn and a stop within 25 of the mark's edge. From 160 units on,
// the reach stays at 40.
bool CLineList::ReachedEnd() const {
    if (m_bEndMarkCheckOK) return true;
    if (!m_EndMark || !m_EndMark->enabled || pointsList.empty()) return false;
    const float guide = path_geometry::Length(CurrentGuide());
    if (guide < kLiftShortest || DrawnLength() < kLiftCoveredShare * guide ||
        MeanDistanceToGuide() > kLiftNearGuide)
        return false;
    eng::Vec2 lifted;
    if (!m_EndMark->gameObject()->WorldToLocal(pointsList.back().xy(), lifted)) return false;
    const eng::Vec2 d = lifted - m_EndMark->offset;
    // Measured from the edge of the widened mark, not its centre: a distance of 50 with radius 10
    // and margin 5 leaves 35. That passes for a guide of 160 units (reach 40) but not for one of
    // 120 (reach 30). Inside the mark the value is negative and passes.
    const float outside = std::hypot(d.x, d.y) - m_EndMark->radius - m_EndMark->margin;
    return outside <= std::min(kLiftReachShare * guide, kLiftReachMost);
}

// Puts the hand marker above the current stroke's start mark and lets it bob. It is hidden in
// memory mode, where it would give the stroke away, and when no valid stroke is armed.
void CLineList::PlaceArrow() {
    if (!m_ArrowObj) return;
    const int k = m_nWriteCount;
    bool valid = !MemoryMode() && m_KakijunManeger && k >= 0 && k < LoadedStrokes() &&
                 k < std::max(m_nKakusuu, 0);
    // A movement still running would drag the marker away from the position set below.
    eng::Tweens::Stop(*m_ArrowObj);
    m_ArrowObj->SetActive(valid);
    if (!valid) return;
    eng::Vec3 at = m_KakijunManeger->getStartMarkPosition(k) + kArrowAboveMark;
    m_ArrowObj->localPosition = at;
    eng::TweenOptions bob;
    bob.delay = 0.05f;
    bob.ease = eng::Ease::InOutQuad;
    bob.loop = eng::LoopType::PingPong;
    // Swings between the resting place and 10 units above it, half a second each way, until the
    // tween is stopped.
    eng::Tweens::MoveTo(m_ArrowObj, at + eng::Vec3{0, 10, 0}, 0.5f, bob);
}

// Lends the hint the current guide and the hand marker. The callback lets it put the marker back
// at the start mark, bobbing again.
void CLineList::HintRejected() {
    if (!m_StrokeHint || !m_KakijunManeger || !m_KakijunManeger->HasStroke(m_nWriteCount)) return;
    m_StrokeHint->StrokeRejected(m_KakijunManeger->getGuide(m_nWriteCount), m_ArrowObj,
                                 kArrowAboveMark, [this] { PlaceArrow(); });
}

// Handles press, release and drag in that order, so a press adds its first point in the same
// frame. Nothing is read while the pointer is outside, because OnPointerExit has already ended the
// stroke.
void CLineList::Update(float) {
    ApplyContact();
    if (!m_isShow || !bMouseEnter) return;
    // Press.
    if (eng::Input::GetMouseButtonDown() &&
        !(m_WritePracticeSceneEM && m_WritePracticeSceneEM->m_bDialogOpen)) {
        // A new press does not wait for the finished kana's time on show to run out, so new
        // strokes are not drawn over the old ones.
        ClearWrittenKana();
        isMousePressed = true;
        m_bWrongStart = false;
        eng::Vec2 p = eng::Input::MouseWorld();
        // Kept for the release, which compares it with its own position to tell a tap from a
        // stroke.
        mousePOsCheck = {p.x, p.y, 0};
        if (m_ClickEffectLIst) m_ClickEffectLIst->AddClickEffect({p.x, p.y, kTouchEffectZ});
        if (!m_bStartMarkCheckOK && MemoryMode()) {
            m_bStartMarkCheckOK = true;  // from memory, a stroke begins anywhere in the box
            PlayEffect(m_AudioTouchMove_sound);
        } else if (!m_bStartMarkCheckOK) {
            const bool stroke = m_StartMark && m_StartMark->enabled;
            if (stroke && m_StartMark->OverlapPoint(p)) {
                m_bStartMarkCheckOK = true;
                PlayEffect(m_AudioTouchMove_sound);
            } else if (stroke) {
                // Begun at the wrong end or in the middle: drawn, and answered when it ends.
                m_bWrongStart = true;
            } else {
                // No stroke is armed, so the press is dropped and the drag step below collects no
                // points.
                isMousePressed = false;
            }
        }
    }
    // Release.
    if (eng::Input::GetMouseButtonUp()) {
        // Cleared before the drag step, so the frame of the release adds no further point.
        isMousePressed = false;
        eng::Vec2 q = eng::Input::MouseWorld();
        float dx = mousePOsCheck.x - q.x, dy = mousePOsCheck.y - q.y;
        // A squared distance of about 1e-10 is 0.00001 units, so only a release practically on the
        // press point is a tap. A tap is not judged: no sound, no hint, just a cleared line.
        if (dx * dx + dy * dy >= kTapDistanceSquared) MouseUp();
        m_bWrongStart = false;
        LineReset();
    }
    // Drag.
    if (isMousePressed) {
        eng::Vec2 p = eng::Input::MouseWorld();
        mousePos = {p.x, p.y, kDrawZ};
        // Touching the end mark once is enough, even if the finger then runs on past it. A stroke
        // begun in the wrong place gets no credit for it.
        if (!m_bWrongStart && !m_bEndMarkCheckOK && m_EndMark && m_EndMark->enabled &&
            m_EndMark->OverlapPoint(p))
            m_bEndMarkCheckOK = true;
        // A resting finger reports the same position each frame, and repeats are not stored. The
        // return leaves the whole method, so a step added after this block would be skipped on
        // such frames.
        if (std::find(pointsList.begin(), pointsList.end(), mousePos) != pointsList.end()) return;
        pointsList.push_back(mousePos);
        if (line) {
            line->SetPositionCount(pointsList.size());
            line->SetPosition(pointsList.size() - 1, mousePos);
        }
    }
}

void CLineList::OnPointerEnter() {
    bMouseEnter = true;
}

void CLineList::OnPointerExit() {
    if (MemoryMode()) {
        // Leaving the box ends the stroke, judged as written so far.
        if (isMousePressed) MemoryMouseUp();
        // MemoryMouseUp judges the collected points, so they are cleared only after it has run.
        LineReset();
        isMousePressed = false;
        bMouseEnter = false;
        return;
    }
    // Here MouseUp still applies its own tests, so a stroke that is too short is rejected even
    // though the end mark was reached.
    if (isMousePressed && m_bEndMarkCheckOK && !m_bWrongStart) {
        // Leaving the region after reaching the end mark finishes the stroke.
        isMousePressed = false;
        MouseUp();
    } else {
        // Saved before the flags are cleared, because both the hint and the sound below depend on
        // it.
        const bool wrongStart = isMousePressed && m_bWrongStart;
        if ((m_bStartMarkCheckOK && isMousePressed) || wrongStart) HintRejected();
        if ((m_bStartMarkCheckOK || wrongStart) && !m_bAudioWrongIsPlay) {
            if (isMousePressed) PlayEffect(m_AudioWrong_sound);
            Invoke("AudioWrongFlagReset", 0.4f, [this] { AudioWrongFlagReset(); });
            m_bAudioWrongIsPlay = true;
        }
        LineReset();
        isMousePressed = false;
        m_bWrongStart = false;
    }
    bMouseEnter = false;
}

// Answers a failed stroke with the hint and the wrong sound, then clears the line. The sound is
// held back for 0.4 seconds after the last one, using the same flag as OnPointerExit, so one
// mistake seen by both is heard once. With attempted false only the line is cleared.
void CLineList::RejectWithSound(bool attempted) {
    if (attempted) HintRejected();
    if (attempted && !m_bAudioWrongIsPlay) {
        PlayEffect(m_AudioWrong_sound);
        Invoke("AudioWrongFlagReset", 0.4f, [this] { AudioWrongFlagReset(); });
        m_bAudioWrongIsPlay = true;
    }
    LineReset();
}

// Ends a stroke in one of three ways: accepted and copied, rejected with sound and hint, or
// quietly cleared when it never began at a start mark.
void CLineList::MouseUp() {
    if (MemoryMode()) {
        MemoryMouseUp();
        return;
    }
    // The half-length test matters for strokes that touched the end mark: on a guide of 100 units
    // they need 50 drawn. A release that merely came near the mark has already shown 60 in
    // ReachedEnd.
    const bool accepted = m_bStartMarkCheckOK && !m_bWrongStart && ReachedEnd() &&
                          DrawnLength() >= kLeastShareDrawn * path_geometry::Length(CurrentGuide());
    if (m_bWrongStart || (m_bStartMarkCheckOK && !accepted)) {
        RejectWithSound(true);
    } else if (accepted) {
        // The copy becomes a child of this object, which is how DestroyDrawnStrokes finds it
        // later. It has to take the points before pointsList is cleared below.
        if (eng::GameObject* drawn =
                eng::World::Get().Instantiate("Prefabs/DrawLine", gameObject())) {
            if (auto* copy = drawn->GetComponent<CDrawLine>()) copy->currentValue(pointsList);
        }
        pointsList.clear();
        m_nWriteCount += 1;
        // With three strokes the count goes 1, 2, 3 and then back to 0, so the same kana can be
        // written again at once.
        if (m_nWriteCount >= m_nKakusuu) {
            m_nWriteCount = 0;
            LineReset();
            ShowWrittenKana();
            if (m_NihongoRecordData) {
                // The completion is counted, then saved, and only then shown, so the label has the
                // new number.
                m_NihongoRecordData->PracticeCountUp();
                m_NihongoRecordData->SaveNihongoRecordData();
                SetText(m_TextReibun_Kaisu_Text,
                        std::to_string(m_NihongoRecordData->m_nPracticeCount) +
                            CTextManeger::GetTextObject("Reibun_Kai_Text"));
            }
            if (m_WritePracticeSceneEM) m_WritePracticeSceneEM->CheckLockState(true);
            // This completion may have unlocked the kana, and with it memory mode.
            if (m_Memory && m_WritePracticeSceneEM)
                m_Memory->UnlockChanged(m_WritePracticeSceneEM->ShownKanaUnlocked());
            PlayEffect(m_AudioOk_sound);
            // The voice follows half a second after the success sound instead of starting on top
            // of it.
            Invoke("PlayNihongo", 0.5f, [this] { PlayNihongo(); });
        }
        // Arms the next stroke, or the first one again after a completion.
        setCollider();
    } else {
        LineReset();
    }
    isMousePressed = false;
    m_bStartMarkCheckOK = false;
    m_bWrongStart = false;
}

void CLineList::ShowWrittenKana() {
    m_bWrittenKanaShown = true;
    Invoke("ClearWrittenKana", kWrittenKanaSeconds, [this] { ClearWrittenKana(); });
}

void CLineList::ClearWrittenKana() {
    // The flag limits this to a completed kana: a press in the middle of a kana also comes through
    // here and must keep the strokes accepted so far.
    if (m_bWrittenKanaShown) DestroyDrawnStrokes();
}

// Clears the points and the visible line together, so no drawn line is left without points to
// judge.
void CLineList::LineReset() {
    pointsList.clear();
    if (line) line->positions.clear();
}

// Treats every child of this object as a drawn stroke, so nothing else may be parented here.
// Cancelling the timer keeps an earlier completion from wiping strokes written since. The index
// loop relies on Destroy not shortening the child list at once.
void CLineList::DestroyDrawnStrokes() {
    m_bWrittenKanaShown = false;
    CancelInvoke("ClearWrittenKana");
    for (std::size_t i = 0; i < gameObject()->ChildCount(); ++i) gameObject()->Child(i)->Destroy();
}

// Wipes the box and starts the same kana from its first stroke, leaving the practice record
// untouched. setCollider comes after the count is back at 0, so it arms the first stroke.
void CLineList::Keshigomu() {
    if (m_Memory) m_Memory->Restart();
    m_nWriteCount = 0;
    LineReset();
    DestroyDrawnStrokes();
    isMousePressed = false;
    m_bStartMarkCheckOK = false;
    m_bWrongStart = false;
    setCollider();
}

void CLineList::AudioLoad(const std::string& strPath) {
    m_Audionihongo_sound = eng::AudioClip::Load(strPath);
    // The delayed call plays whichever clip is held when it fires, so after a quick change of kana
    // the newer voice is heard.
    Invoke("PlayNihongo", 0.3f, [this] { PlayNihongo(); });
}

void CLineList::PlayNihongo() {
    eng::Audio::PlayOneShot(m_Audionihongo_sound, m_fHatuonVolume);
}
// Effects follow their own volume, while the spoken kana uses m_fHatuonVolume, so the learner's
// two settings stay independent.
void CLineList::PlayEffect(const eng::AudioClip& clip) {
    eng::Audio::PlayOneShot(clip, m_fKoukaonVolume);
}
void CLineList::PlayAudio_BookPageFlip() {
    PlayEffect(m_AudioBookPageFlip_sound);
}
void CLineList::PlayAudio_keshigomu() {
    PlayEffect(m_AudioKeshigomu_sound);
}
void CLineList::PlayAudio_ClickSound() {
    PlayEffect(m_AudioClick_sound);
}
void CLineList::PlayAudio_NextStateSound() {
    PlayEffect(m_AudioNextStage_sound);
}
// Ends the 0.4 second pause, after which a mistake is heard again.
void CLineList::AudioWrongFlagReset() {
    m_bAudioWrongIsPlay = false;
}
