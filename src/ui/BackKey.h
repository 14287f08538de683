#pragma once

// What the screens need of the back-key handler on "KeyManeger" (kept across screens): its
// animation flag is cleared when a dialog has finished opening or closing.
class IBackKeyHandler {
  public:
    virtual ~IBackKeyHandler() = default;
    virtual void ClearAnimationFlag() = 0;
    virtual void ButtonUnLock() = 0;
};

namespace BackKey {
// Clears the handler's animation flag; nothing when the screen runs without a handler.
void ClearAnimationFlag();
void ButtonUnLock();
}  // namespace BackKey
