/*
 * Takes the message dialog through opening and closing, each split into a start step that sets off
 * the animations and a completion step run by their callback. A completion clears the back key's
 * animation flag and then tells the derived screen through its hook. Closing has no hook at its
 * start, only at its end.
 */
#include "ads/RewardVideoMessageDialog.h"

#include "platform/engine/World.h"
#include "platform/widgets/Widgets.h"
#include "ui/BackKey.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/DialogAnimations.h"
#include "ui/ScreenObjects.h"

namespace {
constexpr ScreenObjects kObjects{"message dialog"};

void FadeDimLayer(bool in) {
    if (auto* dim = kObjects.ComponentOn<CDialogAlphaAnimation>("Dialog")) {
        if (in)
            dim->StartOpenAnimation();
        else
            dim->StartCloseAnimation();
    }
}
}  // namespace

void RewardVideoMessageDialog::StartOpenDialogAnimation(const std::string& strNaiyou,
                                                        bool bSingle) {
    // The screen's state changes before anything moves, so it already holds during the animation.
    OnOpening();
    FadeDimLayer(true);
    kObjects.SetText("DialogBox_Text_Message", strNaiyou);
    // Both button rows stay in the layout and scale 0 hides one: with bSingle true,
    // DialogOneButton gets 1 and DialogTwoButton 0.
    kObjects.ScaleNow("DialogOneButton", bSingle ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0});
    kObjects.ScaleNow("DialogTwoButton", bSingle ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1});
    DialogAnimations::Open(gameObject(), {*this, [this] { OpenDialogAnimationComplete(); }});
}

void RewardVideoMessageDialog::OpenDialogAnimationComplete() {
    // Cleared before the hook, so the screen's own step runs with the flag already down.
    BackKey::ClearAnimationFlag();
    OnOpened();
}

void RewardVideoMessageDialog::StartCloseDialogAnimation() {
    FadeDimLayer(false);
    DialogAnimations::Close(gameObject(), {*this, [this] { CloseDialogAnimationComplete(); }});
}

void RewardVideoMessageDialog::CloseDialogAnimationComplete() {
    BackKey::ClearAnimationFlag();
    OnClosed();
}
