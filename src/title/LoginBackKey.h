#pragma once
// The title screen's back key: the exit dialog over the title, else the open dialog closes.
#include "title/KeyManegerHooks.h"

class LoginBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
};
