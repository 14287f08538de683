/*
 * Fills in the handwriting screen when it starts and then keeps trying to offer the reward video.
 * Start writes the labels from the table, shows the coin balance and makes the first attempt. Each
 * attempt that finds no offer schedules the next, and the flag on the event controller ends the
 * chain.
 */
#include "handwriting/CWritePracticeSceneLoadManeger.h"

#include <string>
#include <utility>

#include "ads/CoinVideoButton.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"
#include "platform/widgets/Widgets.h"

using namespace WritePracticeScene;

namespace {
// Object name, text id: labelled in this order when the screen starts.
const std::pair<const char*, const char*> kWritePracticeLabels[] = {
    {"RibonTitleText", "RibonTitleText"},
    {"KakusuuTitleText", "KakusuuTitleText"},
    {"DialogBox_DialogReturnMenu_Title_Text", "DialogBox_DialogReturnMenu_Title_Text"},
    {"DialogBox_DialogReturnMenu_Naiyou_Text", "DialogBox_DialogReturnMenu_Naiyou_Text"},
    {"DialogBox_DialogReturnMenu_Button_Text", "DialogBox_DialogReturnMenu_Button_Text"},
    {"Reibun_Title_Text", "Reibun_Title_Text"},
    {"Reibun_Kaisu_Title_Text", "Reibun_Kaisu_Title_Text"},
    {"Reibun_Shutudai_Title_Text", "Reibun_Shutudai_Title_Text"},
    {"Reibun_Machigai_Title_Text", "Reibun_Machigai_Title_Text"},
    {"Reibun_Kakuritu_Title_Text", "Reibun_Kakuritu_Title_Text"},
    {"BookCloseButtonText", "BookCloseButtonText"},
    {"First_Text", "First_Text_Text"},
    {"Last_Text", "Last_Text_Text"},
    {"UnlockAnimation_TopTitleText", "UnlockAnimation_OmedetouTopText_Text"},
    {"UnlockAnimation_Center_TopText", "UnlockAnimation_UnlockCenterTopText_Text"},
    {"UnLockAnimation_Bottom_Text", "UnlockAnimation_UnlockCenterBottomText_Text"},
    {"UnLockAnimation_Button_Text", "BookCloseButtonText"},
    {"DialogBoxTwoBotton_Cancle_Button_Text", "BookCloseButtonText"},
    {"DialogOneButton_OK_Text", "BookCloseButtonText"},
    {"DialogBox_Text_Title", "DialogBox_DialogReturnMenu_Title_Text"},
    {"DialogBox_Text_Message", "DougawomiteKoinwogettosimasuka_Text"},
    {"DialogBoxTwoBotton_OK_Button_Text", "Miru_Button_Text"},
    {"DialogBox_DialogVolumeMenu_Title_Text", "VolumeDialog_Title_Text"},
    {"DialogBox_DialogVolumeMenu_Hatuon", "VolumeDialog_Hatuon_Title_Text"},
    {"DialogBox_DialogVolumeMenu_Koukaon", "VolumeDialog_Koukaon_Title_Text"},
    {"DialogBox_DialogVolumeMenu_Button_Text", "VolumeDialog_Botton_Text"},
};
}  // namespace

void CWritePracticeSceneLoadManeger::Start() {
    // The labels below are looked up by text id, so the texts have to be loaded before the loop
    // runs.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    // Object and text id are separate because objects can share a text: BookCloseButtonText labels
    // four of them.
    for (const auto& [object, id] : kWritePracticeLabels) CTextManeger::SetTextObject(object, id);
    if (auto* text = ComponentOn<eng::Text>("DialogBoxTwoBotton_Cancle_Button_Text"))
        text->SetFontSize(28);
    if (auto* text = ComponentOn<eng::Text>("CoreStateBar_Text"))
        text->SetText(std::to_string(CCoinManeger::getCoin()));
    RewardVideoLoad();
}

// Retries every three seconds until the button can be shown. With tries at 0, 3, 6 and 9 seconds,
// an offer that becomes ready after 7 seconds appears at the fourth.
void CWritePracticeSceneLoadManeger::RewardVideoLoad() {
    auto* em = EventManager();
    // Ends the chain when the button is already up. Without an event controller the attempt still
    // goes ahead, but its success is not recorded.
    if (em && em->m_IsMoviePlayButtonShow) return;
    if (!CoinVideoButton::ShowWhenOffered(Ads())) {
        Invoke("RewardVideoLoad", 3.0f, [this] { RewardVideoLoad(); });
        return;
    }
    if (em) em->m_IsMoviePlayButtonShow = true;
}
