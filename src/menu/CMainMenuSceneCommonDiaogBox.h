#pragma once
#include <string>

#include "ads/RewardVideoHooks.h"
#include "platform/engine/Object.h"
#include "title/KeyManegerHooks.h"
#include "title/TsunaguHooks.h"

class CMainMenuSceneEventManeger;

// The main menu's common dialog "DialogBox": one message with one button or two, for every lock
// message, purchase offer, sign-in request, video offer and the review request. What its buttons
// do depends on the dialog type it was opened with.
class CMainMenuSceneCommonDiaogBox : public eng::Component,
                                     public IRewardVideoResultDialog,
                                     public ITsunaguCommonDialog,
                                     public IKeyManegerDialog {
  public:
    // The dialog types.
    static constexpr int kVideoOffer = 0, kVideoResult = 1, kPurchase1000 = 2, kNotEnough = 3,
                         kLocked = 4, kTestTabPurchase = 5, kMatchTabPurchase = 6, kReview = 7,
                         kTimeChallengePurchase = 8, kSignIn = 9, kSignInFailed = 10,
                         kEndOfService = 11;

    const char* ClassName() const override { return "CMainMenuSceneCommonDiaogBox"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;

    void StartOpenDialogAnimation(int nDialogType, const std::string& strMessage,
                                  bool IsSingleButton) override;
    void StartCloseDialogAnimation();
    // The sign-in request's close: the dialog shrinks away while the dim layer stays.
    void StartCloseWithoutDimming();
    void OpenDialogAnimationComplete();
    void CloseDialogAnimationComplete();
    void CloseByBackKey() override { StartCloseDialogAnimation(); }
    void ShowRewardVideoResult(const std::string& strNaiyou) override;

    int m_nDialogType = 0;
    CMainMenuSceneEventManeger* m_MainMEnuSceneEM = nullptr;
};
