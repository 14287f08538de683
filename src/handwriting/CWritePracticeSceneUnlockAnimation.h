/*
 * Declares the cleared-row panel, whose open and close calls each start an animation and leave the
 * rest to a matching Complete method.
 */
#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

class CWritePracticeSceneEventManeger;

// The announcement of a cleared row: rays turning behind a congratulation badge.
class CWritePracticeSceneUnlockAnimation : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneUnlockAnimation"; }
    void Start() override;
    void StartUnlockAnimation(const std::string& strMessage);
    void OpenUnlockAnimationComplete();
    void congratulationsAnimation();
    void CloseUnlockAnimation();
    void CloseUnlockAnimationComplete();
    void CloseByBackKey() override { CloseUnlockAnimation(); }

    // Looked up in Start and not owned. It can be null, so each use checks it first.
    CWritePracticeSceneEventManeger* m_WritePRacticeSceneEM = nullptr;
};
