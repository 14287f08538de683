/*
 * Grows the object named DialogUnLock and then calls ClickAnimationEnd on its button script, while
 * BackgroundEffect turns in a repeating loop. The two parts do not depend on each other, so either
 * object may be absent.
 */
#include "handwriting/CWritePracticeDialogUnLock.h"

#include "handwriting/CWritePracticeSceneButtonScript.h"
#include "platform/engine/World.h"
#include "platform/widgets/Tweens.h"

void CWritePracticeDialogUnLock::UnlockAnimationStart(const std::string&) {
    eng::GameObject* dialog = eng::Find("DialogUnLock");
    if (dialog) {
        eng::TweenOptions grow;
        grow.ease = eng::Ease::InOutQuart;
        grow.onComplete = {
            *dialog, [dialog] {
                if (auto* button = dialog->GetComponent<CWritePracticeSceneButtonScript>())
                    button->ClickAnimationEnd();
            }};
        eng::Tweens::ScaleTo(dialog, {1, 1, 1}, 0.3f, grow);
    }
    if (eng::GameObject* effect = eng::Find("BackgroundEffect")) {
        eng::TweenOptions turn;
        turn.ease = eng::Ease::Linear;
        turn.loop = eng::LoopType::Restart;
        // Starts the turn from 0 even if an earlier run left the background partway round.
        effect->localRotation = 0;
        eng::Tweens::RotateTo(effect, 180, 30, turn);
    }
}
