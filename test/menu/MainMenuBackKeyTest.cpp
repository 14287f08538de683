/*
 * Drives CKeyManeger's back key in a small menu scene where recording doubles take the place of
 * the controller, the dialogs and the page return button. Each test puts the controller double
 * into a state, calls OnBackKey and compares the recorded events, the new state, the menu's button
 * lock and the key's own m_bAnimation flag. All doubles write to the one event list held by
 * MenuDouble, so the list also shows the order of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ads/ServicesTestSupport.h"
#include "menu/MainMenuKeyHooks.h"
#include "platform/widgets/Widgets.h"
#include "title/CKeyManeger.h"
#include "title/RegisterTitle.h"
#include "title/TsunaguHooks.h"

namespace {

using services_test::ServicesTest;

// The main menu's controller as the key sees it, recording what the key did.
class MenuDouble : public eng::Component, public IKeyManegerMainMenu, public ITsunaguMainMenu {
  public:
    const char* ClassName() const override { return "MenuDouble"; }
    int GetScreenType() const override { return state; }
    void SetScreenType(int nScreenType) override { state = nScreenType; }
    bool GetButtonLock() const override { return locked; }
    void SetButtonLock(bool bLock) override { locked = bLock; }
    int GetSubMenuPageNumber() const override { return page; }
    int GetMainMenuSelectOptionNumber() const override { return option; }
    bool IsLoading() const override { return loading; }
    void SetAchievement() override {}
    void TsunaguShowUIIconAnimationStart(bool bShow) override {
        events.push_back(bShow ? "icons:show" : "icons:hide");
    }
    // The lock and SDK screen tests rely on this starting state of 2 without setting it: a key
    // that gets through there opens the exit dialog.
    int state = 2, page = 1, option = 0;
    bool locked = false, loading = false;
    std::vector<std::string> events;
};

// One class serves all three dialogs; the object's name in the event tells which was reached, as
// in "close:DialogBox". The event list must be set before a key arrives, because both calls write
// through the pointer.
class DialogDouble : public eng::Component, public IKeyManegerDialog {
  public:
    const char* ClassName() const override { return "DialogDouble"; }
    void OpenByBackKey() override { events->push_back("open:" + gameObject()->name); }
    void CloseByBackKey() override { events->push_back("close:" + gameObject()->name); }
    std::vector<std::string>* events = nullptr;
};

class PageReturnDouble : public eng::Component, public IKeyManegerPageReturn {
  public:
    const char* ClassName() const override { return "PageReturnDouble"; }
    void PageRightMoveAnimationStart() override { events->push_back("page back"); }
    std::vector<std::string>* events = nullptr;
};

// WoodTab starts at scale 0 and SubMenuBack opaque, the opposite of what the first-page test
// expects afterwards, so those checks see a real change.
constexpr const char* kMenu =
    "<Object name=\"KeyManeger\"><Component class=\"CKeyManeger\"/></Object>"
    "<Object name=\"MainMenuSceneEventManeger\"/>"
    "<Object name=\"DialogApplicationExit\"/><Object name=\"UnlockAnimation\"/>"
    "<Object name=\"DialogBox\"/><Object name=\"SubMenuReturnButton\"/>"
    "<Object name=\"WoodTab\" scale=\"0\"/>"
    "<Object name=\"SubMenu\"><Object name=\"SubMenuBack\"><Image color=\"#FFFFFF\"/></Object>"
    "</Object>"
    "<Object name=\"Loading\"><Component class=\"CLoading\"/><Object name=\"Spinner\"/></Object>";

class KeyManegerMenuTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterTitleComponents();
        WriteScene("MainMenuScene", kMenu);
        eng::World::Get().LoadScene("MainMenuScene");
        // The scene holds only bare objects for the doubles, so they are attached after loading.
        // The menu double comes first because the others borrow its event list.
        menu = Attach<MenuDouble>("MainMenuSceneEventManeger");
        for (const char* name : {"DialogApplicationExit", "UnlockAnimation", "DialogBox"})
            Attach<DialogDouble>(name)->events = &menu->events;
        Attach<PageReturnDouble>("SubMenuReturnButton")->events = &menu->events;
        Wait(services_test::kFrame);
        key = ComponentOn<CKeyManeger>("KeyManeger");
        ASSERT_NE(key, nullptr);
    }
    void TearDown() override {
        // The handler is kept across screens; it goes with this test's world.
        if (eng::GameObject* handler = eng::Find("KeyManeger")) handler->Destroy();
        Wait(services_test::kFrame);
        ServicesTest::TearDown();
    }

    MenuDouble* menu = nullptr;
    CKeyManeger* key = nullptr;
};

struct MenuCase {
    int state;
    bool loading;
    std::vector<std::string> events;
    int stateAfter;
    bool acts;  // the key sets both flags
};

TEST_F(KeyManegerMenuTest, EachStateDoesWhatItsRowSays) {
    // Closing rows keep their state, 10 staying 10, because the dialog double only records the
    // call and the key itself leaves the state alone. States 0 and 7 stand for those where the key
    // does nothing and sets neither flag.
    const std::vector<MenuCase> cases = {
        {1, true, {"open:DialogApplicationExit"}, 10, true},
        {2, false, {"open:DialogApplicationExit"}, 10, true},
        {5, false, {"open:DialogApplicationExit"}, 10, true},
        {10, false, {"close:DialogApplicationExit"}, 10, true},
        {10, true, {"close:DialogApplicationExit"}, 10, true},
        {11, false, {"close:UnlockAnimation"}, 11, true},
        {12, false, {"close:DialogBox"}, 12, true},
        {0, false, {}, 0, false},
        {7, false, {}, 7, false},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + (c.loading ? " loading" : ""));
        menu->events.clear();
        menu->state = c.state;
        menu->loading = c.loading;
        // The rows share one menu and one key. A row that acted leaves both flags set, and either
        // would swallow the next row's press.
        menu->locked = false;
        key->m_bAnimation = false;
        auto* loading = ComponentOn<CLoading>("Loading");
        // Spinning is started only for state 1, so finding it stopped later is the key's work. In
        // state 10 it begins stopped, so it spins afterwards only if the key started it, which is
        // expected just when loading is true.
        if (c.state == 1) loading->LoadingAnimationStart();
        Wait(1);
        key->OnBackKey();
        Wait(1);
        EXPECT_EQ(menu->events, c.events);
        EXPECT_EQ(menu->state, c.stateAfter);
        // Checked a full second after the press: in these states the key does not release its
        // flags by itself, unlike on the submenu pages.
        EXPECT_EQ(menu->locked, c.acts);
        EXPECT_EQ(key->m_bAnimation, c.acts);
        // Loading stops under the exit dialog and starts again when it closes.
        if (c.state == 1) {
            EXPECT_FALSE(loading->IsSpinning());
        }
        if (c.state == 10) {
            EXPECT_EQ(loading->IsSpinning(), c.loading);
        }
        loading->LoadingAnimationStop();
        Wait(1);
    }
}

TEST_F(KeyManegerMenuTest, OnTheFirstSubmenuPageTheTabsComeBackAndTheKeyUnlocksItself) {
    menu->state = 6;
    menu->page = 1;
    menu->option = 3;
    key->OnBackKey();
    // No time has passed since the press, so the scales, state, event and colour must all change
    // within the call itself.
    EXPECT_EQ(eng::Find("SubMenu")->localScale.x, 0);
    EXPECT_EQ(eng::Find("WoodTab")->localScale.x, 1);
    EXPECT_EQ(menu->state, 4);
    EXPECT_EQ(menu->events, std::vector<std::string>{"icons:show"});
    EXPECT_EQ(ComponentOn<eng::Image>("SubMenuBack")->color().a, 0);
    EXPECT_TRUE(menu->locked);
    // The two waits bracket the release: m_bAnimation still holds at 0.45 s, and both flags are
    // clear by 0.55 s in all.
    Wait(0.45f);
    EXPECT_TRUE(key->m_bAnimation);
    Wait(0.1f);
    EXPECT_FALSE(menu->locked);
    EXPECT_FALSE(key->m_bAnimation);
}

TEST_F(KeyManegerMenuTest, OnALaterPageTheKeyGoesBackOnePage) {
    menu->state = 6;
    menu->page = 3;
    menu->option = 2;
    key->OnBackKey();
    // From page 3 the key only asks for the page move and stays in state 6, where page 1 would
    // show the icons and go to state 4.
    EXPECT_EQ(menu->events, std::vector<std::string>{"page back"});
    EXPECT_EQ(menu->state, 6);
    Wait(0.6f);
    EXPECT_FALSE(menu->locked);
}

TEST_F(KeyManegerMenuTest, ALockOrARunningActionSwallowsTheKey) {
    // Just one of the two flags is raised for each press, so either must be enough to block the
    // key. The event list is read once, after both presses.
    menu->locked = true;
    key->OnBackKey();
    key->m_bAnimation = true;
    menu->locked = false;
    key->OnBackKey();
    EXPECT_TRUE(menu->events.empty());
    EXPECT_EQ(menu->state, 2);
}

TEST_F(KeyManegerMenuTest, AnSdkScreenTakesTheKeyBeforeTheMenu) {
    fakeGames->ShowAchievementsUI();
    // The first press is used up closing the achievements screen and leaves the menu unlocked,
    // which is why the second one can reach the menu and open the exit dialog.
    key->OnBackKey();
    EXPECT_TRUE(fakeGames->OpenOverlay().empty());
    EXPECT_TRUE(menu->events.empty());
    EXPECT_FALSE(menu->locked);
    key->OnBackKey();
    EXPECT_EQ(menu->events, std::vector<std::string>{"open:DialogApplicationExit"});
}

}  // namespace
