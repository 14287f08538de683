/*
 * Connects the scroll view's drag events to the event manager's m_bSubMenuIsAnimation flag.
 */
#include "menu/CCharacterSelectScroll.h"

#include "menu/CMainMenuSceneEventManeger.h"
#include "menu/MainMenuScene.h"
#include "platform/widgets/Widgets.h"

using namespace MainMenuScene;

void CCharacterSelectScroll::Start() {
    auto* view = gameObject()->GetComponent<eng::ScrollView>();
    if (!view) {
        LogMissing(gameObject()->name, true);
        return;
    }
    view->AddOnBeginDrag([this] { OnBeginDrag(); });
    view->AddOnEndDrag([this] { OnEndDrag(); });
}

void CCharacterSelectScroll::OnBeginDrag() {
    // Drops a release still pending from the previous drag: a new drag 0.3 s after it would
    // otherwise lose the flag 0.2 s later.
    CancelInvoke("DragSettled");
    if (auto* em = EventManager()) em->m_bSubMenuIsAnimation = true;
}

void CCharacterSelectScroll::OnEndDrag() {
    Invoke("DragSettled", kSettleTime, [] {
        if (auto* em = EventManager()) em->m_bSubMenuIsAnimation = false;
    });
}
