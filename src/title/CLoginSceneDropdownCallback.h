#pragma once
// The language list's change handler: switches the interface language, stores it and labels
// the title again.
#include "platform/engine/Object.h"

class CLoginSceneDropdownCallback : public eng::Component {
  public:
    const char* ClassName() const override { return "CLoginSceneDropdownCallback"; }
    void Awake() override;
    void OnValueChanged(int result);
};
