#pragma once
// The four title buttons "LoginButton", "LoginShinaiButton", "HelpButton" and "InAppAdsButton":
// the press animation, then sign in, continue without signing in, help, or the house-ad panel.
#include "ui/CPressButton.h"

class CLoginMenuButtonScript : public CPressButton<CLoginMenuButtonScript> {
  public:
    static constexpr int kLogin = 1, kLoginShinai = 2, kHelp = 3, kInAppAds = 4;
    static constexpr const char* kHouseAdPrefab = "Prefabs/AppShoukai";
    static constexpr const char* kHouseAdName = "AppShoukai";

    const char* ClassName() const override { return "CLoginMenuButtonScript"; }
    void Start() override;
    void Publish(eng::FieldWriter& out) const override;
    void OnPointerDown() override;

    // 1-4 by the button's object name, 0 for any other name.
    static int ButtonNumberOf(const std::string& objectName);

    int m_nButtonNumber = 0;

  protected:
    void OnPressed() override;

  private:
    void StartSignIn();
    void OpenHouseAd();
};
