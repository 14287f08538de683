#pragma once
// What the game-services client calls on the screens when a sign-in or the achievement list is
// answered. The screens' components implement these; the client finds them by object name and
// skips (logged) what the active screen does not offer.
#include <string>

// The title controller, object "LoginSceneEventManeger".
class ITsunaguLoginScene {
  public:
    virtual ~ITsunaguLoginScene() = default;
    // `m_bFirstLoad`: the first-sign-in restore is running; holds back the step to the menu.
    virtual void SetFirstLoad(bool bFirstLoad) = 0;
    // The step to the main menu after a sign-in.
    virtual void CheckNextScene() = 0;
    // The restore of one completed achievement, by its id value.
    virtual void FirstLoadAchievementLoad(const std::string& strID) = 0;
};

// A dialog that opens without arguments: the title's "DialogLoginFailed".
class ITsunaguDialog {
  public:
    virtual ~ITsunaguDialog() = default;
    virtual void StartOpenDialogAnimation() = 0;
};

// The main menu's state, object "MainMenuSceneEventManeger".
class ITsunaguMainMenu {
  public:
    virtual ~ITsunaguMainMenu() = default;
    // Re-reports the achievements that the stored progress earns.
    virtual void SetAchievement() = 0;
    // Shows (true) or hides the game-services icons.
    virtual void TsunaguShowUIIconAnimationStart(bool bShow) = 0;
};

// The main menu's common dialog, object "DialogBox".
class ITsunaguCommonDialog {
  public:
    virtual ~ITsunaguCommonDialog() = default;
    virtual void StartOpenDialogAnimation(int nDialogType, const std::string& strMessage,
                                          bool IsSingleButton) = 0;
};
