/*
 * Turns presses on the test screen's buttons into actions. OnPointerDown drops presses that come
 * during another press or under the shared input lock, and starts the press animation for the
 * rest; OnPressed then picks the action by the object's name. The return and close buttons move
 * m_nScreenType between the questions and the exit dialog, while the result pages' return buttons
 * leave through the advertising manager.
 */
#include "quiz/CTestSceneButtonScript.h"

#include <string>

#include "ads/CKoukokuManager.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "quiz/CQuestionWordListButtonScript.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneTestExitDialog.h"
#include "quiz/CTestSceneUnlockAnimation.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"
#include "title/CTsunaguConstants.h"
#include "title/CTsunaguObject.h"

using namespace TestScene;

namespace {
constexpr eng::Color kLeavingDim{0, 0, 0, 0.8f};

CTestSceneTestExitDialog* ExitDialog() {
    return ComponentOn<CTestSceneTestExitDialog>("DialogTestSceneExit");
}

// Leaves for the menu through the advertising manager, the screen dark meanwhile.
void LeaveScreen() {
    if (auto* dim = ComponentOn<eng::Image>("Dialog")) dim->SetColor(kLeavingDim);
    if (CKoukokuManager* ads = Ads()) ads->InterstitialShow();
}
}  // namespace

void CTestSceneButtonScript::Start() {
    m_bClickAnimation = false;
}

void CTestSceneButtonScript::OnPointerDown() {
    CTestSceneEventManeger* state = EventManager();
    // A missing test state does not stop the press animation here, but OnPressed then does
    // nothing.
    if (m_bClickAnimation || (state && state->m_bButtonLock)) return;
    // An answer being given closes its question in a moment; the exit dialog opened now would
    // see the next question start behind it with its timers running.
    if (gameObject()->name == "Ribon_In_Modoru_Button" &&
        CQuestionWordListButtonScript::m_bClickAnimation)
        return;
    if (IQuizRun* questions = Run()) questions->PlayClickSound();
    StartPressAnimation();
}

void CTestSceneButtonScript::OnPressed() {
    CTestSceneEventManeger* state = EventManager();
    if (!state) return;
    const std::string& name = gameObject()->name;
    if (name == "Ribon_In_Modoru_Button") {
        // The dialog is already up, so a second press must not start its opening again.
        if (state->m_nScreenType == CTestSceneEventManeger::kExitDialog) return;
        // The tweens on these two objects are paused before the dialog opens, so they do not run
        // on behind it; an object that is not found is skipped.
        for (const char* timer : {"TimeProgress_Time", "Pronunciation_Count_Text"})
            if (eng::GameObject* o = eng::Find(timer)) eng::Tweens::Pause(*o);
        if (auto* dialog = ExitDialog()) dialog->StartOpenDialogAnimation();
        state->m_nScreenType = CTestSceneEventManeger::kExitDialog;
    } else if (name == "DialogBox_TestSceneExit_Button") {
        // Leaves m_nScreenType at kExitDialog. The close button below puts it back to kQuestions
        // before the same call, and that value is all that tells the two choices apart here.
        if (auto* dialog = ExitDialog()) dialog->StartCloseDialogAnimation();
    } else if (name == "DialogTestSceneExit_Close") {
        state->m_nScreenType = CTestSceneEventManeger::kQuestions;
        if (auto* dialog = ExitDialog()) dialog->StartCloseDialogAnimation();
    } else if (name == "ResultModoruButton" || name == "ResultWorldRecord_ModoruButton") {
        // The unlock pop-up sets kPopup and restores kResult when it has closed, so the page
        // behind it cannot be left in between.
        if (state->m_nScreenType != CTestSceneEventManeger::kPopup) LeaveScreen();
    } else if (name == "ResultWorldRecord_RankButton") {
        ShowLeaderBoard();
    } else if (name == "UnLockAnimation_Button") {
        if (auto* popup = ComponentOn<CTestSceneUnlockAnimation>("UnlockAnimation"))
            popup->CloseUnlockAnimation();
    } else {
        eng::Log::Warn("test screen: no action for the button " + name);
    }
}

void CTestSceneButtonScript::ShowLeaderBoard() {
    CTestSceneEventManeger* state = EventManager();
    // Only test options 1 and 2 have a leaderboard; the last argument below is true for option 1
    // and false for option 2.
    if (!state || (state->m_nTestOption != 1 && state->m_nTestOption != 2)) return;
    const std::string& board = CTsunaguConstants::LeaderboardOfSet(
        state->m_bHiragana, state->m_nCategoryNumber, state->m_nTestOption == 1);
    // An empty name means there is no board to show for this set.
    if (board.empty()) return;
    if (CTsunaguObject* services = CTsunaguObject::Find()) services->ShowLeaderBoard(board);
}
