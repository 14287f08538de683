/*
 * Drives the submenu from script to category to activity and on to a practice or test screen. The
 * object's name decides which button an instance is, while the choices, the page number and the
 * unlock results are kept on the event manager that the buttons share. A press records its choice,
 * sets the locks of the page to come and slides there, or opens a dialog when something is locked
 * or must be bought. Lock and coin icons are state as well as display: later presses read whether
 * they are shown. Leaving writes a hand-off and loads the scene after a delay.
 */
#include "menu/CSubMenuButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "content/CCoinManeger.h"
#include "content/CNihongoList.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuProgress.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;
using Dialog = CMainMenuSceneCommonDiaogBox;

namespace {
// The position plus one is the button number, so the order must match the constants below and the
// count must match the loop in Start.
constexpr const char* kButtonNames[] = {"SubMenuReturnButton",
                                        "HiraganaButton",
                                        "KatakanaButton",
                                        "CategoryNihongo_1",
                                        "CategoryNihongo_2",
                                        "CategoryNihongo_3",
                                        "PracticeSelectTopButtonRect",
                                        "PracticeSelectBottomButtonRect",
                                        "TestSelectTopButtonRect",
                                        "TestSelectBottomButtonRect",
                                        "SubMenuStartButton"};
// The three categories must stay consecutive: OnPressed turns them into 1 to 3 by subtracting
// kBasic and adding 1, so kYouon gives 6 - 4 + 1 = 3.
constexpr int kReturn = 1, kHiragana = 2, kKatakana = 3, kBasic = 4, kDakuon = 5, kYouon = 6,
              kHandwriting = 7, kPictureCards = 8, kPronunciation = 9, kWord = 10, kStart = 11;

constexpr float kDimmedCategory = 0.35f, kDimmedButton = 0.4f;
// Horizontal rest positions of the pages. A page left by a forward step waits at -808 and comes
// back from the left; one dismissed by a back step waits at 800 and enters from the right next
// time.
constexpr float kOutForward = -808, kOutBack = 800, kInPlace = -1.2f;

// Indexed by m_nSubMenuPageNumber, which counts from 1, so index 0 is a filler. Pages 3 and 5
// belong to practice, 4 and 6 to the tests; the time challenge goes no further than 4.
const char* const kPages[7] = {"",           "JapaneseSelect",  "CategorySelect", "PracticeSelect",
                               "TestSelect", "CharacterSelect", "LevelSelect"};

// The basic category yields an empty string; ChooseCategory shows just the script name for it.
std::string CategoryName(int category) {
    return category == 2   ? Text("SubMenu_SecondPage_Dakuon_Text")
           : category == 3 ? Text("SubMenu_SecondPage_Youon_Text")
                           : std::string();
}

std::string PracticeSubtitle(bool isHiragana, int category) {
    return Text(std::string("Tab_Practice_") + (isHiragana ? "Hiragana" : "Katakana") +
                "KirokuSubTitle" + std::to_string(category) + "_Text");
}

// A category image and its lock and price tag on page 2.
void ShowCategory(int category, bool lock, bool coin, bool open) {
    std::string name = "CategoryNihongo_" + std::to_string(category);
    // Both marks can show at once, as for a test category whose practice is not bought yet.
    // ChooseCategory asks for the lock first, so the explanation wins over the purchase offer.
    Scale(name + "_Lock", lock ? 1.f : 0.f);
    Scale(name + "_CoinIconObject", coin ? 1.f : 0.f);
    SetWhiteAlpha(name, open ? 1.f : kDimmedCategory);
}

// The label (child 0) of each star under GROUP: "Level " and the star's level.
void LabelStars(const char* group) {
    eng::GameObject* stars = Object(group);
    if (!stars) return;
    for (std::size_t i = 0; i < stars->ChildCount(); ++i)
        if (eng::GameObject* star = stars->Child(i); star->ChildCount() > 0)
            if (auto* label = star->Child(0)->GetComponent<eng::Text>())
                label->SetText(Text("SubMenu_ForthPage_Test_Level_Text") + std::to_string(i + 1));
}

// The indicator is a lock or a coin icon, shown while the button is closed. It is more than
// decoration: the press handlers look at it to choose between going on and opening a dialog.
void ShowButton(const char* group, const char* indicator, bool open) {
    SetGroupAlpha(group, open ? 1.f : kDimmedButton);
    Scale(indicator, open ? 0.f : 1.f);
}
}  // namespace

// An object whose name is not in the table keeps number 0, and OnPointerDown then ignores it.
void CSubMenuButtonScript::Start() {
    m_bClickAnimation = false;
    m_nButtonNumber = 0;
    for (int i = 0; i < 11; ++i)
        if (gameObject()->name == kButtonNames[i]) m_nButtonNumber = i + 1;
    m_MainMenuSceneEM = EventManager();
    m_MainMenuSceneCommonDialogBox = CommonDialog();
}

void CSubMenuButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

void CSubMenuButtonScript::OnPointerDown() {
    EM* em = m_MainMenuSceneEM;
    // Without the check for a running slide, a second press could act on a page that is already
    // moving out while the page number has changed to the next one.
    if (m_nButtonNumber == 0 || m_bClickAnimation || !em || em->m_bSubMenuIsAnimation ||
        em->m_bDialogOpen)
        return;
    if (!StartPressAnimation()) return;
    if (m_nButtonNumber == kStart)
        em->PlayAudio_KirakiraSound();
    else
        em->PlayAudio_ClickSound();
}

void CSubMenuButtonScript::OnPressed() {
    EM* em = m_MainMenuSceneEM;
    if (!em) return;
    switch (m_nButtonNumber) {
        case kReturn:
            // Page 1 has no page before it, so its return button closes the submenu instead of
            // sliding.
            if (em->m_nSubMenuPageNumber == 1)
                CloseSubMenu();
            else
                PageRightMoveAnimationStart();
            break;
        case kHiragana:
        case kKatakana:
            ChooseScript(m_nButtonNumber == kHiragana);
            break;
        case kBasic:
        case kDakuon:
        case kYouon:
            ChooseCategory(m_nButtonNumber - kBasic + 1);
            break;
        case kHandwriting:
            em->m_nSubMenuPage3_OptionNumber = 1;
            em->setWritePracticeContentPanelData();
            PageLeftMoveAnimationStart();
            break;
        case kPictureCards:
            em->m_nSubMenuPage3_OptionNumber = 2;
            // A shown coin icon means the picture cards are not bought. The key offered in that
            // case is the one CheckUnlockOrBuyState stored when the category was chosen.
            if (!IsShown("PracticeSelect_CoinIconObject")) {
                HandOff();
                Invoke("gotoPicturePractureScene", kSceneLoadDelay,
                       [this] { gotoPicturePractureScene(); });
            } else {
                OfferPurchase(em->m_strUnlockKeyName,
                              Subject("SubMenu_PracticePage_PicturePractice_Title_Text"));
            }
            break;
        case kPronunciation:
            ChoosePronunciation();
            break;
        case kWord:
            ChooseWord();
            break;
        case kStart:
            StartTest();
            break;
        default:
            break;
    }
}

void CSubMenuButtonScript::CloseSubMenu() {
    EM* em = m_MainMenuSceneEM ? m_MainMenuSceneEM : EventManager();
    Scale("SubMenu", 0);
    Scale("WoodTab", 1);
    if (!em) return;
    // A tab's screen type is its mode number plus one, so the menu state returns to the tab from
    // which the submenu was opened.
    em->m_nScreenType = em->m_nMainMenuSelectOptionNumber + 1;
    em->TsunaguShowUIIconAnimationStart(true);
    em->SetStarAlpha(0);
}

// ---- page 1: the script ----

void CSubMenuButtonScript::ChooseScript(bool isHiragana) {
    EM* em = m_MainMenuSceneEM;
    SetSprite("CategoryNihongo_1",
              isHiragana ? "Object/CategoryHiragana_Icon" : "Object/CategoryKatakana_Icon");
    SetText("CategoryNihongo_1_Text", ScriptName(isHiragana));
    em->m_bSubMenuPage1_IsHiragana = isHiragana;
    // The check and the slide both act on the current page number, so they run while it is still
    // 1. With 2 set first, the check would evaluate activities instead of categories and the slide
    // would leave page 2. The slide does not change the number for page 1, hence the assignment
    // after it.
    CheckUnlockOrBuyState();
    PageLeftMoveAnimationStart();
    em->m_nSubMenuPageNumber = 2;
    // The time challenge has no locks on the categories, and CheckUnlockOrBuyState leaves the
    // marks alone in this mode, so marks left by a practice or test visit are cleared here. Its
    // own locks come one page later.
    if (em->m_nMainMenuSelectOptionNumber == EM::kModeTimeChallenge) {
        ShowCategory(2, false, false, true);
        ShowCategory(3, false, false, true);
    }
}

namespace {
// Between the steps of the choice shown above a page ("Hiragana > Dakuon > Word test").
constexpr const char* kCrumb = " > ";
}  // namespace

// ---- page 2: the category ----

void CSubMenuButtonScript::ChooseCategory(int category) {
    EM* em = m_MainMenuSceneEM;
    const bool isHiragana = em->m_bSubMenuPage1_IsHiragana;
    const int mode = em->m_nMainMenuSelectOptionNumber;
    // Stored before SelectedSetNumber is called: that method takes no argument and must find the
    // new choice on the event manager.
    em->m_nSubMenuPage2_CategoryNumber = category;
    SetText("PracticeSelectStateText",
            category == 1 ? ScriptName(isHiragana)
                          : ScriptName(isHiragana) + kCrumb + CategoryName(category));
    if (auto* list = ComponentOn<CNihongoList>("NihongoList"))
        list->InitializeNihongo(em->SelectedSetNumber());
    // For youon the handwriting button gives way to an information panel. Both are set on each
    // choice, so going back and picking another category restores the button.
    Scale("PracticeSelectTopButton", category == 3 ? 0.f : 1.f);
    Scale("YouonInformation", category == 3 ? 1.f : 0.f);
    const int set = em->SelectedSetNumber();

    // The basic category moves on without looking at lock or coin marks, whatever the mode. The
    // page number is still 2 here, which makes CheckUnlockOrBuyState evaluate the activities of
    // the set.
    if (category == 1) {
        SetPictureCardState(CheckUnlockOrBuyState());
        if (mode == EM::kModeTimeChallenge)
            SetTimeChallengeLocks();
        else if (mode == EM::kModeTest)
            ShowButton("TestSelectTopButton", "TestSelect_LockIconObject_Top", true);
        PageLeftMoveAnimationStart();
        return;
    }
    const std::string name = "CategoryNihongo_" + std::to_string(category);
    if (mode == EM::kModeTimeChallenge) {
        SetTimeChallengeLocks();
        PageLeftMoveAnimationStart();
    } else if (mode == EM::kModeTest) {
        // The marks were set on entering page 2. For tests, a lock means that the practice of this
        // set is not bought yet, and a coin alone means that the practice is bought but the test
        // is not. Neither case slides on; the learner stays on page 2 behind the dialog.
        if (IsShown(name + "_Lock")) {
            OpenDialog(Dialog::kLocked,
                       SetName(isHiragana, category) + Text("PracticeSakinikounyou_Text"), true);
        } else if (IsShown(name + "_CoinIconObject")) {
            OfferPurchase(StoreKeys::TestOpen(set), Subject("TabMenu_Test_Text"));
        } else {
            SetPictureCardState(CheckUnlockOrBuyState());
            PageLeftMoveAnimationStart();
        }
        // The pronunciation test has no lock of its own, but the time challenge uses the same
        // button and icon, so a lock left from there is cleared.
        ShowButton("TestSelectTopButton", "TestSelect_LockIconObject_Top", true);
    } else if (IsShown(name + "_Lock")) {
        OpenDialog(Dialog::kLocked,
                   Text("Before_TegakirenshuwoHanbunijo_Text") + ScriptName(isHiragana) +
                       Text("TegakirenshuwoHanbunijo_Text"),
                   true);
    } else if (IsShown(name + "_CoinIconObject")) {
        OfferPurchase(StoreKeys::PracticeOpen(set), Subject("TabMenu_Practice_Text"));
    } else if (category == 2) {
        SetPictureCardState(CheckUnlockOrBuyState());
        PageLeftMoveAnimationStart();
    } else {
        // Youon picture cards need no purchase.
        SetPictureCardState(true);
        PageLeftMoveAnimationStart();
    }
}

void CSubMenuButtonScript::SetPictureCardState(bool open) {
    ShowButton("PracticeSelectBottomButton", "PracticeSelect_CoinIconObject", open);
}

void CSubMenuButtonScript::SetTimeChallengeLocks() {
    const int set = m_MainMenuSceneEM->SelectedSetNumber();
    // A challenge opens once level 1 of the matching test is cleared for this set.
    // ChoosePronunciation and ChooseWord read these icons instead of asking for the progress
    // again.
    ShowButton("TestSelectTopButton", "TestSelect_LockIconObject_Top",
               MenuProgress::LevelCleared(set, StoreKeys::kPronunciationTest, 1));
    ShowButton("TestSelectBottomButton", "TestSelect_LockIconObject",
               MenuProgress::LevelCleared(set, StoreKeys::kWordTest, 1));
}

// The page number decides what is checked. On page 1 this marks the categories of the page to come
// and returns false. On page 2 it evaluates the chosen set: true means that its picture cards are
// bought or, for the tests, that the word test is open. Callers therefore run it before the page
// number changes.
bool CSubMenuButtonScript::CheckUnlockOrBuyState() {
    EM* em = m_MainMenuSceneEM;
    const bool isHiragana = em->m_bSubMenuPage1_IsHiragana;
    const int mode = em->m_nMainMenuSelectOptionNumber;
    const int basicSet = isHiragana ? 0 : 3;
    if (em->m_nSubMenuPageNumber == 1) {
        // Entering page 2: the dakuon and youon categories.
        for (int category : {2, 3}) {
            // Sets count from 0 for hiragana and from 3 for katakana, so katakana youon is 3 + 3 -
            // 1 = 5.
            const int set = basicSet + category - 1;
            const bool practice = MenuProgress::PracticeBought(set);
            // The cleared handwriting rows of the same script decide whether a category is offered
            // for sale: with 4 cleared it shows a lock, with 5 a coin, and once bought neither.
            if (mode == EM::kModePractice) {
                // A bought category stays open even when its rows read as not cleared.
                if (CountOfHandWrite(isHiragana ? 1 : 3) < 5 && !practice) {
                    Scale("CategoryNihongo_" + std::to_string(category) + "_Lock", 1);
                    SetWhiteAlpha("CategoryNihongo_" + std::to_string(category), kDimmedCategory);
                } else {
                    ShowCategory(category, false, !practice, practice);
                }
            } else if (mode == EM::kModeTest) {
                const bool test = MenuProgress::TestCategoryBought(set);
                if (practice)
                    ShowCategory(category, false, !test, test);
                else
                    ShowCategory(category, true, true, false);
            }
        }
        return false;
    }
    if (em->m_nSubMenuPageNumber != 2) return false;
    // Leaving page 2: the activities of the chosen set.
    const int category = em->m_nSubMenuPage2_CategoryNumber;
    const int set = em->SelectedSetNumber();
    if (mode == EM::kModePractice) {
        // ChooseCategory opens the youon picture cards without asking here, so no purchase key is
        // stored for them.
        if (category == 3) return false;
        if (MenuProgress::PictureCardsBought(set)) return true;
        // Kept for the picture-card button on the next page, which offers this key when pressed
        // while its coin icon shows.
        em->m_strUnlockKeyName = StoreKeys::PictureCardPracticeOpen(set);
        return false;
    }
    if (mode == EM::kModeTest) {
        // The word test requires the picture cards of the same set, except for youon, whose cards
        // need no purchase. ChooseWord later reads the icon set here.
        bool open = category == 3 || MenuProgress::PictureCardsBought(set);
        ShowButton("TestSelectBottomButton", "TestSelect_LockIconObject", open);
        return open;
    }
    return false;
}

std::string CSubMenuButtonScript::Subject(const char* activityId) const {
    const EM* em = m_MainMenuSceneEM;
    return SetName(em->m_bSubMenuPage1_IsHiragana, em->m_nSubMenuPage2_CategoryNumber) + " · " +
           Text(activityId);
}

// Nothing is charged here; the key is only left on the event manager while the dialog asks. If the
// coins do not suffice, the field keeps its earlier value. The picture-card button passes that
// very field as the key, so the reference can alias it, and the string assigned to itself stays
// unchanged.
void CSubMenuButtonScript::OfferPurchase(const std::string& key, const std::string& subject) {
    if (CCoinManeger::CoinShouhiKanou(Prices::kSubmenuUnlock)) {
        OpenDialog(Dialog::kPurchase1000, PurchaseMessage(subject, Prices::kSubmenuUnlock), false);
        m_MainMenuSceneEM->m_strUnlockKeyName = key;
    } else {
        OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
    }
}

// ---- page 4: the test ----

void CSubMenuButtonScript::ChoosePronunciation() {
    EM* em = m_MainMenuSceneEM;
    // The challenge skips the level page and plays level 3, the top pronunciation level, although
    // clearing level 1 is enough to unlock it.
    if (em->m_nMainMenuSelectOptionNumber == EM::kModeTimeChallenge) {
        if (!IsShown("TestSelect_LockIconObject_Top"))
            StartTimeChallenge(1, 3);
        else
            OpenDialog(Dialog::kLocked,
                       SetName(em->m_bSubMenuPage1_IsHiragana, em->m_nSubMenuPage2_CategoryNumber) +
                           Text("SubMenu_WorldRecordPage_Pronunciation_SubTitle_Text") +
                           Text("TestLevel1ClaarBefore_Text"),
                       true);
        return;
    }
    // StartTest hands this number on as the test option: 1 for pronunciation, 2 for words.
    em->m_nSubMenuPage3_OptionNumber = 1;
    Scale("Level2Stars", 0);
    Scale("Level3Stars", 1);
    LabelStars("Level3Stars");
    SetLockCheckTestLevel(true);
    em->SetHatuonLevel1();
    PageLeftMoveAnimationStart();
}

void CSubMenuButtonScript::ChooseWord() {
    EM* em = m_MainMenuSceneEM;
    // One icon serves two rules: in the challenge it stands for level 1 of the word test, in the
    // tests for the picture cards. That is why the two dialogs below give different reasons.
    const bool open = !IsShown("TestSelect_LockIconObject");
    if (em->m_nMainMenuSelectOptionNumber == EM::kModeTimeChallenge) {
        if (open)
            StartTimeChallenge(2, 2);
        else
            OpenDialog(Dialog::kLocked,
                       SetName(em->m_bSubMenuPage1_IsHiragana, em->m_nSubMenuPage2_CategoryNumber) +
                           Text("SubMenu_WorldRecordPage_Word_SubTitle_Text") +
                           Text("TestLevel1ClaarBefore_Text"),
                       true);
        return;
    }
    if (!open) {
        OpenDialog(Dialog::kLocked,
                   SetName(em->m_bSubMenuPage1_IsHiragana, em->m_nSubMenuPage2_CategoryNumber) +
                       Text("PicturePracticesakinikounyou_Text"),
                   true);
        return;
    }
    em->m_nSubMenuPage3_OptionNumber = 2;
    Scale("Level2Stars", 1);
    Scale("Level3Stars", 0);
    LabelStars("Level2Stars");
    SetLockCheckTestLevel(false);
    em->SetWordLevel1();
    PageLeftMoveAnimationStart();
}

void CSubMenuButtonScript::SetLockCheckTestLevel(bool isHatuon) {
    EM* em = m_MainMenuSceneEM;
    int category = em->m_nSubMenuPage2_CategoryNumber;
    // A category outside 1 to 3 leaves the flags and records of the earlier choice in place.
    if (category < 1 || category > 3) return;
    int set = em->SelectedSetNumber();
    using MenuProgress::BestRecord;
    if (isHatuon)
        SetLockState(BestRecord(set, 'P', 1), BestRecord(set, 'P', 2), BestRecord(set, 'P', 3));
    else
        SetLockState(BestRecord(set, 'W', 1), BestRecord(set, 'W', 2));
}

// A level opens at a best record of exactly 100 in the level before it. Records of 100, 80 and 0
// open level 2, keep level 3 closed and leave the flag for all levels false.
void CSubMenuButtonScript::SetLockState(int nLevel1, int nLevel2, int nLevel3) {
    EM* em = m_MainMenuSceneEM;
    em->m_bTestPLevel2IsUnlock = nLevel1 == 100;
    em->m_bTestPLevel3IsUnlock = nLevel2 == 100;
    em->m_bTestPLevelAllUnlock = nLevel3 == 100;
    em->m_nTestPLevel1BestRecord = nLevel1;
    em->m_nTestPLevel2BestRecord = nLevel2;
    em->m_nTestPLevel3BestRecord = nLevel3;
}

void CSubMenuButtonScript::SetLockState(int nLevel1, int nLevel2) {
    EM* em = m_MainMenuSceneEM;
    em->m_bTestWLevel2IsUnlock = nLevel1 == 100;
    em->m_bTestWLevelAllUnlock = nLevel2 == 100;
    em->m_nTestWLevel1BestRecord = nLevel1;
    em->m_nTestWLevel2BestRecord = nLevel2;
}

// The four options are adjoining row ranges. CheckUnlockOrBuyState uses 1 for hiragana and 3 for
// katakana; a number outside 1 to 3 falls through to the last range.
int CSubMenuButtonScript::CountOfHandWrite(int nOption) const {
    switch (nOption) {
        case 1:
            return MenuProgress::ClearedRows(0, 9);
        case 2:
            return MenuProgress::ClearedRows(10, 14);
        case 3:
            return MenuProgress::ClearedRows(15, 24);
        default:
            return MenuProgress::ClearedRows(25, 29);
    }
}

// ---- leaving for a practice or test screen ----

void CSubMenuButtonScript::HandOff() {
    EM* em = m_MainMenuSceneEM;
    if (auto* ads = Ads()) ads->DestoryADS();
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    // Carries the script and category alone. Picture practice needs no more, while a test or
    // challenge run adds its own fields in a second hand-off.
    ScreenHandOff handOff = ScreenHandOff::ForScript(em->m_bSubMenuPage1_IsHiragana,
                                                     em->m_nSubMenuPage2_CategoryNumber);
    handOff.review = 0;  // only the Tests tab's review button starts a review
    WriteHandOff(handOff);
}

void CSubMenuButtonScript::StartTest() {
    EM* em = m_MainMenuSceneEM;
    // The balance is checked before anything else, so a refusal leaves the ads, the dim layer and
    // the stored hand-off untouched.
    if (!CCoinManeger::CoinShouhiKanou(Prices::kTestRun)) {
        OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
        return;
    }
    HandOff();
    // Script and category stay unset in this second hand-off. It relies on WriteHandOff keeping
    // the values it is not given, and on HandOff having written them first.
    ScreenHandOff test;
    const int option = em->m_nSubMenuPage3_OptionNumber;
    // Any other number leaves the test option unset instead of passing it on.
    if (option == 1 || option == 2) test.testOption = option;
    test.level = em->m_nSelectedLevelNumber;
    test.menuOption = em->m_nMainMenuSelectOptionNumber;
    WriteHandOff(test);
    CCoinManeger::CoinWoShouhisuru(Prices::kTestRun);
    Invoke("gotoTestScene", kSceneLoadDelay, [this] { gotoTestScene(); });
}

void CSubMenuButtonScript::StartTimeChallenge(int nTestOption, int nLevel) {
    EM* em = m_MainMenuSceneEM;
    if (!CCoinManeger::CoinShouhiKanou(Prices::kTimeChallengeRun)) {
        OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
        return;
    }
    // Follows the same order as StartTest, but option and level arrive as arguments, because the
    // challenge never shows the level page where a level would be picked.
    HandOff();
    ScreenHandOff challenge;
    challenge.testOption = nTestOption;
    challenge.level = nLevel;
    challenge.menuOption = em->m_nMainMenuSelectOptionNumber;
    WriteHandOff(challenge);
    CCoinManeger::CoinWoShouhisuru(Prices::kTimeChallengeRun);
    Invoke("gotoTestScene", kSceneLoadDelay, [this] { gotoTestScene(); });
}

void CSubMenuButtonScript::gotoPicturePractureScene() {
    eng::World::Get().LoadScene("PicturePracticeScene");
}

void CSubMenuButtonScript::gotoTestScene() {
    eng::World::Get().LoadScene("TestScene");
}

// ---- page changes ----

void CSubMenuButtonScript::PageLeftMoveAnimationStart() {
    EM* em = m_MainMenuSceneEM;
    const bool isHiragana = em->m_bSubMenuPage1_IsHiragana;
    const int category = em->m_nSubMenuPage2_CategoryNumber;
    const int mode = em->m_nMainMenuSelectOptionNumber;
    switch (em->m_nSubMenuPageNumber) {
        case 1:
            // Unlike the other slides here, this one does not change the page number; ChooseScript
            // sets it to 2 after the call.
            SetTextId("SubMenuRibonTitleText", "SubMenu_Ribon_Second_Title_Text");
            SlidePages(kPages[1], kPages[2], true);
            break;
        case 2:
            if (mode == EM::kModePractice) {
                SetText("PracticeSelectStateText", PracticeSubtitle(isHiragana, category));
                SetTextId("SubMenuRibonTitleText", "SubMenu_Ribon_Third_Practice_Title_Text");
                SlidePages(kPages[2], kPages[3], true);
                em->m_nSubMenuPageNumber = 3;
            } else {
                // Tests and the time challenge share page 4, so its titles and coin icons are
                // written again on each entry; otherwise those of the mode used before would
                // remain.
                const bool challenge = mode == EM::kModeTimeChallenge;
                SetText("TestSelectStateText", PracticeSubtitle(isHiragana, category));
                SetTextId("TestSelectTopButtonTitle",
                          challenge ? "SubMenu_WorldRecordPage_Pronunciation_Title_Text"
                                    : "SubMenu_TestPage_PronunciationTest_Title_Text");
                SetTextId("TestSelectTopButtonSubTitle",
                          challenge ? "SubMenu_WorldRecordPage_Pronunciation_SubTitle_Text"
                                    : "SubMenu_TestPage_PronunciationTest_SubTitle_Text");
                SetTextId("TestSelectBottomButtonTitle",
                          challenge ? "SubMenu_WorldRecordPage_Word_Title_Text"
                                    : "SubMenu_TestPage_WordTest_Title_Text");
                SetTextId("TestSelectBottomButtonSubTitle",
                          challenge ? "SubMenu_WorldRecordPage_Word_SubTitle_Text"
                                    : "SubMenu_TestPage_WordTest_SubTitle_Text");
                Scale("TestSelectTopButtonRect_CoinIconObject", challenge ? 1.f : 0.f);
                Scale("TestSelectBottomButtonRect_CoinIconObject", challenge ? 1.f : 0.f);
                SetTextId("SubMenuRibonTitleText", challenge
                                                       ? "SubMenu_Ribon_Third_Challenge_Title_Text"
                                                       : "SubMenu_Ribon_Third_Test_Title_Text");
                SlidePages(kPages[2], kPages[4], true);
                em->m_nSubMenuPageNumber = 4;
            }
            break;
        case 3:
            SetTextId("SubMenuRibonTitleText", "SubMenu_Ribon_Forth_Character_Title_Text");
            SlidePages(kPages[3], kPages[5], true);
            em->m_nSubMenuPageNumber = 5;
            break;
        case 4:
            SetTextId("SubMenuRibonTitleText", "SubMenu_Ribon_Forth_Test_Title_Text");
            if (m_nButtonNumber == kPronunciation || m_nButtonNumber == kWord) {
                // The text read back is the one ChooseCategory composed, so adding the activity
                // gives a line such as "Hiragana > Dakuon > Word test". The last part depends on
                // the number of the button that runs this, so the slide must be started by the
                // pressed button itself.
                auto* state = ComponentOn<eng::Text>("PracticeSelectStateText");
                SetText("SelectStateTextBarText", (state ? state->text() : std::string()) + kCrumb +
                                                      Text(m_nButtonNumber == kPronunciation
                                                               ? "Tab_Test_HatuonTest_Title_Text"
                                                               : "Tab_Test_WordTest_Title_Text"));
            }
            SlidePages(kPages[4], kPages[6], true);
            em->m_nSubMenuPageNumber = 6;
            break;
        default:
            break;
    }
}

void CSubMenuButtonScript::PageRightMoveAnimationStart() {
    EM* em = m_MainMenuSceneEM ? m_MainMenuSceneEM : EventManager();
    if (!em) return;
    struct Back {
        int to;
        const char* ribbon;
    };
    // Indexed by the page being left. Practice and tests part after page 2, so 3 and 4 both lead
    // back to 2, while 5 leads to 3 and 6 to 4. The first two entries are fillers that the range
    // check below keeps out of reach.
    static const Back kBack[7] = {{0, nullptr},
                                  {0, nullptr},
                                  {1, "SubMenu_Ribon_First_Title_Text"},
                                  {2, "SubMenu_Ribon_Second_Title_Text"},
                                  {2, "SubMenu_Ribon_Second_Title_Text"},
                                  {3, "SubMenu_Ribon_Third_Practice_Title_Text"},
                                  {4, "SubMenu_Ribon_Third_Test_Title_Text"}};
    int page = em->m_nSubMenuPageNumber;
    if (page < 2 || page > 6) return;
    SetTextId("SubMenuRibonTitleText", kBack[page].ribbon);
    SlidePages(kPages[page], kPages[kBack[page].to], false);
    em->m_nSubMenuPageNumber = kBack[page].to;
}

void CSubMenuButtonScript::SlidePages(const char* outPage, const char* inPage, bool forward) {
    eng::GameObject* out = Object(outPage);
    eng::GameObject* in = Object(inPage);
    // With either page missing there is no slide, and the animation flag stays down, so the
    // buttons do not wait for an end callback that would not come.
    if (!out || !in) return;
    if (forward)
        PageLeftMoveAnimation(out, in);
    else
        PageRightMoveAnimation(out, in);
}

namespace {
void Slide(eng::GameObject* outPage, eng::GameObject* inPage, float outX) {
    auto* em = EventManager();
    // While this is set, OnPointerDown ignores presses on the submenu's buttons.
    if (em) em->m_bSubMenuIsAnimation = true;
    eng::TweenOptions linear;
    linear.ease = eng::Ease::Linear;
    eng::Tweens::ScaleTo(outPage, {0, 0, 1}, 0.1f, linear);
    eng::Tweens::MoveTo(outPage, {outX, outPage->localPosition.y, 0}, 0.2f, linear);
    eng::TweenOptions spring;
    spring.ease = eng::Ease::Spring;
    // This scale is the longest of the four tweens, 0.3 against 0.1 and 0.2, so the end is
    // reported once both pages have arrived. The event manager is looked up again at that moment
    // instead of being captured.
    spring.onComplete = {*inPage, [] {
                             if (auto* state = EventManager()) state->SubMenuPageAnimationEnd();
                         }};
    eng::Tweens::ScaleTo(inPage, {1, 1, 1}, 0.3f, spring);
    eng::Tweens::MoveTo(inPage, {kInPlace, inPage->localPosition.y, 0}, 0.2f, linear);
}
}  // namespace

// Both directions share one slide and differ only in where the outgoing page is parked. The
// incoming page starts from wherever it was parked last, which gives it the right side to enter
// from.
void CSubMenuButtonScript::PageLeftMoveAnimation(eng::GameObject* outPage,
                                                 eng::GameObject* inPage) {
    Slide(outPage, inPage, kOutForward);
}

void CSubMenuButtonScript::PageRightMoveAnimation(eng::GameObject* outPage,
                                                  eng::GameObject* inPage) {
    Slide(outPage, inPage, kOutBack);
}
