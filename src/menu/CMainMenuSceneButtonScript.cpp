/*
 * Runs the main menu's buttons outside the submenu. Start turns the object's name into a number,
 * OnPointerDown decides whether a press counts and plays its sound, and OnPressed acts on the
 * number. Most actions depend on the event manager's selected option, which the Test tab's arrows
 * change here as they switch pages. Purchases are only offered from here, through the common
 * dialog, whose own buttons take the coins.
 */
#include "menu/CMainMenuSceneButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "content/CCoinManeger.h"
#include "content/Prices.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CTabAnimation.h"
#include "menu/MainMenuScene.h"
#include "platform/store/ProgressStore.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;
using Dialog = CMainMenuSceneCommonDiaogBox;

namespace {
// The order matters: a name's index plus one is its button number, so "Mute_Button" at index 8
// becomes 9. The constants below must keep to the same order.
constexpr const char* kButtonNames[] = {"Start_Button",
                                        "Test_Tab_Next_button",
                                        "Test_Tab_Prev_button",
                                        "TabTest_WorldRecord_HatuonRankImage",
                                        "TabTest_WorldRecord_WordRankImage",
                                        "Achievement_Icon",
                                        "LeaderBoard_Icon",
                                        "CoinPlusButton",
                                        "Mute_Button"};
constexpr int kStart = 1, kNext = 2, kPrev = 3, kHatuonRank = 4, kWordRank = 5, kAchievements = 6,
              kLeaderboards = 7, kCoinVideo = 8, kMute = 9;
}  // namespace

// A name outside the table leaves the number at 0, which OnPointerDown ignores. The loop's bound
// of 9 has to follow the table's size.
void CMainMenuSceneButtonScript::Start() {
    m_bClickAnimation = false;
    m_nButtonNumber = 0;
    for (int i = 0; i < 9; ++i)
        if (gameObject()->name == kButtonNames[i]) m_nButtonNumber = i + 1;
}

void CMainMenuSceneButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

void CMainMenuSceneButtonScript::OnPointerDown() {
    EM* em = EventManager();
    // An open dialog or a running load blocks these buttons, so a press cannot start a second
    // action underneath.
    if (m_nButtonNumber == 0 || m_bClickAnimation || !em || em->m_bLoading || em->m_bDialogOpen)
        return;
    // A tween still running on the coin button would compete with the press animation for the same
    // object.
    if (m_nButtonNumber == kCoinVideo) eng::Tweens::Stop(*gameObject());
    // The sound plays only for a press whose animation really started.
    if (!StartPressAnimation()) return;
    if (em->m_nMainMenuSelectOptionNumber == EM::kModeMatch)
        em->PlayAudio_KirakiraSound();
    else
        em->PlayAudio_ClickSound();
}

void CMainMenuSceneButtonScript::OnPressed() {
    EM* em = EventManager();
    if (!em) return;
    switch (m_nButtonNumber) {
        case kStart:
            if (em->m_nMainMenuSelectOptionNumber != EM::kModeMatch) {
                LoadSubPage();
                em->m_nScreenType = EM::kSubMenu;
            } else {
                // There is no match screen to start.
                OpenDialog(Dialog::kEndOfService, Text("MatchEndOfService_Text"), true);
            }
            break;
        case kNext:
            // The checks run in order: sign-in first, then whether the time challenge is already
            // open, then whether the coins suffice. The player therefore sees one message at a
            // time, and the purchase is offered only to someone signed in who can pay for it.
            if (!SignedIn()) {
                OpenDialog(Dialog::kSignIn, Text("loginshinaitogoriyouninaremasen_Text"), false);
            } else if (!em->m_bWorldRecordChallengOpen) {
                // This only chooses between the offer and the refusal. The payment is made when
                // the offer is confirmed, and it can still be refused there if the balance has
                // dropped.
                if (CCoinManeger::CoinShouhiKanou(Prices::kTimeChallenge))
                    OpenDialog(
                        Dialog::kTimeChallengePurchase,
                        PurchaseMessage(Text("WorldRecordChallenge_Text"), Prices::kTimeChallenge),
                        false);
                else
                    OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
            } else {
                SwitchTestPage("TabTest_Test", "TabTest_WorldRecord", "Test_Tab_Next_button",
                               "Test_Tab_Prev_button");
                SetTextId("Ribon_TabTestTitle_Text", "Tab_Test_Ribon_WordRecordTitle_Text");
                em->m_nScreenType = EM::kTimeChallengePage;
                // The selected option must change along with the page: the rank images answer only
                // in this mode, and LoadSubPage picks the submenu's title by it.
                em->m_nMainMenuSelectOptionNumber = EM::kModeTimeChallenge;
            }
            break;
        // The way back from the time challenge needs no checks; it restores the page, ribbon,
        // screen type and option together.
        case kPrev:
            SwitchTestPage("TabTest_WorldRecord", "TabTest_Test", "Test_Tab_Prev_button",
                           "Test_Tab_Next_button");
            SetTextId("Ribon_TabTestTitle_Text", "Tab_Test_Ribon_TestTitle_Text");
            em->m_nScreenType = EM::kTestTab;
            em->m_nMainMenuSelectOptionNumber = EM::kModeTest;
            break;
        case kHatuonRank:
        case kWordRank:
            if (em->m_nMainMenuSelectOptionNumber == EM::kModeTimeChallenge)
                ShowLeaderBoard(m_nButtonNumber == kHatuonRank);
            break;
        case kAchievements:
            // The game-services screens are asked for only when a client exists and is logged in;
            // otherwise the press does nothing further.
            if (CTsunaguObject* client = Tsunagu(); client && client->m_bLogin)
                client->ShowAchievements();
            break;
        case kLeaderboards:
            if (CTsunaguObject* client = Tsunagu(); client && client->m_bLogin)
                client->ShowALLLeaderBoardUI();
            break;
        case kCoinVideo:
            OpenDialog(Dialog::kVideoOffer, Text("DougawomiteKoinwogettosimasuka_Text"), false);
            break;
        case kMute: {
            auto& store = eng::ProgressStore::Instance();
            // The current volume doubles as the mute state: anything but 0 is muted, and 0 goes
            // back to 0.2. The store keeps tenths, so 0.2 is saved as 2, and the two values must
            // be changed together.
            bool mute = em->m_fVolume != 0;
            em->m_fVolume = mute ? 0.f : 0.2f;
            store.SetInt(StoreKeys::kWritePracticeKoukaonVolume, mute ? 0 : 2);
            SetSprite("Mute_Button", mute ? "Object/Sound_off" : "Object/Sound_on");
            break;
        }
        default:
            break;
    }
}

void CMainMenuSceneButtonScript::SwitchTestPage(const char* outPage, const char* inPage,
                                                const char* pressedArrow, const char* otherArrow) {
    if (auto* fade = ComponentOn<CTabAnimation>(outPage)) fade->FadeOut(0.2f, 0);
    if (auto* fade = ComponentOn<CTabAnimation>(inPage)) fade->FadeIn(0.2f, 0.2f);
    // Input moves to the new page at once rather than after the fades, so the outgoing page takes
    // no presses while it disappears.
    SetGroupInteractable(outPage, false);
    SetGroupInteractable(inPage, true);
    SetWhiteAlpha(pressedArrow, 0);
    // Zero alpha alone would only hide the arrow, so it is also made unpressable; the other arrow
    // gets both back.
    SetPressable(pressedArrow, false);
    SetWhiteAlpha(otherArrow, 1);
    SetPressable(otherArrow, true);
}

// Hides the tab board, shows the submenu and puts its pages into their opening state, whatever
// page it was left on. The caller sets the screen type.
void CMainMenuSceneButtonScript::LoadSubPage() {
    EM* em = EventManager();
    if (!em) return;
    Scale("WoodTab", 0);
    Scale("SubMenu", 1);
    em->TsunaguShowUIIconAnimationStart(false);
    em->StarsShowAnimation();
    // Options other than the test and the time challenge get the practice title.
    const char* title = em->m_nMainMenuSelectOptionNumber == EM::kModeTest
                            ? "SubMenu_Ribon_MainMenuName_Test_Text"
                        : em->m_nMainMenuSelectOptionNumber == EM::kModeTimeChallenge
                            ? "SubMenu_Ribon_MainMenuName_WordRecord_Text"
                            : "SubMenu_Ribon_MainMenuName_Practice_Text";
    SetTextId("MainMenuName", title);
    // The submenu opens on its first page.
    em->m_nSubMenuPageNumber = 1;
    SetTextId("SubMenuRibonTitleText", "SubMenu_Ribon_First_Title_Text");
    for (const char* page :
         {"CategorySelect", "PracticeSelect", "TestSelect", "CharacterSelect", "LevelSelect"})
        if (eng::GameObject* o = Object(page)) {
            // Tweens are stopped before the values are set, since one still running would
            // overwrite them. The page is then hidden by zero scale and parked at x = 800.
            eng::Tweens::Stop(*o);
            o->localScale = {0, 0, 1};
            o->localPosition.x = 800;
        }
    if (eng::GameObject* first = Object("JapaneseSelect")) {
        eng::Tweens::Stop(*first);
        first->localScale = {1, 1, 1};
        first->localPosition.x = -1.2f;
    }
}

// Picks the leaderboard from the script and category in the stored hand-off, with isHatuon
// choosing between the two rankings of that set.
void CMainMenuSceneButtonScript::ShowLeaderBoard(bool isHatuon) {
    const ScreenHandOff handOff = ReadHandOff();
    // Script 2 is the only value that is not hiragana; a missing script counts as hiragana, and a
    // missing category as 1.
    bool isHiragana = handOff.script.value_or(0) != 2;
    int category = handOff.category.value_or(1);
    // Leaderboards are looked up only for categories 1 to 3, so a hand-off with, say, category 4
    // shows nothing.
    if (category < 1 || category > 3) return;
    if (CTsunaguObject* client = Tsunagu())
        client->ShowLeaderBoard(
            CTsunaguConstants::LeaderboardOfSet(isHiragana, category, isHatuon));
}
