#pragma once
// The picture-card screen's back key: the return dialog over the cards, else the quick-move
// menu or the open dialog closes.
#include "title/KeyManegerHooks.h"

class PicturePracticeBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
};
