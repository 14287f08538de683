#include "menu/CReviewTestButtonScript.h"

#include "ads/CKoukokuManager.h"
#include "content/CCoinManeger.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/Prices.h"
#include "content/ReviewRecords.h"
#include "content/ScreenHandOff.h"
#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/CSubMenuButtonScript.h"
#include "menu/MainMenuScene.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace MainMenuScene;
using EM = CMainMenuSceneEventManeger;
using Dialog = CMainMenuSceneCommonDiaogBox;

namespace {
// The set the Tests tab shows: the one handed to a screen last, read as the tab reads it.
bool LastIsHiragana() {
    return ReadHandOff().script.value_or(1) == 1;
}
int LastCategory() {
    return ReadHandOff().category.value_or(1);
}
}  // namespace

void CReviewTestButtonScript::Start() {
    m_bLeaving = false;
    const int category = LastCategory();
    m_nSetNumber =
        category >= 1 && category <= 3 ? KanaSetNumber(LastIsHiragana() ? 1 : 2, category) : -1;
    // Tests are played on another screen, so what the menu finds now holds while it is open.
    m_bPlayable = m_nSetNumber >= 0 && ReviewRecords::Playable(m_nSetNumber);
    SetGroupAlpha(gameObject()->name, m_bPlayable ? 1.f : kLockedAlpha);
    CTextManeger::SetTextObject("ReviewButton_Text", "Review_Button_Text");
}

void CReviewTestButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_bPlayable", m_bPlayable);
    out.Field("m_nSetNumber", m_nSetNumber);
}

void CReviewTestButtonScript::OnPointerDown() {
    EM* em = EventManager();
    // Only on the Tests tab's own page, not behind the time challenge's or the submenu. The
    // mode, not the screen state, tells the tab: a closed dialog leaves the state at 2 on any tab.
    if (m_bLeaving || !em || em->m_bLoading || em->m_bDialogOpen ||
        em->m_nMainMenuSelectOptionNumber != EM::kModeTest || IsShown("SubMenu"))
        return;
    if (!StartPressAnimation()) return;
    em->PlayAudio_ClickSound();
}

void CReviewTestButtonScript::OnPressed() {
    if (!m_bPlayable) {
        OpenDialog(Dialog::kLocked, Text("Review_Locked_Text"), true);
        return;
    }
    // A review costs what a test run costs.
    if (!CCoinManeger::CoinShouhiKanou(Prices::kTestRun)) {
        OpenDialog(Dialog::kNotEnough, Text("Coingataninai_Text"), true);
        return;
    }
    HandOff();
}

void CReviewTestButtonScript::HandOff() {
    m_bLeaving = true;
    if (auto* ads = Ads()) ads->DestoryADS();
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    ScreenHandOff handOff = ScreenHandOff::ForScript(LastIsHiragana(), LastCategory());
    handOff.testOption = 1;
    handOff.level = 1;
    handOff.menuOption = EM::kModeTest;
    handOff.review = 1;
    WriteHandOff(handOff);
    CCoinManeger::CoinWoShouhisuru(Prices::kTestRun);
    Invoke("gotoTestScene", CSubMenuButtonScript::kSceneLoadDelay,
           [] { eng::World::Get().LoadScene("TestScene"); });
}
