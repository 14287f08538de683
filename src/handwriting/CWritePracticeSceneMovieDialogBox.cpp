/*
 * Mirrors the video dialog's progress in the shared screen state through three base class hooks,
 * each of which does nothing when there is no event controller.
 */
#include "handwriting/CWritePracticeSceneMovieDialogBox.h"

#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/WritePracticeScene.h"

using WritePracticeScene::EventManager;

void CWritePracticeSceneMovieDialogBox::OnOpening() {
    if (auto* em = EventManager()) {
        em->m_bDialogOpen = true;
        em->m_nScreenType = CWritePracticeSceneEventManeger::kVideoDialog;
    }
}

void CWritePracticeSceneMovieDialogBox::OnOpened() {
    if (auto* em = EventManager()) em->m_bButtonLock = false;
}

// Undoes what OnOpening set and releases the buttons as well, so tracing can continue.
void CWritePracticeSceneMovieDialogBox::OnClosed() {
    if (auto* em = EventManager()) {
        em->m_bButtonLock = false;
        em->m_bDialogOpen = false;
        em->m_nScreenType = CWritePracticeSceneEventManeger::kTracing;
    }
}
