#pragma once
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

// The exit dialog "DialogApplicationExit", opened by the back key: quit the app or stay.
class CMainMenuSceneDialogBox : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CMainMenuSceneDialogBox"; }
    // Scripts open and close it by name, as the back key does.
    bool Receive(const std::string& message) override;

    void StartOpenDialogAnimation();
    void StartCloseDialogAnimation();
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();
    void OpenByBackKey() override { StartOpenDialogAnimation(); }
    void CloseByBackKey() override { StartCloseDialogAnimation(); }
};
