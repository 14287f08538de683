#pragma once
// The main menu's back key: the exit dialog over a tab, one page back in the submenu (from its
// first page, back to the tabs), else the open dialog closes.
#include "title/KeyManegerHooks.h"

class MainMenuBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
    void ReleaseInputLock() override;
};
