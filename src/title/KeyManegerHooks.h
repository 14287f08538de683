#pragma once
// What the back-key handler "KeyManeger" needs of the screens it serves. Each screen's event
// controller and dialogs implement these; the handler finds them by the objects' names and
// skips (logged) what the active screen does not offer.

// A screen's event controller: its state number and its input lock.
class IKeyManegerScreen {
  public:
    virtual ~IKeyManegerScreen() = default;
    virtual int GetScreenType() const = 0;
    virtual void SetScreenType(int nScreenType) = 0;
    virtual bool GetButtonLock() const = 0;
    virtual void SetButtonLock(bool bLock) = 0;
};

// A dialog, pop-up page or announcement that the key closes (and, for some, opens) with the
// screen's own pop-up recipe.
class IKeyManegerDialog {
  public:
    virtual ~IKeyManegerDialog() = default;
    virtual void CloseByBackKey() = 0;
    // Only the dialogs that the key opens (exit and return dialogs) do something here.
    virtual void OpenByBackKey() {}
};

// A dialog that opens over a screen state without taking a state of its own (the test's retry
// offer over the questions): the key closes it, as its own refusing button would, before it acts
// on the state under it.
class IKeyManegerOverlayDialog : public IKeyManegerDialog {
  public:
    virtual bool IsOpen() const = 0;
};

// The main menu's controller: the submenu page, the chosen menu option and the loading flag.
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

// The picture-card controller's flags around its dialogs and quick-move menu.
class IKeyManegerPictureCards : public IKeyManegerScreen {
  public:
    virtual void SetDialogOpen(bool bDialogOpen) = 0;
    // Closes the quick-move menu: clears m_bSliderOpen and m_bMoveSlider, shrinks the menu away
    // in 0.1 s, fades the dim layer out; the state becomes the cards'.
    virtual void CloseQuickMenuByBackKey() = 0;
};

// The screen's advertising manager: leaving for the main menu through an interstitial.
class IKeyManegerLeave {
  public:
    virtual ~IKeyManegerLeave() = default;
    virtual void InterstitialShow() = 0;
};
