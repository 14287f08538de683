#pragma once
// One of the title's five dialogs ("DialogBox_NoSiginIn", "DialogApplicationExit",
// "DialogBox_Help", "DialogLoginFailed", "DialogBox_EndOfService"): pops up over the dim layer
// with the language list hidden, and gives the title its input back when it has finished.
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"
#include "title/TsunaguHooks.h"

class CLoginSceneDialogBox : public eng::Component,
                             public ITsunaguDialog,
                             public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CLoginSceneDialogBox"; }
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation() override;
    void StartCloseDialogAnimation();
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();

    void OpenByBackKey() override { StartOpenDialogAnimation(); }
    void CloseByBackKey() override { StartCloseDialogAnimation(); }

    // The screen type of this dialog, by its object name (unknown names count as the
    // sign-in failure dialog).
    int DialogNumber() const;

  private:
    bool m_bOpen = false;
};
