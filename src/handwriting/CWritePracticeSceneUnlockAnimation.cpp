#include "handwriting/CWritePracticeSceneUnlockAnimation.h"

#include "content/CTextManeger.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"

using namespace WritePracticeScene;

void CWritePracticeSceneUnlockAnimation::Start() {
    m_WritePRacticeSceneEM = EventManager();
}

void CWritePracticeSceneUnlockAnimation::StartUnlockAnimation(const std::string& strMessage) {
    if (m_WritePRacticeSceneEM) {
        m_WritePRacticeSceneEM->m_nScreenType = CWritePracticeSceneEventManeger::kRowUnlock;
        m_WritePRacticeSceneEM->m_bDialogOpen = true;
    }
    if (auto* dim = DimLayer()) dim->StartOpenAnimation(0.95f);
    if (auto* tracer = Tracer()) tracer->PlayAudio_NextStateSound();
    DialogAnimations::Open(gameObject(), [this] { OpenUnlockAnimationComplete(); });
    if (auto* text = ComponentOn<eng::Text>("UnlockAnimation_Level_Text"))
        text->SetText(strMessage + CTextManeger::GetTextObject("UnlockAnimation_Level_Gyou_Text"));
}

void CWritePracticeSceneUnlockAnimation::OpenUnlockAnimationComplete() {
    BackKey::ClearAnimationFlag();
    if (m_WritePRacticeSceneEM) m_WritePRacticeSceneEM->m_bButtonLock = false;
    eng::TweenOptions turn;
    turn.ease = eng::Ease::Linear;
    turn.loop = eng::LoopType::Restart;
    if (eng::GameObject* light = eng::Find("UnlockAnimationLight_1")) {
        light->localRotation = 0;
        eng::Tweens::RotateTo(light, 180, 60, turn);
    }
    if (eng::GameObject* light = eng::Find("UnlockAnimationLight_2")) {
        light->localRotation = 0;
        eng::Tweens::RotateTo(light, -180, 60, turn);
    }
    congratulationsAnimation();
}

void CWritePracticeSceneUnlockAnimation::congratulationsAnimation() {
    eng::GameObject* badge = eng::Find("congratulations_Image");
    if (!badge) return;
    eng::TweenOptions shrink;
    shrink.ease = eng::Ease::InQuint;
    eng::Tweens::ScaleTo(badge, {0.8f, 0.8f, 1}, 1.0f, shrink);
    // The spring back runs beside the shrink (it starts as the shrink ends), so it is a tween of
    // its own rather than one that would replace the shrink.
    eng::TweenDesc back;
    back.owner = badge;
    back.dims = 3;
    back.to = {1, 1, 1, 0};
    back.fromGetter = [badge] {
        return eng::TweenValue{badge->localScale.x, badge->localScale.y, 1, 0};
    };
    back.onUpdate = [badge](const eng::TweenValue& v) { badge->localScale = {v[0], v[1], v[2]}; };
    back.duration = 0.7f;
    back.delay = 1.0f;
    back.ease = eng::Ease::Spring;
    back.onComplete = [this] {
        Invoke("congratulationsAnimation", 3.0f, [this] { congratulationsAnimation(); });
    };
    eng::World::Get().Tweens().Start(std::move(back));
}

void CWritePracticeSceneUnlockAnimation::CloseUnlockAnimation() {
    if (auto* dim = DimLayer()) dim->StartCloseAnimation();
    DialogAnimations::Close(gameObject(), [this] { CloseUnlockAnimationComplete(); });
}

void CWritePracticeSceneUnlockAnimation::CloseUnlockAnimationComplete() {
    if (m_WritePRacticeSceneEM) {
        m_WritePRacticeSceneEM->m_nScreenType = CWritePracticeSceneEventManeger::kTracing;
        m_WritePRacticeSceneEM->m_bButtonLock = false;
        m_WritePRacticeSceneEM->m_bDialogOpen = false;
    }
    BackKey::ClearAnimationFlag();
    for (const char* name :
         {"UnlockAnimationLight_1", "UnlockAnimationLight_2", "congratulations_Image"})
        if (eng::GameObject* o = eng::Find(name)) eng::Tweens::Stop(o);
    CancelInvoke("congratulationsAnimation");
}
