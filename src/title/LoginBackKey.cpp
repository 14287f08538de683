/*
 * Turns a back-key press on the title into one dialog step, picked by the controller's screen
 * state: kNoDialog opens the exit dialog, kHelpDialog closes the help dialog.
 */
#include "title/LoginBackKey.h"

#include "title/BackKeyActions.h"
#include "title/CLoginSceneEventManeger.h"

void LoginBackKey::OnBackKey(IBackKeyStep& key) {
    using namespace BackKeyActions;
    using Login = CLoginSceneEventManeger;
    auto* em = kObjects.ComponentOn<IKeyManegerScreen>("LoginSceneEventManeger");
    // A press while a step is still running is dropped, not queued.
    if (!em || key.Busy() || em->GetButtonLock()) return;
    switch (em->GetScreenType()) {
        case Login::kNoDialog:
            OpenDialog("DialogApplicationExit");
            break;
        case Login::kNoSignInDialog:
            CloseDialog("DialogBox_NoSiginIn");
            break;
        case Login::kExitDialog:
            CloseDialog("DialogApplicationExit");
            break;
        case Login::kHelpDialog:
            CloseDialog("DialogBox_Help");
            break;
        case Login::kLoginFailedDialog:
            CloseDialog("DialogLoginFailed");
            break;
        case Login::kEndOfServiceDialog:
            // The notice closes only by its own buttons, whose closing clears both flags.
            break;
        default:
            return;
    }
    // Reached only from a matched case; an unknown state returns above, so it takes no lock.
    em->SetButtonLock(true);
    key.MarkBusy();
}
