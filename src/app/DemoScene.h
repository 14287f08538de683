#pragma once
#include "platform/engine/Object.h"
#include "ui/CPressButton.h"

// The engine's showcase screen: rich text in two scripts, a picture, a slider, and a button whose
// press opens a pop-up dialog over the dim layer.
class CDemoSceneButton : public CPressButton<CDemoSceneButton> {
  public:
    const char* ClassName() const override { return "CDemoSceneButton"; }
    void Start() override;
    void OnPointerDown() override;

  protected:
    void OnPressed() override;
};

class CDemoSceneDialog : public eng::Component {
  public:
    const char* ClassName() const override { return "CDemoSceneDialog"; }
    void Publish(eng::FieldWriter& out) const override;
    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation();
    bool m_bOpen = false;
    bool m_bButtonLock = false;
};

class CDemoSceneSliderLabel : public eng::Component {
  public:
    const char* ClassName() const override { return "CDemoSceneSliderLabel"; }
    void Start() override;
};

void RegisterDemoComponents();
