#pragma once
#include "platform/engine/Object.h"

// The loading indicator "Loading": pops up, then spins its first child until stopped.
class CLoading : public eng::Component {
  public:
    const char* ClassName() const override { return "CLoading"; }
    void Publish(eng::FieldWriter& out) const override;

    void LoadingAnimationStart();
    void LoadingAnimationStop();
    // The main menu's names for the same two operations.
    void StartLoadingAnimation() { LoadingAnimationStart(); }
    void StopLoadingAnimation() { LoadingAnimationStop(); }
    bool IsSpinning() const { return m_bSpinning; }

  private:
    void StartSpin();
    void StopSpin();
    bool m_bSpinning = false;
};
