/*
 * Turns a press on one of the three tab buttons into either a page switch or a dialog.
 * OnPointerDown drops presses that come at a bad moment or on the tab already current,
 * ChangeTabButton reads the lock and coin indicators to pick the outcome, and SwitchTo swaps the
 * pages and records the new tab. The three components share one static tab number, which tells
 * SwitchTo which page to fade out, so it must keep the old value until the swap is done.
 */
#include "menu/CTabButtonScript.h"

#include "content/CCoinManeger.h"
#include "content/Prices.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CTabAnimation.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuProgress.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;
using Dialog = CMainMenuSceneCommonDiaogBox;

namespace {
// A tab not chosen is paler and smaller; pale enough to tell apart, not so pale that its white
// label fades.
constexpr float kIdleTabAlpha = 0.85f;
// An entry's index in kTabs is its tab number: OwnTabNumber returns the index and SwitchTo looks
// entries up by it, so the order must stay kPractice 0, kTest 1, kMatch 2.
struct Tab {
    const char* button;
    const char* image;
    const char* page;
    int screenType;
    int mode;
};
constexpr Tab kTabs[3] = {
    {"Tab_Practice", "TabPractice_Image", "TabList_Practice", EM::kPracticeTab, EM::kModePractice},
    {"Tab_Test", "TabTest_Image", "TabList_Test", EM::kTestTab, EM::kModeTest},
    {"Tab_Match", "TabMatch_Image", "TabList_Match", EM::kMatchTab, EM::kModeMatch},
};

CTabAnimation* PageFade(const char* page) {
    return ComponentOn<CTabAnimation>(page);
}
}  // namespace

// The tab number is static and outlives the components, so it is reset here; otherwise a menu
// built again would start with the tab left from last time.
void CTabButtonScript::Start() {
    m_nTabNumber = kPractice;
}

void CTabButtonScript::Publish(eng::FieldWriter& out) const {
    out.Field("m_nTabNumber", m_nTabNumber);
}

int CTabButtonScript::OwnTabNumber() const {
    for (int n = 0; n < 3; ++n)
        if (gameObject()->name == kTabs[n].button) return n;
    // Reached when the object's name is not in kTabs; OnPointerDown ignores the press on a
    // negative number.
    return -1;
}

void CTabButtonScript::OnPointerDown() {
    EM* em = EventManager();
    int tab = OwnTabNumber();
    if (!em || tab < 0 || em->m_bLoading || em->m_bDialogOpen || em->m_bTabAnimation) return;
    em->PlayAudio_ClickSound();
    int mode = em->m_nMainMenuSelectOptionNumber;
    // Either the shared tab number or the controller's mode is enough to make a tab current. With
    // tab number 0 but mode kModeTest, a press on the Test tab only makes the click sound.
    bool current = tab == kPractice ? (m_nTabNumber == kPractice || mode == EM::kModePractice)
                   : tab == kTest   ? (m_nTabNumber == kTest || mode == EM::kModeTest)
                                    : (m_nTabNumber == kMatch || mode == EM::kModeMatch);
    if (current) return;
    // Raised before the outcome is known, so it also covers presses that end in a dialog; no
    // method of this class lowers it.
    em->m_bTabAnimation = true;
    ChangeTabButton(tab);
}

void CTabButtonScript::ChangeTabButton(int nTabNumber) {
    EM* em = EventManager();
    if (!em) return;
    if (nTabNumber == kPractice) {
        SwitchTo(kPractice);
        return;
    }
    if (nTabNumber == kTest) {
        // The indicators' scales are the state read here, and the lock is tested first: while it
        // shows, the coin is not looked at.
        if (IsShown("TestLock_Image")) {
            std::string joined =
                Text("Before_TegakirenshuwoHanbunijo_Text") + Text("TegakirenshuwoHanbunijo_Text");
            // The first byte of the joined text is dropped. Empty text is passed on as it is,
            // because substr(1) on an empty string throws.
            OpenDialog(Dialog::kLocked, joined.empty() ? joined : joined.substr(1), true);
        } else if (IsShown("TestCoin")) {
            // Neither branch switches the tab. The purchase offer is the one dialog here that is
            // not single-button.
            if (CCoinManeger::CoinShouhiKanou(Prices::kTestsTab))
                OpenDialog(Dialog::kTestTabPurchase,
                           PurchaseMessage(Text("TabMenu_Test_Text"), Prices::kTestsTab), false);
            else
                OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
        } else {
            // The Test tab opens on its test sub-page whatever was showing before. The record
            // group needs both alpha 0 and interactable false, since a transparent group could
            // still take touches.
            SwitchTo(kTest);
            SetPressable("Test_Tab_Next_button", true);
            SetWhiteAlpha("Test_Tab_Prev_button", 0);
            SetWhiteAlpha("Test_Tab_Next_button", 1);
            SetGroupAlpha("TabTest_WorldRecord", 0);
            SetGroupAlpha("TabTest_Test", 1);
            SetGroupInteractable("TabTest_WorldRecord", false);
            SetGroupInteractable("TabTest_Test", true);
            // The flowers of the records last opened on the level page, only ever upgraded.
            const char* cleared = "Object/tab_test_flower_level3";
            // With levels 2 and 3 unlocked but not all, flowers 1 and 2 become cleared and flower
            // 3 open. With level 2 still locked no sprite is touched.
            const char* open = "Object/tab_test_flower_level2";
            if (em->m_bTestPLevel2IsUnlock) {
                SetSprite("TabTest_Test_HatuonLevel1Flower", cleared);
                if (em->m_bTestPLevel3IsUnlock) {
                    SetSprite("TabTest_Test_HatuonLevel2Flower", cleared);
                    SetSprite("TabTest_Test_HatuonLevel3Flower",
                              em->m_bTestPLevelAllUnlock ? cleared : open);
                } else {
                    SetSprite("TabTest_Test_HatuonLevel2Flower", open);
                }
            }
            if (em->m_bTestWLevel2IsUnlock) {
                SetSprite("TabTest_Test_WordLevel1Flower", cleared);
                SetSprite("TabTest_Test_WordLevel2Flower",
                          em->m_bTestWLevelAllUnlock ? cleared : open);
            }
            // Scale 0 hides the next button even though it was made pressable above. A missing
            // store entry reads as 0, so the coin stays until 1 is stored.
            if (em->m_bWorldRecordChallengOpenReady) {
                Scale("Test_Tab_Next_button", 1);
                Scale("WorldRecordBuy_Coin", eng::ProgressStore::Instance().GetInt(
                                                 StoreKeys::kWorldRecordChallengOpen, 0) == 1
                                                 ? 0.f
                                                 : 1.f);
            } else {
                Scale("Test_Tab_Next_button", 0);
            }
        }
        return;
    }
    // Online matches have ended and the app has no match screen: the tab only says so, whatever
    // the date and whether it was bought.
    OpenDialog(Dialog::kEndOfService, Text("MatchEndOfService_Text"), true);
}

// The number indexes kTabs unchecked, so it must be 0 to 2. Without a controller the pages still
// change, but screen type and mode are not recorded.
void CTabButtonScript::SwitchTo(int nTabNumber) {
    EM* em = EventManager();
    const Tab& tab = kTabs[nTabNumber];
    for (const char* name : {tab.button, "TabImage", "Locker"})
        if (eng::GameObject* o = Object(name)) o->SetAsLastSibling();
    TabImageScale(Object(tab.image), true);
    if (auto* page = PageFade(tab.page)) page->FadeIn();
    const Tab& previous = kTabs[m_nTabNumber];
    // When the tab is already current its page only fades in; without this test the same page
    // would be faded out too.
    if (m_nTabNumber != nTabNumber) {
        TabImageScale(Object(previous.image), false);
        if (auto* page = PageFade(previous.page)) page->FadeOut();
        // Leaving the Test tab disables both paging buttons; ChangeTabButton enables the next
        // button again on the way back.
        if (m_nTabNumber == kTest) {
            SetPressable("Test_Tab_Prev_button", false);
            SetPressable("Test_Tab_Next_button", false);
        }
    }
    if (em) {
        em->m_nScreenType = tab.screenType;
        em->m_nMainMenuSelectOptionNumber = tab.mode;
    }
    m_nTabNumber = nTabNumber;
}

// The chosen image springs to scale 1 and the idle one shrinks evenly to 0.9, over 0.2 s after a
// 0.05 s delay. The alpha changes at once, without a tween.
void CTabButtonScript::TabImageScale(eng::GameObject* obj, bool IsNomal) {
    if (!obj) return;
    eng::TweenOptions options;
    options.delay = 0.05f;
    options.ease = IsNomal ? eng::Ease::Spring : eng::Ease::Linear;
    float s = IsNomal ? 1.f : 0.9f;
    eng::Tweens::ScaleTo(obj, {s, s, 1}, 0.2f, options);
    if (auto* image = obj->GetComponent<eng::Image>())
        image->SetAlpha(IsNomal ? 1.f : kIdleTabAlpha);
}
