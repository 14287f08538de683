/*
 * Fills the title screen's texts from a table pairing scene objects with catalogue ids. Start
 * makes sure the catalogue is loaded, applies the table and then sets the language list to match;
 * LoadTextData can be called alone to apply the table again once the catalogue holds another
 * language.
 */
#include "title/CLoginSceneLoadManeger.h"

#include <utility>

#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"
#include "title/LoginScene.h"

namespace {
// Object name, text id. The buttons' captions are labelled the same way.
const std::pair<const char*, const char*> kLoginSceneLabels[] = {
    {"Title_Text", "TitleText"},
    {"DialogBox_Text_NoSignin_Title", "DialogBox_Text_NoSignin_Title"},
    {"DialogBox_Text_NoSignin_1", "DialogBox_Text_NoSignin_1"},
    {"DialogBox_Text_NoSignin_2", "DialogBox_Text_NoSignin_2"},
    {"DialogBox_Text_NoSignin_3", "DialogBox_Text_NoSignin_3"},
    {"DialogBox_NoSiginIn_Button_Text", "DialogBox_NoSiginIn_Button_Text"},
    {"DialogBox_ApplicationExit_Title_Text", "DialogBox_ApplicationExit_Title_Text"},
    {"DialogBox_ApplicationExit_Naiyou_Text", "DialogBox_ApplicationExit_Naiyou_Text"},
    {"DialogBox_ApplecationExit_Button_Text", "DialogBox_ApplicationExit_Button_Text"},
    {"Loading_Text", "Text_Singin"},
    {"DialogBox_LoginFailed_Title_Text", "DialogBox_LoginFailed_Title_Text"},
    {"DialogBox_LoginFailed_Naiyou_Text", "DialogBox_LoginFailed_Naiyou_Text"},
    {"DialogBox_LoginFailed_Button_Text", "DialogBox_LoginFailed_Button_Text"},
    {"DialogBox_Help_Title", "DialogBox_Login_Acountused_Text_Title"},
    {"DialogBox_Help_1", "DialogBox_Login_Acountused_Text_Naiyou"},
    {"DialogBox_Help_Button_Text", "DialogBox_LoginFailed_Button_Text"},
    {"DialogBox_Text_EndOfService_Title", "DialogBox_Text_NoSignin_Title"},
    {"DialogBox_Text_EndOfService_1", "DialogBox_Text_EndOfService_1"},
    {"DialogBox_EndOfService_Button_Text", "DialogBox_EndOfService_Button_Text"},
    {"LoginButton_Text", "LoginButton_Text"},
    {"LoginShinaiButton_Text", "LoginShinaiButton_Text"},
    {"HelpButton_Text", "HelpButton_Text"},
    {"InAppAdsButton_Text", "InAppAdsButton_Text"},
};
}  // namespace

void CLoginSceneLoadManeger::Start() {
    // The catalogue must be loaded before the labels and the language number are read from it; one
    // that is already loaded is not started again.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    LoadTextData();
    // Silently: the list shows the catalogue's language without choosing it again.
    if (auto* list = LoginScene::ComponentOn<eng::Dropdown>(LoginScene::kLanguageList))
        list->SetValue(CTextManeger::LanguageNumber(), false);
}

void CLoginSceneLoadManeger::LoadTextData() {
    // Object name and text id are separate columns because they can differ: "Loading_Text" takes
    // "Text_Singin", and the help dialog's button shares its caption id with the login-failed
    // dialog.
    for (const auto& [object, id] : kLoginSceneLabels) CTextManeger::SetTextObject(object, id);
}
