/*
 * Carries out the choices made in the main menu's common dialog. Each button knows only its own
 * role, taken from its name, and OnPressed combines that role with the type the dialog was opened
 * with. Purchases go through Pay, and unlocks are stored and shown only after it succeeds. Most
 * choices end by closing the dialog, which later frees the menu's other buttons.
 */
#include "menu/CMainMenuSceneCommonDiaogBoxButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "content/CCoinManeger.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CMainMenuSceneLoadManeger.h"
#include "menu/CMainMenuUnlockAnimation.h"
#include "menu/MainMenuScene.h"
#include "menu/StorePage.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/os/Device.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"
#include "ui/CLoading.h"

using namespace MainMenuScene;
using Dialog = CMainMenuSceneCommonDiaogBox;

namespace {
constexpr int kSingle = 1, kCancel = 2, kConfirm = 3, kClose = 4;

// Gives the button its role by exact name. An unknown name yields 0, which matches none of the
// roles OnPressed tests for.
int NumberFromName(const std::string& name) {
    if (name == "DialogOneButton_Button") return kSingle;
    if (name == "DialogBoxTwoBotton_Cancle_Button") return kCancel;
    if (name == "DialogBoxTwoBotton_OK_Button") return kConfirm;
    if (name == "DialogBox_Close") return kClose;
    return 0;
}

void CloseDialog() {
    if (auto* dialog = CommonDialog()) dialog->StartCloseDialogAnimation();
}

void ShowBalance() {
    SetText("CoreStateBar_Text", std::to_string(CCoinManeger::getCoin()));
}

// Spends NCOIN and shows the balance; false (logged) when the wallet refuses, for instance
// because the balance fell below the price while the offer was up. Only what was paid for opens.
bool Pay(int nCoin) {
    // The wallet's answer is final: callers must unlock nothing when this is false, even if an
    // earlier check found enough coins.
    const bool paid = CCoinManeger::CoinWoShouhisuru(nCoin);
    if (!paid)
        eng::Log::Warn("main menu: a payment of " + std::to_string(nCoin) +
                       " coins was refused; nothing is unlocked");
    // Refused too: the balance shown may be older than the wallet's.
    ShowBalance();
    return paid;
}

void LevelUpSound() {
    if (auto* em = EventManager()) em->PlayAudio_LevelupSound();
}
}  // namespace

void CMainMenuSceneCommonDiaogBoxButtonScript::Start() {
    m_bClickAnimation = false;
    m_nButtonNumber = NumberFromName(gameObject()->name);
}

void CMainMenuSceneCommonDiaogBoxButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

// Unlike the menu's own buttons, these do not test whether a dialog is open, because that is
// exactly when they are used.
void CMainMenuSceneCommonDiaogBoxButtonScript::OnPointerDown() {
    StartPressAnimation();
}

void CMainMenuSceneCommonDiaogBoxButtonScript::OnPressed() {
    auto* dialog = CommonDialog();
    if (!dialog) return;
    auto& store = eng::ProgressStore::Instance();
    const int type = dialog->m_nDialogType;
    const bool confirm = m_nButtonNumber == kConfirm, cancel = m_nButtonNumber == kCancel;
    // The close button works alike for every type and is handled before the switch. On a review
    // request it therefore stores neither the consent nor the time.
    if (m_nButtonNumber == kClose) {
        CloseDialog();
        return;
    }
    switch (type) {
        case Dialog::kVideoOffer:
            // Confirming starts the video without closing the dialog here; only cancel closes it.
            if (confirm) WatchAndGetCoinDialgoButton();
            if (cancel) CloseDialog();
            break;
        case Dialog::kVideoResult:
            if (m_nButtonNumber == kSingle) {
                CloseDialog();
                // Brings back the banner that was hidden before the video started.
                if (auto* ads = Ads()) ads->BannerShow();
            }
            break;
        case Dialog::kPurchase1000:
            // The dialog closes whether or not the payment succeeds; a refused one changes only
            // the balance shown.
            if (confirm) CheckAndUnlock();
            if (confirm || cancel) CloseDialog();
            break;
        case Dialog::kNotEnough:
        case Dialog::kLocked:
        case Dialog::kSignInFailed:
        case Dialog::kEndOfService:
            if (m_nButtonNumber == kSingle) CloseDialog();
            break;
        case Dialog::kTestTabPurchase:
            // The order of the condition matters: Pay spends coins, so it must run only on
            // confirm. With cancel it is never called, and the dialog just closes.
            if (confirm && Pay(Prices::kTestsTab)) {
                LevelUpSound();
                store.SetInt(StoreKeys::kTestTabBuy, 1);
                Scale("TestCoin", 0);
            }
            if (confirm || cancel) CloseDialog();
            break;
        case Dialog::kMatchTabPurchase:
            // Works as the Test tab's purchase does, with an achievement counted as well when a
            // client exists.
            if (confirm && Pay(Prices::kMatchTab)) {
                LevelUpSound();
                if (CTsunaguObject* client = Tsunagu())
                    client->IncremnetAchievement(CTsunaguConstants::achievement_match_tab_open());
                store.SetInt(StoreKeys::kMatchTabBuy, 1);
                Scale("MatchCoin", 0);
            }
            if (confirm || cancel) CloseDialog();
            break;
        case Dialog::kReview:
            if (confirm) {
                eng::Device::OpenUrl(StorePage::ReviewUrl());
                store.SetInt(StoreKeys::kReviewOnegaiOK, 1);
            }
            // Putting the request off stores the present time, while agreeing stores a lasting
            // flag instead.
            if (cancel)
                store.SetString(StoreKeys::kReviewOnegaiTime, eng::DateTime::Now().ToStoredText());
            if (confirm || cancel) CloseDialog();
            break;
        case Dialog::kTimeChallengePurchase:
            if (confirm || cancel) CloseDialog();
            if (confirm && Pay(Prices::kTimeChallenge)) {
                Scale("WorldRecordBuy_Coin", 0);
                // The Test tab's next arrow reads this flag, so from now on it switches to the
                // time challenge page instead of offering the purchase.
                if (auto* em = EventManager()) em->m_bWorldRecordChallengOpen = true;
                if (auto* load = ComponentOn<CMainMenuSceneLoadManeger>("CLoadManeger"))
                    load->RefreshTimeChallengeRecords();
                LevelUpSound();
                // The stored flag limits the opening reward to one time. It is written right after
                // the reward is scheduled, not when the delay ends, so a further purchase in
                // between could not schedule a second one.
                if (store.GetInt(StoreKeys::kWorldRecordChallengOpen, 0) == 0) {
                    Invoke("WorldRecordOpenUnlockAnimation", kTimeChallengeRewardDelay,
                           [this] { WorldRecordOpenUnlockAnimation(); });
                    store.SetInt(StoreKeys::kWorldRecordChallengOpen, 1);
                }
            }
            break;
        case Dialog::kSignIn:
            if (confirm) {
                if (CTsunaguObject* client = Tsunagu()) client->Login();
                // The dim layer stays up because the loading indicator takes the dialog's place
                // while the login runs.
                dialog->StartCloseWithoutDimming();
                if (auto* loading = LoadingIndicator()) loading->StartLoadingAnimation();
            }
            if (cancel) CloseDialog();
            break;
        default:
            break;
    }
}

// Hides the banner and stops the coin button's tweens before the reward video plays. Without an
// ads object nothing happens.
void CMainMenuSceneCommonDiaogBoxButtonScript::WatchAndGetCoinDialgoButton() {
    auto* ads = Ads();
    if (!ads) return;
    ads->BannerHide();
    if (eng::GameObject* coinButton = Object("CoinPlusButton")) eng::Tweens::Stop(*coinButton);
    ads->PlayRewardVideo();
}

// Pays for the unlock the submenu asked for, then stores it under the key name held by the event
// manager and removes the lock's marks from the page on show.
void CMainMenuSceneCommonDiaogBoxButtonScript::CheckAndUnlock() {
    auto* em = EventManager();
    // The event manager is tested first, so no coins are spent when there is nothing to tell which
    // unlock was meant.
    if (!em || !Pay(Prices::kSubmenuUnlock)) return;
    if (!em->m_strUnlockKeyName.empty())
        eng::ProgressStore::Instance().SetInt(em->m_strUnlockKeyName, 1);
    // The submenu page tells which marks to remove: page 3 has the practice button's, page 2 those
    // of the chosen category.
    if (em->m_nSubMenuPageNumber == 3) {
        SetGroupAlpha("PracticeSelectBottomButton", 1);
        Scale("PracticeSelect_CoinIconObject", 0);
    } else if (em->m_nSubMenuPageNumber == 2) {
        int category = em->m_nSubMenuPage2_CategoryNumber;
        // Only categories 2 and 3 have marks to clear here. Category 2, for example, brightens
        // "CategoryNihongo_2" and hides "CategoryNihongo_2_CoinIconObject".
        if (category == 2 || category == 3) {
            std::string name = "CategoryNihongo_" + std::to_string(category);
            SetWhiteAlpha(name, 1);
            Scale(name + "_CoinIconObject", 0);
        }
    }
    em->PlayAudio_LevelupSound();
}

// The delayed reward for opening the time challenge: an achievement, a celebration and a gift of
// coins. A missing client or celebration skips only its own part, and the coins are still given.
void CMainMenuSceneCommonDiaogBoxButtonScript::WorldRecordOpenUnlockAnimation() {
    if (CTsunaguObject* client = Tsunagu())
        client->IncremnetAchievement(CTsunaguConstants::achievement_world_record_open());
    if (CMainMenuUnlockAnimation* celebration = Celebration())
        celebration->StartUnlockAnimation(Text("WorldRecordChallenge_Text"), Text("Open_Text"));
    CCoinManeger::CoinWoKakutoku(Prices::kTimeChallengeOpened);
    LevelUpSound();
}
