/*
 * Fills in the screen's fixed labels and the coin balance once, then keeps asking whether the coin
 * video button can be shown. The event manager's m_IsMoviePlayButtonShow records that it is up.
 */
#include "cards/CPicturePracticeSceneLoadManeger.h"

#include <string>
#include <utility>

#include "ads/CoinVideoButton.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PicturePracticeScene.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"

using namespace PicturePracticeScene;

namespace {
// Object name, text id: labelled in this order when the screen starts.
const std::pair<const char*, const char*> kPicturePracticeLabels[] = {
    {"RibonTitleText", "PictureCardPractice_Text"},
    {"DialogBox_DialogReturnMenu_Title_Text", "DialgoBoxTitle_Message_Text"},
    {"DialogBox_DialogReturnMenu_Naiyou_Text", "DialgoBox_Menunimodorimasuka_Text"},
    {"DialogBox_DialogReturnMenu_Button_Text", "DialgoBox_Modoru_Text"},
    {"QuickMen_Title_Text", "QuickMove_Text"},
    {"QuickMove_Button_Text", "QuickMove_Text"},
    {"ShourituTitleText", "MachigauKakuritu_Text"},
    {"DialogBox_Text_Title", "DialgoBoxTitle_Message_Text"},
    {"DialogBoxTwoBotton_Cancle_Button_Text", "DialgoBox_Modoru_Text"},
    {"DialogBoxTwoBotton_OK_Button_Text", "Miru_Button_Text"},
    {"DialogOneButton_OK_Text", "DialgoBox_Modoru_Text"},
};
}  // namespace

void CPicturePracticeSceneLoadManeger::Start() {
    // The event manager's Start makes the same check, so whichever runs first loads the texts.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    for (const auto& [object, id] : kPicturePracticeLabels) CTextManeger::SetTextObject(object, id);
    SetText("CoreStateBar_Text", std::to_string(CCoinManeger::getCoin()));
    RewardVideoLoad();
}

void CPicturePracticeSceneLoadManeger::RewardVideoLoad() {
    auto* em = EventManager();
    // Stops a repeated call from offering the button again until the flag has been cleared.
    if (em && em->m_IsMoviePlayButtonShow) return;
    if (!CoinVideoButton::ShowWhenOffered(Ads())) {
        // Tries again every 3 seconds, without limit, until the button is shown.
        Invoke("RewardVideoLoad", kRetryDelay, [this] { RewardVideoLoad(); });
        return;
    }
    // Set only after the button was really shown, so a failed attempt does not block the retry.
    if (em) em->m_IsMoviePlayButtonShow = true;
}
