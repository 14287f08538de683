#pragma once
// The back-key handler on the object "KeyManeger": one handler for every screen, created with
// the title screen and kept across every screen change. When the key goes down it first lets an
// SDK's own overlay (an advert, a video lesson, an achievements or leaderboard list) close
// itself; otherwise it hands the key to the active screen's own table (IBackKeyScreen), which
// closes the open dialog, opens the screen's exit or return dialog, or steps back.
#include <string>

#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"
#include "ui/BackKey.h"

class CKeyManeger : public eng::Component, public IBackKeyHandler, public IBackKeyStep {
  public:
    static constexpr const char* kObjectName = "KeyManeger";
    static constexpr float kButtonUnLockDelay = 0.5f;

    const char* ClassName() const override { return "CKeyManeger"; }
    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;
    void Publish(eng::FieldWriter& out) const override;

    // The back key, as the frame's key check delivers it.
    void OnBackKey();
    // Clears the active screen's input lock, where its key takes one, and the animation flag.
    void ButtonUnLock() override;
    void ClearAnimationFlag() override { m_bAnimation = false; }
    bool Busy() const override { return m_bAnimation; }
    void MarkBusy() override { m_bAnimation = true; }
    void ScheduleButtonUnLock() override;

    bool m_bAnimation = false;

  private:
    std::string m_strLastScene;  // a flag left set on a screen is cleared on the next one
};
