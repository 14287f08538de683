/*
 * Turns a press on a dialog button into its action, chosen by the object's name: closing a dialog,
 * storing the volumes or starting the reward video. A button tied to a screen state acts only
 * while the event manager is in that state, and its branch then moves the state on, which shuts
 * out a second press. Closing is only begun here; the dialog's own completion releases the button
 * lock and the open flag once the animation has ended.
 */
#include "handwriting/CWritePracticeSceneDialogBoxButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "content/MuteIndicator.h"
#include "content/StoreKeys.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneDialogBox.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/CWritePracticeSceneHatuonVolumeSlider.h"
#include "handwriting/CWritePracticeSceneKoukaonVolumeSlider.h"
#include "handwriting/CWritePracticeSceneMovieDialogBox.h"
#include "handwriting/CWritePracticeSceneUnlockAnimation.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/store/ProgressStore.h"

using namespace WritePracticeScene;

namespace {
void CloseDialog(const char* name) {
    if (auto* dialog = ComponentOn<CWritePracticeSceneDialogBox>(name))
        dialog->StartCloseDialogAnimation();
}
void CloseMovieDialog() {
    if (auto* dialog = ComponentOn<CWritePracticeSceneMovieDialogBox>("DialogBox"))
        dialog->StartCloseDialogAnimation();
}
void SetScreenType(int type) {
    if (auto* em = EventManager()) em->m_nScreenType = type;
}
// Stores what the sliders hold, then reads both values back for the tracer, so a slider that was
// not found leaves the stored value, or the default, in force. The stored steps are tenths: the
// defaults 10 and 5 reach the tracer as 1.0 and 0.5.
void SaveVolumes() {
    auto* hatuon = ComponentOn<CWritePracticeSceneHatuonVolumeSlider>("HatuonSlider");
    auto* koukaon = ComponentOn<CWritePracticeSceneKoukaonVolumeSlider>("KoukaonSlider");
    auto& store = eng::ProgressStore::Instance();
    if (hatuon) store.SetInt(StoreKeys::kWritePracticeHatuonVolume, hatuon->m_nVolume);
    if (koukaon) store.SetInt(StoreKeys::kWritePracticeKoukaonVolume, koukaon->m_nVolume);
    if (auto* tracer = Tracer())
        tracer->SetVolumes(store.GetInt(StoreKeys::kWritePracticeHatuonVolume, 10) / 10.f,
                           store.GetInt(StoreKeys::kWritePracticeKoukaonVolume, 5) / 10.f);
    if (auto* indicator = ComponentOn<MuteIndicator>("Volume_Button_Icon")) indicator->Refresh();
}

// The screen state in which the button NAME's dialog is open, or -1 for a button that acts in
// any state.
int StateOfDialog(const std::string& name) {
    using EM = CWritePracticeSceneEventManeger;
    if (name == "DialogBox_DialogReturnMenu_Button" || name == "DialogReturnMenu_Close")
        return EM::kReturnDialog;
    if (name == "BookCloseButton") return EM::kBook;
    if (name == "DialogBox_DialogVolumeMenu_Button" || name == "DialogBox_DialogVolumeMenu_Close")
        return EM::kVolumeDialog;
    // The reward-video and row-announcement buttons end here, so OnPressed does not check the
    // state for them.
    return -1;
}
}  // namespace

void CWritePracticeSceneDialogBoxButtonScript::OnPointerDown() {
    StartPressAnimation(false);
}

void CWritePracticeSceneDialogBoxButtonScript::OnPressed() {
    const std::string& name = gameObject()->name;
    using EM = CWritePracticeSceneEventManeger;
    // Dialog buttons animate on every touch, so two of one dialog can both come here; once the
    // first has closed its dialog, the second must not undo its choice (continue after leave
    // kept the dim over the screen with no dialog).
    const int dialogState = StateOfDialog(name);
    const EM* em = EventManager();
    // After leave has set kLeaving (3), a late press on continue expects kReturnDialog (1) and is
    // dropped. Without an event manager there is no state to compare, and the press goes through.
    if (dialogState >= 0 && em && em->m_nScreenType != dialogState) return;
    if (name == "DialogBox_DialogReturnMenu_Button") {
        // Set before the close begins, because StartCloseDialogAnimation reads the state at once:
        // on kLeaving it keeps the dim layer up, and the close's completion shows the
        // interstitial.
        SetScreenType(EM::kLeaving);
        CloseDialog("DialogReturnMenu");
    } else if (name == "DialogReturnMenu_Close") {
        CloseDialog("DialogReturnMenu");
        SetScreenType(EM::kTracing);
    } else if (name == "BookCloseButton") {
        eng::TweenOptions options;
        options.ease = eng::Ease::Linear;
        eng::Tweens::ScaleTo(gameObject(), {0, 0, 0}, 0.1f, options);
        CloseDialog("Book");
        SetScreenType(EM::kTracing);
    } else if (name == "UnLockAnimation_Button") {
        if (auto* announcement = ComponentOn<CWritePracticeSceneUnlockAnimation>("UnlockAnimation"))
            announcement->CloseUnlockAnimation();
    } else if (name == "DialogBoxTwoBotton_OK_Button") {
        if (auto* ads = Ads()) {
            // The banner stays hidden past the video; the one-button message's branch below shows
            // it again.
            ads->BannerHide();
            ads->PlayRewardVideo();
        }
    } else if (name == "DialogBox_Close" || name == "DialogBoxTwoBotton_Cancle_Button") {
        CloseMovieDialog();
    } else if (name == "DialogOneButton_Button") {
        CloseMovieDialog();
        if (auto* ads = Ads()) ads->BannerShow();
    } else if (name == "DialogBox_DialogVolumeMenu_Button") {
        SaveVolumes();
        CloseDialog("DialogVolumeMenu");
        SetScreenType(EM::kTracing);
    } else if (name == "DialogBox_DialogVolumeMenu_Close") {
        CloseDialog("DialogVolumeMenu");
        SetScreenType(EM::kTracing);
    }
}
