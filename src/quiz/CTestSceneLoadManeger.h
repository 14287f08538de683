#pragma once
#include "platform/engine/Object.h"

// The test screen's start-up: labels the screen, reads the hand-off keys into the test state,
// shows the panels of the chosen test and level, has the questions generated, starts the
// count-down and reads the test's best record. Starts after the components it fills.
class CTestSceneLoadManeger : public eng::Component {
  public:
    const char* ClassName() const override { return "CTestSceneLoadManeger"; }
    void Start() override;

    void SetTestPanel();
    void CheckBestRecord();
};
