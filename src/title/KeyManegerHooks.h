#pragma once
// What the back-key handler "KeyManeger" needs of the screens it serves. Each screen provides,
// through eng::ScreenHooks, an IBackKeyScreen: what the key does in each of its states. The
// screen's table finds its controller and dialogs by the objects' names, through the interfaces
// below, and skips (logged) what is missing. A screen that provides none ignores the key.

// The handler as a screen's table sees it: the flag that holds the key back while a dialog
// the key opened or closed is still moving, and the unlock half a second after a step.
class IBackKeyStep {
  public:
    virtual ~IBackKeyStep() = default;
    virtual bool Busy() const = 0;
    virtual void MarkBusy() = 0;
    // Clears the flag and the screen's input lock (IBackKeyScreen::ReleaseInputLock) later.
    virtual void ScheduleButtonUnLock() = 0;
};

// A screen's answer to the back key, once no SDK overlay and no fading dim has taken it.
class IBackKeyScreen {
  public:
    virtual ~IBackKeyScreen() = default;
    virtual void OnBackKey(IBackKeyStep& key) = 0;
    // The handler's unlock: screens whose key takes the input lock for a timed step give it
    // back here; the others keep theirs.
    virtual void ReleaseInputLock() {}
};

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

// The screen's advertising manager: leaving for the main menu through an interstitial.
class IKeyManegerLeave {
  public:
    virtual ~IKeyManegerLeave() = default;
    virtual void InterstitialShow() = 0;
};
