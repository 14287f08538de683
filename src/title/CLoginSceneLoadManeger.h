#pragma once
// Labels the title screen from the text catalogue, at start and after every language change.
#include "platform/engine/Object.h"

class CLoginSceneLoadManeger : public eng::Component {
  public:
    const char* ClassName() const override { return "CLoginSceneLoadManeger"; }
    void Start() override;
    void LoadTextData();
};
