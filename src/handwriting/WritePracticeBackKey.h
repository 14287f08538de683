#pragma once
// The handwriting screen's back key: the return dialog over the tracing, else the open dialog
// or book closes and the tracing is back.
#include "title/KeyManegerHooks.h"

class WritePracticeBackKey : public IBackKeyScreen {
  public:
    void OnBackKey(IBackKeyStep& key) override;
};
