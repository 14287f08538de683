#include "cards/PicturePracticeBackKey.h"

#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PictureCardsKeyHooks.h"
#include "title/BackKeyActions.h"

void PicturePracticeBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Cards = CPicturePracticeSceneEventManeger;
    auto* em = kObjects.ComponentOn<IKeyManegerPictureCards>("PicturePracticeSceneEventManeger");
    if (!em || key.Busy() || em->GetButtonLock()) return;
    key.MarkBusy();
    em->SetButtonLock(true);
    switch (em->GetScreenType()) {
        case Cards::kCards:
            OpenDialog("DialogReturnMenu");
            em->SetDialogOpen(true);
            em->SetScreenType(Cards::kReturnDialog);
            break;
        case Cards::kQuickMenu:
            // No dialog animation completes here, so both flags stay set until the screen's next
            // dialog has opened or closed; the screen's buttons do not read its input lock.
            em->CloseQuickMenuByBackKey();
            break;
        case Cards::kReturnDialog:
            CloseDialog("DialogReturnMenu");
            break;
        case Cards::kMessageDialog:
            CloseDialog("DialogBox");
            break;
        default:
            break;
    }
}
