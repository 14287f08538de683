#include "cards/CPicturePracteceSceneButtonScripts.h"

#include <string>

#include "cards/CPicturePracticeSceneDialogReturnMenu.h"
#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/CPicturePracticeSceneMovieDialog.h"
#include "cards/PicturePracticeScene.h"
#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"

using namespace PicturePracticeScene;

namespace {
using EM = CPicturePracticeSceneEventManeger;

bool IsQuickMenuButton(const std::string& name) {
    return name == "QuickMenuClose" || name == "QuickMove_Button";
}
}  // namespace

void CPicturePracteceSceneButtonScripts::Start() {
    m_bClickAnimation = false;
}

void CPicturePracteceSceneButtonScripts::OnPointerDown() {
    auto* em = EventManager();
    // The menu's own two buttons work while it is open; nothing works under an open dialog, the
    // menu's buttons included, or the dialog's state would be lost under the menu's.
    if (em && (em->m_bDialogOpen || (em->m_bSliderOpen && !IsQuickMenuButton(gameObject()->name))))
        return;
    StartPressAnimation();
}

void CPicturePracteceSceneButtonScripts::OnPressed() {
    auto* em = EventManager();
    if (!em) return;
    const std::string& name = gameObject()->name;
    if (name == "Prev_Button") {
        StepCard(*em, -1);
    } else if (name == "Next_Button") {
        StepCard(*em, +1);
    } else if (name == "QuickMove_Button") {
        if (em->m_bSliderOpen)
            em->CloseQuickMenu();
        else
            OpenQuickMenu(*em);
    } else if (name == "QuickMenuClose") {
        em->CloseQuickMenu();
    } else if (name == "Reibun_Image") {
        em->PlaySound();
    } else if (name == "PlayNihongo_Button") {
        em->PlayNihongo();
    } else if (name == "ModoruButton") {
        if (auto* dialog = ComponentOn<CPicturePracticeSceneDialogReturnMenu>("DialogReturnMenu"))
            dialog->StartOpenDialogAnimation();
        em->m_bDialogOpen = true;
        em->m_nScreenType = EM::kReturnDialog;
    } else if (name == "CountCount_Background") {
        em->PointGet();
    } else if (name == "CoinPlusButton") {
        if (auto* dialog = ComponentOn<CPicturePracticeSceneMovieDialog>("DialogBox"))
            dialog->StartOpenDialogAnimation(
                CTextManeger::GetTextObject("DougawomiteKoinwogettosimasuka_Text"), false);
    }
}

void CPicturePracteceSceneButtonScripts::StepCard(EM& em, int nStep) {
    const int next = em.m_nNihongoNumber + nStep;
    // At either end of the set nothing changes, the slider included.
    if (next < 0 || next > em.LastNihongoNumber()) return;
    em.m_nNihongoNumber = next;
    // The menu is closed, so the new value only moves the handle and the row label. The handle
    // stands inside the card's row, nearer the next row's mark for the row's last cards: the
    // label names the card's own row.
    const float position = em.getSliderNumber(static_cast<float>(next));
    if (eng::Slider* slider = em.Slider()) slider->SetValue(position);
    em.ShowRowLabel(static_cast<int>(position));
    em.SetCard();
}

void CPicturePracteceSceneButtonScripts::OpenQuickMenu(EM& em) {
    em.m_bSliderOpen = true;
    if (auto* dim = DimLayer()) dim->StartOpenAnimation();
    ScaleOver("QuickMenu", 1, EM::kQuickMenuTime, eng::Ease::Linear);
    em.m_nScreenType = EM::kQuickMenu;
}
