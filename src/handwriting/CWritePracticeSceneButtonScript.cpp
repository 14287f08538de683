/*
 * Turns the object's name into a number in Start and picks the button's action by that number in
 * OnPressed; OnPointerDown only decides whether a press may begin. The actions work through the
 * event manager, which holds the current kana and the screen type, and through the tracer, which
 * loads kana and plays sounds; either may be null and is tested. PrevProgress and NextProgress
 * move the shared kana number and show a message at the ends of the set, which HideMessage removes
 * after 3 s.
 */
#include "handwriting/CWritePracticeSceneButtonScript.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/CTextManeger.h"
#include "handwriting/CLineList.h"
#include "handwriting/CWritePracticeSceneDialogBox.h"
#include "handwriting/CWritePracticeSceneEventManeger.h"
#include "handwriting/CWritePracticeSceneMovieDialogBox.h"
#include "handwriting/WritePracticeScene.h"

using namespace WritePracticeScene;

namespace {
// The result is the place in kNames plus one, so "PrevButton" gives 1 and "Volume_Button" gives 8.
// The case labels in OnPressed rely on this order, and the loop's bound must match the array. An
// unknown name gives 0, which does nothing.
int NumberFromName(const std::string& name) {
    static const char* const kNames[] = {"PrevButton",     "SoundPlayButton", "KeshigomuButton",
                                         "BookViewButton", "NextButton",      "ModoruButton",
                                         "CoinPlusButton", "Volume_Button"};
    for (int i = 0; i < 8; ++i)
        if (name == kNames[i]) return i + 1;
    return 0;
}
void OpenDialog(const char* name) {
    if (auto* dialog = ComponentOn<CWritePracticeSceneDialogBox>(name))
        dialog->StartOpenDialogAnimation();
}
}  // namespace

void CWritePracticeSceneButtonScript::Start() {
    m_bClickAnimation = false;
    m_nButtonNumber = NumberFromName(gameObject()->name);
}

void CWritePracticeSceneButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

void CWritePracticeSceneButtonScript::OnPointerDown() {
    auto* em = EventManager();
    // Keeps the buttons behind an open dialog from reacting. Without an event manager only the
    // running click animation blocks a press.
    if (m_bClickAnimation || (em && em->m_bDialogOpen)) return;
    StartPressAnimation();
}

void CWritePracticeSceneButtonScript::OnPressed() {
    auto* em = EventManager();
    auto* tracer = Tracer();
    switch (m_nButtonNumber) {
        case 1:
            PrevProgress();
            break;
        case 2:
            if (tracer) tracer->PlayNihongo();
            break;
        case 3:
            if (tracer) {
                tracer->PlayAudio_keshigomu();
                tracer->Keshigomu();
            }
            break;
        case 4:
            OpenDialog("Book");
            if (em) {
                em->m_nScreenType = CWritePracticeSceneEventManeger::kBook;
                // Released by OpenDialogAnimationComplete once the page has opened.
                em->m_bButtonLock = true;
            }
            if (tracer) tracer->PlayAudio_BookPageFlip();
            // The button shrinks itself to nothing when it closes the book, so every opening has
            // to grow it again.
            if (eng::GameObject* close = eng::Find("BookCloseButton")) {
                eng::TweenOptions options;
                options.delay = 0.25f;
                options.ease = eng::Ease::Spring;
                eng::Tweens::ScaleTo(close, {1, 1, 0}, 0.3f, options);
            }
            break;
        case 5:
            NextProgress();
            break;
        case 6:
            OpenDialog("DialogReturnMenu");
            if (em) em->m_nScreenType = CWritePracticeSceneEventManeger::kReturnDialog;
            break;
        case 7:
            if (auto* dialog = ComponentOn<CWritePracticeSceneMovieDialogBox>("DialogBox"))
                dialog->StartOpenDialogAnimation(
                    CTextManeger::GetTextObject("DougawomiteKoinwogettosimasuka_Text"), false);
            break;
        case 8:
            OpenDialog("DialogVolumeMenu");
            if (em) em->m_nScreenType = CWritePracticeSceneEventManeger::kVolumeDialog;
            break;
        default:
            break;
    }
}

void CWritePracticeSceneButtonScript::PrevProgress() {
    auto* em = EventManager();
    auto* tracer = Tracer();
    if (tracer) tracer->PlayAudio_ClickSound();
    if (!em) return;
    // In 64 bits, so that no start number wraps; one beyond the set steps back onto its last kana.
    const std::int64_t n =
        std::min<std::int64_t>(std::int64_t{em->m_nNihongoNumber} - 1, em->m_nMaxNihongoNumber - 1);
    // Reached from kana 0 or below, and also with an empty set, where the upper limit is already
    // -1; no kana is loaded then. In a set of 46, a current number of 60 gives min(59, 45) = 45
    // and goes on below.
    if (n < 0) {
        em->m_nNihongoNumber = 0;
        ScaleObject("First_Text", {1, 1, 1});
        Invoke("HideMessage", 3.0f, [this] { HideMessage(); });
        return;
    }
    ScaleObject("First_Text", {0, 0, 0});
    em->m_nNihongoNumber = static_cast<int>(n);
    // Clears the previous kana's progress bar before the new kana loads.
    em->ResetLockState();
    if (tracer) tracer->LoadNihongoObject(em->m_nNihongoNumber);
}

void CWritePracticeSceneButtonScript::NextProgress() {
    auto* em = EventManager();
    auto* tracer = Tracer();
    if (tracer) tracer->PlayAudio_ClickSound();
    if (!em) return;
    // In 64 bits, so that no start number wraps; one before the set steps onto its first kana.
    const std::int64_t n = std::max<std::int64_t>(std::int64_t{em->m_nNihongoNumber} + 1, 0);
    // In a set of 46, kana 44 steps to 45 and loads; from 45 the result is 46, so the number stays
    // on 45 and the message appears.
    if (n < em->m_nMaxNihongoNumber) {
        ScaleObject("Last_Text", {0, 0, 0});
        em->m_nNihongoNumber = static_cast<int>(n);
        em->ResetLockState();
        if (tracer) tracer->LoadNihongoObject(em->m_nNihongoNumber);
        return;
    }
    // Brings a number beyond the set back to its last index; an empty set gets 0 instead of -1.
    em->m_nNihongoNumber = em->m_nMaxNihongoNumber > 0 ? em->m_nMaxNihongoNumber - 1 : 0;
    ScaleObject("Last_Text", {1, 1, 1});
    Invoke("HideMessage", 3.0f, [this] { HideMessage(); });
}

// Clears both texts, since the timer may have been started at either end of the set.
void CWritePracticeSceneButtonScript::HideMessage() {
    ScaleObject("First_Text", {0, 0, 0});
    ScaleObject("Last_Text", {0, 0, 0});
}
