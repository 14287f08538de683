/*
 * Carries out the back key's small actions on objects found by name. Dialogs are reached through
 * IKeyManegerDialog, so each class keeps its own way of opening and closing.
 */
#include "title/BackKeyActions.h"

#include "platform/widgets/Tweens.h"
#include "title/KeyManegerHooks.h"

namespace BackKeyActions {

void OpenDialog(const char* name) {
    if (auto* dialog = kObjects.ComponentOn<IKeyManegerDialog>(name)) dialog->OpenByBackKey();
}

void CloseDialog(const char* name) {
    if (auto* dialog = kObjects.ComponentOn<IKeyManegerDialog>(name)) dialog->CloseByBackKey();
}

void SetScale(const char* name, eng::Vec3 scale) {
    if (eng::GameObject* object = kObjects.ObjectNamed(name)) object->localScale = scale;
}

void ShrinkAway(const char* name) {
    eng::GameObject* object = kObjects.ObjectNamed(name);
    if (!object) return;
    eng::TweenOptions options;
    options.ease = eng::Ease::Linear;
    // Starts the tween and returns at once; the object reaches scale 0 after 0.1 s.
    eng::Tweens::ScaleTo(object, {0, 0, 0}, 0.1f, options);
}

}  // namespace BackKeyActions
