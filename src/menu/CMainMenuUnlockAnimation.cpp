/*
 * Plays the full-screen congratulation and, once the four handwriting sets are done, a final one
 * that pays coins a single time. An opening marks the menu state as showing a dialog, and the end
 * of the open animation starts the turning lights and the pulsing badge. When the close animation
 * ends, its callback hands the menu state back to the practice tab, stops the motion and checks
 * whether the all-sets message is due. That message uses the same opening, so its own close
 * reaches the check again and finds the stored flag set.
 */
#include "menu/CMainMenuUnlockAnimation.h"

#include "content/CCoinManeger.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace MainMenuScene;

namespace {
// Each of these stored flags must read exactly 1 before the all-sets message is scheduled; three
// at 1 and one unset schedule nothing.
constexpr const char* kSetFlags[] = {
    "PracticeHiraganaHandWriteUnlock", "PracticeHiraganaDakuonHandWriteUnlock",
    "PracticeKatakanaHandWriteUnlock", "PracticeKatakanaDakuonHandWriteUnlock"};
}  // namespace

CMainMenuUnlockAnimation* MainMenuScene::Celebration() {
    return ComponentOn<CMainMenuUnlockAnimation>("UnlockAnimation");
}

void CMainMenuUnlockAnimation::Start() {
    m_MainMEnuSceneEM = EventManager();
}

void CMainMenuUnlockAnimation::Publish(eng::FieldWriter& out) const {
    out.Field("pending_HandWriteAllClearMessage", IsInvoking("HandWriteAllClearMessage"));
}

void CMainMenuUnlockAnimation::StartUnlockAnimation(const std::string& strTitle,
                                                    const std::string& strMessage) {
    // The menu state may start after the evaluation that opens a celebration.
    if (!m_MainMEnuSceneEM) m_MainMEnuSceneEM = EventManager();
    if (m_MainMEnuSceneEM) {
        // The state changes before the animation starts, so buttons that check m_bDialogOpen
        // already ignore presses while the celebration is still opening.
        m_MainMEnuSceneEM->m_nScreenType = CMainMenuSceneEventManeger::kCelebration;
        m_MainMEnuSceneEM->m_bDialogOpen = true;
        m_MainMEnuSceneEM->PlayAudio_NextStageSound();
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation(0.95f);
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenUnlockAnimationComplete(); }});
    SetText("UnlockAnimation_Center_TopText", strTitle);
    SetText("UnlockAnimation_Level_Text", strMessage);
}

void CMainMenuUnlockAnimation::OpenUnlockAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (m_MainMEnuSceneEM) m_MainMEnuSceneEM->m_bButtonLock = false;
    eng::TweenOptions turn;
    turn.ease = eng::Ease::Linear;
    turn.loop = eng::LoopType::Restart;
    for (const auto& [name, degrees] :
         {std::pair{"UnlockAnimationLight_1", 180.f}, std::pair{"UnlockAnimationLight_2", -180.f}})
        if (eng::GameObject* light = Object(name)) {
            // Closing can stop a light at any angle, so each opening starts the looping turn from
            // zero again.
            light->localRotation = 0;
            eng::Tweens::RotateTo(light, degrees, 60, turn);
        }
    // A pulse still waiting from an earlier opening is dropped, or two pulse chains would run on
    // the same badge.
    CancelInvoke("congratulationsAnimation");
    congratulationsAnimation();
}

// One cycle is 1.0 shrinking to 0.8, a delay of 1.0, 0.7 springing back and a wait of
// kPulseInterval (3.0), so 5.7 from one shrink to the next. The callbacks keep the chain going
// until a close stops it.
void CMainMenuUnlockAnimation::congratulationsAnimation() {
    eng::GameObject* badge = Object("congratulations_Image");
    if (!badge) return;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::InQuint;
    shrink.onComplete = {*this, [this, badge] {
                             eng::TweenOptions back;
                             back.delay = 1.0f;
                             back.ease = eng::Ease::Spring;
                             back.onComplete = {*this, [this] { congratulationsAnimationEnd(); }};
                             eng::Tweens::ScaleTo(badge, {1, 1, 1}, 0.7f, back);
                         }};
    eng::Tweens::ScaleTo(badge, {0.8f, 0.8f, 1}, 1.0f, shrink);
}

void CMainMenuUnlockAnimation::congratulationsAnimationEnd() {
    Invoke("congratulationsAnimation", kPulseInterval, [this] { congratulationsAnimation(); });
}

void CMainMenuUnlockAnimation::CloseUnlockAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseUnlockAnimationComplete(); }});
}

void CMainMenuUnlockAnimation::CloseUnlockAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (m_MainMEnuSceneEM) {
        m_MainMEnuSceneEM->m_bButtonLock = false;
        m_MainMEnuSceneEM->m_nScreenType = CMainMenuSceneEventManeger::kPracticeTab;
        m_MainMEnuSceneEM->m_bDialogOpen = false;
    }
    // The badge may be in the middle of a tween or waiting for its next pulse: Stop ends the first
    // case and CancelInvoke the second.
    for (const char* name :
         {"UnlockAnimationLight_1", "UnlockAnimationLight_2", "congratulations_Image"})
        if (eng::GameObject* o = Object(name)) eng::Tweens::Stop(*o);
    CancelInvoke("congratulationsAnimation");
    auto& store = eng::ProgressStore::Instance();
    if (store.GetInt(StoreKeys::kPracticeHandWriteAllUnlock, 0) != 0) return;
    for (const char* flag : kSetFlags)
        if (store.GetInt(flag, 0) != 1) return;
    Invoke("HandWriteAllClearMessage", kAllClearDelay, [this] { HandWriteAllClearMessage(); });
}

void CMainMenuUnlockAnimation::HandWriteAllClearMessage() {
    auto& store = eng::ProgressStore::Instance();
    // Scheduled by a close; a second close within the delay must not pay twice.
    if (store.GetInt(StoreKeys::kPracticeHandWriteAllUnlock, 0) != 0) return;
    StartUnlockAnimation(Text("Tegakirenshu_Clear_Text"), Text("All_Clear_Text"));
    if (CTsunaguObject* client = Tsunagu())
        client->IncremnetAchievement(CTsunaguConstants::achievement_handwrite_all_clear());
    // Once this is stored, both the check at the end of a close and the one at the top of this
    // method return early.
    store.SetInt(StoreKeys::kPracticeHandWriteAllUnlock, 1);
    CCoinManeger::CoinWoKakutoku(Prices::kAllHandwriting);
}
