/*
 * Gives the pages one way to open and close, which the back key also reaches through the
 * IKeyManegerDialog overrides.
 */
#pragma once
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"

// The pop-up pages of the handwriting screen: "Book", "DialogReturnMenu", "DialogVolumeMenu".
class CWritePracticeSceneDialogBox : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "CWritePracticeSceneDialogBox"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation();
    void OpenDialogAnimationComplete();
    void StartCloseDialogAnimation();
    void CloseDialogAnimationComplete();
    bool IsDialogAnimation() const { return m_bAnimation; }
    void OpenByBackKey() override { StartOpenDialogAnimation(); }
    void CloseByBackKey() override { StartCloseDialogAnimation(); }

    // Shared by all pages: while one animates, IsDialogAnimation is true for every one of them,
    // and any page's Start clears it.
    static inline bool m_bAnimation = false;
};
