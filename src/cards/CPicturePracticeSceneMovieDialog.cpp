/*
 * Passes the message dialog's stages on to the event manager. The open flag and screen type change
 * as opening begins, while the button lock is released only after an animation has ended, on
 * opening and closing alike.
 */
#include "cards/CPicturePracticeSceneMovieDialog.h"

#include "cards/CPicturePracticeSceneEventManeger.h"
#include "cards/PicturePracticeScene.h"

using PicturePracticeScene::EventManager;

void CPicturePracticeSceneMovieDialog::OnOpening() {
    if (auto* em = EventManager()) {
        em->m_bDialogOpen = true;
        em->m_nScreenType = CPicturePracticeSceneEventManeger::kMessageDialog;
    }
}

void CPicturePracticeSceneMovieDialog::OnOpened() {
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

void CPicturePracticeSceneMovieDialog::OnClosed() {
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_nScreenType = CPicturePracticeSceneEventManeger::kCards;
    }
}
