/*
 * Looks the title's shared objects up by name on every call and keeps no pointers, so the
 * language-list functions simply do nothing when the list is missing.
 */
#include "title/LoginScene.h"

#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "ui/CDialogAlphaAnimation.h"
#include "ui/CLoading.h"

namespace LoginScene {

CDialogAlphaAnimation* DimLayer() {
    return ComponentOn<CDialogAlphaAnimation>("Dialog");
}

CLoading* LoadingIndicator() {
    return ComponentOn<CLoading>("Loading");
}

void HideLanguageList(bool bShrink) {
    auto* list = ComponentOn<eng::Dropdown>(kLanguageList);
    if (!list) return;
    // Input stops at once, although the shrink still runs for 0.2 s.
    list->interactable = false;
    // With false the list keeps its size and is only disabled.
    if (!bShrink) return;
    eng::TweenOptions options;
    options.ease = eng::Ease::OutQuad;
    eng::Tweens::ScaleTo(list->gameObject(), {0, 0, 0}, 0.2f, options);
}

void ShowLanguageList() {
    auto* list = ComponentOn<eng::Dropdown>(kLanguageList);
    if (!list) return;
    list->interactable = true;
    eng::TweenOptions options;
    options.ease = eng::Ease::OutQuad;
    eng::Tweens::ScaleTo(list->gameObject(), {1, 1, 0}, 0.3f, options);
}

}  // namespace LoginScene
