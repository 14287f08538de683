#pragma once
#include "platform/engine/Object.h"

// The row list's scroll view: while it is dragged, and for half a second after, the submenu's
// buttons and row panels ignore presses, so a drag that began on a row starts nothing.
class CCharacterSelectScroll : public eng::Component {
  public:
    static constexpr float kSettleTime = 0.5f;

    const char* ClassName() const override { return "CCharacterSelectScroll"; }
    void Start() override;
    void OnBeginDrag();
    void OnEndDrag();
};
