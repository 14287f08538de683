#pragma once
#include <string>

#include "platform/engine/Object.h"

// An unlock pop-up with a slowly turning background, for layouts that start it.
class CWritePracticeDialogUnLock : public eng::Component {
  public:
    const char* ClassName() const override { return "CWritePracticeDialogUnLock"; }
    void UnlockAnimationStart(const std::string& strNaiyou);
};
