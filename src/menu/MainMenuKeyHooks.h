#pragma once
// What the main menu's back key needs of the menu's components beyond every screen's.
#include "title/KeyManegerHooks.h"

// The main menu's controller as the key sees it: the submenu page, the chosen menu option and
// the loading flag.
class IKeyManegerMainMenu : public IKeyManegerScreen {
  public:
    virtual int GetSubMenuPageNumber() const = 0;
    virtual int GetMainMenuSelectOptionNumber() const = 0;
    virtual bool IsLoading() const = 0;
};

// The submenu's return button: one page back.
class IKeyManegerPageReturn {
  public:
    virtual ~IKeyManegerPageReturn() = default;
    virtual void PageRightMoveAnimationStart() = 0;
};
