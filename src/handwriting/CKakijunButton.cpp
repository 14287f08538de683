/*
 * Turns a press into a stroke-order play: OnPointerDown refuses while a press animation runs or a
 * dialog is open, and OnPressed needs a player.
 */
#include "handwriting/CKakijunButton.h"

#include "handwriting/CKakijunPlayer.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"

void CKakijunButton::OnPointerDown() {
    auto* em = WritePracticeScene::EventManager();
    if (m_bClickAnimation || (em && em->m_bDialogOpen)) return;
    StartPressAnimation();
}

void CKakijunButton::OnPressed() {
    if (auto* player = WritePracticeScene::ComponentOn<CKakijunPlayer>("KakijunPlay"))
        player->Play();
}
