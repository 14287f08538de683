/*
 * Turns a tap on a level star into the chosen test level. Start maps the object's name to a
 * number, and OnPointerDown uses it to pick the level, the star sprites and the level texts. Locks
 * and best records come from the event manager, where CSubMenuButtonScript::SetLockState puts them
 * before the level page slides in. The chosen level goes back to the event manager, and StartTest
 * stores it for the test.
 */
#include "menu/CStarsButtonScript.h"

#include <string>

#include "menu/CMainMenuSceneCommonDiaogBox.h"
#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"

using namespace MainMenuScene;

namespace {
// The position plus one is the case number in OnPointerDown, so the order matters: "Level3_2" is
// at index 3 and becomes 4.
constexpr const char* kStarNames[] = {"Level2_1", "Level2_2", "Level3_1", "Level3_2", "Level3_3"};
constexpr const char* kSelected = "Object/star_selected";
constexpr const char* kNotSelected = "Object/star_select_ok";

// The locked level's message; nothing else happens.
void ExplainLock(const char* textId) {
    OpenDialog(CMainMenuSceneCommonDiaogBox::kNotEnough, Text(textId), true);
}
}  // namespace

void CStarsButtonScript::Start() {
    m_bClickAnimation = false;
    // An object with another name keeps 0, and OnPointerDown ignores it.
    m_nStartButtonNumber = 0;
    for (int i = 0; i < 5; ++i)
        if (gameObject()->name == kStarNames[i]) m_nStartButtonNumber = i + 1;
}

void CStarsButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nStartButtonNumber", m_nStartButtonNumber);
}

void CStarsButtonScript::OnPointerDown() {
    auto* em = EventManager();
    if (m_bClickAnimation || !em || m_nStartButtonNumber == 0 || em->m_bDialogOpen) return;
    m_bClickAnimation = true;
    em->PlayAudio_KirakiraSound();
    switch (m_nStartButtonNumber) {
        case 1:
            em->SetWordLevel1();
            break;
        case 2:
            if (!em->m_bTestWLevel2IsUnlock) {
                ExplainLock("Level1100Clear_Text");
                // No press animation runs for a locked star, so the flag must be cleared here or
                // the star would ignore later taps.
                m_bClickAnimation = false;
                return;
            }
            em->m_nSelectedLevelNumber = 2;
            SetSprite("Level2_2", kSelected);
            em->SetLevelTexts(2, em->m_nTestWLevel2BestRecord);
            break;
        case 3:
            em->SetHatuonLevel1();
            break;
        case 4:
            if (!em->m_bTestPLevel2IsUnlock) {
                ExplainLock("Level1100Clear_Text");
                m_bClickAnimation = false;
                return;
            }
            em->m_nSelectedLevelNumber = 2;
            SetSprite("Level3_2", kSelected);
            // Stars fill up to the chosen level: level 2 clears the third star, while level 3
            // below lights both.
            SetSprite("Level3_3", kNotSelected);
            em->SetLevelTexts(2, em->m_nTestPLevel2BestRecord);
            break;
        case 5:
            if (!em->m_bTestPLevel3IsUnlock) {
                ExplainLock("Level2100Clear_Text");
                m_bClickAnimation = false;
                return;
            }
            em->m_nSelectedLevelNumber = 3;
            SetSprite("Level3_2", kSelected);
            SetSprite("Level3_3", kSelected);
            em->SetLevelTexts(3, em->m_nTestPLevel3BestRecord);
            break;
        default:
            break;
    }
    // The flag is already set: the animation runs unguarded and its end clears it.
    StartPressAnimation(false);
}
