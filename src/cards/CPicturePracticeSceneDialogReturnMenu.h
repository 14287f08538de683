#pragma once
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

// The dialog "DialogReturnMenu" that asks whether to go back to the menu: it stays, or it
// leaves through the advertising manager once it has closed.
class CPicturePracticeSceneDialogReturnMenu : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CPicturePracticeSceneDialogReturnMenu"; }
    void Start() override { m_bEnd = false; }
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation();
    void OpenDialogAnimationComplete();
    // ISEND: the user chose to leave; the screen stays dimmed and leaves when the dialog is gone.
    void StartCloseDialogAnimation(bool IsEnd);
    void CloseDialogAnimationComplete();
    void OpenByBackKey() override { StartOpenDialogAnimation(); }
    void CloseByBackKey() override { StartCloseDialogAnimation(false); }

    bool m_bEnd = false;
};
