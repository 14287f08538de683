#pragma once
#include "menu/MainMenuKeyHooks.h"
#include "ui/CPressButton.h"

class CMainMenuSceneEventManeger;
class CMainMenuSceneCommonDiaogBox;

// Every button of the submenu, told apart by its name: it checks what the page it leads to
// holds open, bought or locked, moves between the six pages, and hands the choice to the
// practice and test screens through the progress store.
class CSubMenuButtonScript : public CPressButton<CSubMenuButtonScript>,
                             public IKeyManegerPageReturn {
  public:
    static constexpr float kSceneLoadDelay = 0.4f;

    const char* ClassName() const override { return "CSubMenuButtonScript"; }
    void Start() override;
    void OnPointerDown() override;
    void Publish(eng::FieldWriter& out) const override;

    bool CheckUnlockOrBuyState();
    void PageLeftMoveAnimationStart();
    void PageRightMoveAnimationStart() override;
    void PageLeftMoveAnimation(eng::GameObject* outPage, eng::GameObject* inPage);
    void PageRightMoveAnimation(eng::GameObject* outPage, eng::GameObject* inPage);
    void SetLockCheckTestLevel(bool isHatuon);
    void SetLockState(int nLevel1, int nLevel2, int nLevel3);
    void SetLockState(int nLevel1, int nLevel2);
    int CountOfHandWrite(int nOption) const;
    void gotoPicturePractureScene();
    void gotoTestScene();
    // Closes the submenu and shows the tabs again (the return button on page 1, the back key).
    void CloseSubMenu();

    int m_nButtonNumber = 0;
    CMainMenuSceneEventManeger* m_MainMenuSceneEM = nullptr;
    CMainMenuSceneCommonDiaogBox* m_MainMenuSceneCommonDialogBox = nullptr;

  protected:
    void OnPressed() override;

  private:
    void ChooseScript(bool isHiragana);
    void ChooseCategory(int category);
    void ChoosePronunciation();
    void ChooseWord();
    void StartTest();
    void StartTimeChallenge(int nTestOption, int nLevel);
    void HandOff();
    // The purchase offer of KEY; SUBJECT names what it opens.
    void OfferPurchase(const std::string& key, const std::string& subject);
    // The chosen set and an activity ("Hiragana-Dakuon · Picture cards").
    std::string Subject(const char* activityId) const;
    // The picture-card button's state from the activity check's result.
    void SetPictureCardState(bool open);
    // The time-challenge locks of the chosen set from its level-1 records.
    void SetTimeChallengeLocks();
    void SlidePages(const char* outPage, const char* inPage, bool forward);
};
