#pragma once
// The test screen's back key: to the menu during the count-down, the exit dialog (or closing
// the retry offer) over the questions, through an interstitial from the result page.
#include "title/KeyManegerHooks.h"

class TestBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
    void ReleaseInputLock() override;
};
