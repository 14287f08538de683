#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

class CMainMenuSceneEventManeger;

// The unlock celebration "UnlockAnimation": a full-screen congratulation with a title and a
// message, for a completed handwriting set, all handwriting, all tests and the time challenge.
class CMainMenuUnlockAnimation : public eng::Component, public IKeyManegerDialog {
  public:
    static constexpr float kAllClearDelay = 1.0f;
    static constexpr float kPulseInterval = 3.0f;

    const char* ClassName() const override { return "CMainMenuUnlockAnimation"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartUnlockAnimation(const std::string& strTitle, const std::string& strMessage);
    void OpenUnlockAnimationComplete();
    void congratulationsAnimation();
    void congratulationsAnimationEnd();
    void CloseUnlockAnimation();
    void CloseUnlockAnimationComplete();
    void CloseByBackKey() override { CloseUnlockAnimation(); }
    void HandWriteAllClearMessage();

    CMainMenuSceneEventManeger* m_MainMEnuSceneEM = nullptr;
};
