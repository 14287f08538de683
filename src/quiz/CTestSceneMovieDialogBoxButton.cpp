#include "quiz/CTestSceneMovieDialogBoxButton.h"

#include "ads/CKoukokuManager.h"
#include "platform/engine/Log.h"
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
    auto* offer = ComponentOn<CTestSceneMovieDialogBox>("DialogBox_Movie");
    // The back key may have refused the offer during this press.
    if (!offer || !offer->IsOpen()) return;
    if (gameObject()->name == "DialogBox_Movie_OK_Button") {
        CKoukokuManager* ads = Ads();
        if (ads && ads->CheckRewardVideoOK()) {
            CTestSceneEventManeger* state = EventManager();
            if (state) state->m_bButtonLock = true;
            ads->PlayRewardVideo();
            // The video's opening closes the offer, and the closing unlocks. A request that
            // opened nothing (another advert is open) leaves the offer waiting for a choice.
            if (offer->IsOpen() && state) state->m_bButtonLock = false;
        } else {
            eng::Log::Warn("test screen: the retry video is no longer ready");
        }
    } else if (gameObject()->name == "DialogBox_Movie_Cancle_Button") {
        offer->Decline();
    }
}
