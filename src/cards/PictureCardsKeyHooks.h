#pragma once
// What the picture-card screen's back key needs of its controller beyond every screen's.
#include "title/KeyManegerHooks.h"

// The picture-card controller's flags around its dialogs and quick-move menu.
class IKeyManegerPictureCards : public IKeyManegerScreen {
  public:
    virtual void SetDialogOpen(bool bDialogOpen) = 0;
    // Closes the quick-move menu: clears m_bSliderOpen and m_bMoveSlider, shrinks the menu away
    // in 0.1 s, fades the dim layer out; the state becomes the cards'.
    virtual void CloseQuickMenuByBackKey() = 0;
};
