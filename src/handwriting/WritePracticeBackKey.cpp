/*
 * Answers the back key according to the event manager's screen type: from the tracing it opens the
 * return dialog, and from an open dialog or the book it closes that and goes back to the tracing.
 * The screen type changes in the same call that starts the opening or closing, so the next
 * accepted press already sees the new state.
 */
#include "handwriting/WritePracticeBackKey.h"

#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "title/BackKeyActions.h"

void WritePracticeBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Write = CWritePracticeSceneEventManeger;
    auto* em = kObjects.ComponentOn<IKeyManegerScreen>("WritePracticeSceneEventManeger");
    // Presses are dropped while an earlier one is still busy or the screen's buttons are locked.
    if (!em || key.Busy() || em->GetButtonLock()) return;
    switch (em->GetScreenType()) {
        case Write::kTracing:
            OpenDialog("DialogReturnMenu");
            em->SetScreenType(Write::kReturnDialog);
            break;
        case Write::kReturnDialog:
            CloseDialog("DialogReturnMenu");
            em->SetScreenType(Write::kTracing);
            break;
        case Write::kBook:
            ShrinkAway("BookCloseButton");
            CloseDialog("Book");
            em->SetScreenType(Write::kTracing);
            break;
        case Write::kRowUnlock:
            CloseDialog("UnlockAnimation");
            em->SetScreenType(Write::kTracing);
            break;
        case Write::kVideoDialog:
            CloseDialog("DialogBox");
            em->SetScreenType(Write::kTracing);
            break;
        case Write::kVolumeDialog:
            CloseDialog("DialogVolumeMenu");
            em->SetScreenType(Write::kTracing);
            break;
        default:
            // kLeaving: on the way to the menu; nothing to close.
            return;
    }
    // Reached only when a case above opened or closed something; the default returns earlier, so a
    // press without effect does not mark the key busy.
    key.MarkBusy();
}
