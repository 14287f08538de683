/*
 * Handles a press on either button of the retry offer; the object's name decides which one it is.
 * Accepting hands over to the rewarded video, while declining closes the offer and brings up the
 * result page after a short wait.
 */
#include "quiz/CTestSceneMovieDialogBoxButton.h"

#include "ads/CKoukokuManager.h"
#include "platform/engine/Log.h"
#include "quiz/CResultManeger.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneMovieDialogBox.h"
#include "quiz/TestScene.h"

using namespace TestScene;

void CTestSceneMovieDialogBoxButton::Start() {
    m_bClickAnimation = false;
}

void CTestSceneMovieDialogBoxButton::OnPointerDown() {
    // The offer's own opening or closing holds the input lock: a choice made then would race
    // the one already under way.
    CTestSceneEventManeger* state = EventManager();
    if (state && state->m_bButtonLock) return;
    StartPressAnimation();
}

void CTestSceneMovieDialogBoxButton::OnPressed() {
    if (gameObject()->name == "DialogBox_Movie_OK_Button") {
        CKoukokuManager* ads = Ads();
        // Readiness is checked again at the press. If the video is not ready, only a warning is
        // logged: the offer stays open and this branch takes no lock, so declining is still
        // possible.
        if (ads && ads->CheckRewardVideoOK()) {
            // The video's opening closes the offer.
            if (CTestSceneEventManeger* state = EventManager()) state->m_bButtonLock = true;
            ads->PlayRewardVideo();
        } else {
            eng::Log::Warn("test screen: the retry video is no longer ready");
        }
    } else if (gameObject()->name == "DialogBox_Movie_Cancle_Button") {
        if (auto* offer = ComponentOn<CTestSceneMovieDialogBox>("DialogBox_Movie"))
            offer->StartCloseDialogAnimation();
        Invoke("StartResult", kResultDelay, [this] { StartResult(); });
    }
}

void CTestSceneMovieDialogBoxButton::StartResult() {
    // Both answer locks are set before the result page starts, so no answer can be given behind
    // it.
    if (CTestSceneEventManeger* state = EventManager()) state->SetAnswerLocks(true);
    if (auto* result = ComponentOn<CResultManeger>("Result")) result->ResultAnimationStart();
}
