/*
 * Carries out a press on a dialog button by comparing the game object's name with fixed strings; a
 * name that matches none does nothing. The target dialog is looked up again at each press, and the
 * press has no effect if the dialog is not found.
 */
#include "cards/CPicturePracticeSceneDialogButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "cards/CPicturePracticeSceneDialogReturnMenu.h"
#include "cards/CPicturePracticeSceneMovieDialog.h"
#include "cards/PicturePracticeScene.h"

using namespace PicturePracticeScene;

namespace {
void CloseReturnDialog(bool IsEnd) {
    if (auto* dialog = ComponentOn<CPicturePracticeSceneDialogReturnMenu>("DialogReturnMenu"))
        dialog->StartCloseDialogAnimation(IsEnd);
}
void CloseMessageDialog() {
    if (auto* dialog = ComponentOn<CPicturePracticeSceneMovieDialog>("DialogBox"))
        dialog->StartCloseDialogAnimation();
}
}  // namespace

void CPicturePracticeSceneDialogButtonScript::OnPressed() {
    const std::string& name = gameObject()->name;
    if (name == "DialogBox_DialogReturnMenu_Button") {
        // True makes the dialog leave through the interstitial once its closing animation has
        // finished; false returns to the cards.
        CloseReturnDialog(true);
    } else if (name == "DialogReturnMenu_Close") {
        CloseReturnDialog(false);
    } else if (name == "DialogBoxTwoBotton_OK_Button") {
        // The advertising manager closes the dialog when the video starts and reports the
        // outcome in it.
        if (auto* ads = Ads()) {
            ads->BannerHide();
            ads->PlayRewardVideo();
        }
    } else if (name == "DialogBox_Close" || name == "DialogBoxTwoBotton_Cancle_Button") {
        // Declining leaves the banner alone, because only the OK branch hides it.
        CloseMessageDialog();
    } else if (name == "DialogOneButton_Button") {
        CloseMessageDialog();
        if (auto* ads = Ads()) ads->BannerShow();
    }
}
