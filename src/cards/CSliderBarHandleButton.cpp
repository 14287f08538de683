#include "cards/CSliderBarHandleButton.h"

#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PicturePracticeScene.h"

void CSliderBarHandleButton::OnPointerUp() {
    auto* em = PicturePracticeScene::EventManager();
    if (!em) return;
    // As if the last change were long enough ago for the move to settle.
    em->m_DTListSlidTime =
        eng::DateTime::Now() - eng::TimeSpan::FromMilliseconds(kReleaseHeadStartMilliseconds);
    em->SliderMoveCheck();
}
