/*
 * Turns a press on an answer button into the chosen answer. The button's object name gives both
 * its number and its candidate position. Pointer down checks the locks, claims the question
 * against the timer, marks the right answer and starts the press animation; OnPressed then hands
 * the position to the question list and moves the run on.
 */
#include "quiz/CQuestionWordListButtonScript.h"

#include <string>

#include "quiz/CAnswerMarks.h"
#include "quiz/CPronunciationCounter.h"
#include "quiz/CQuestionList.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
struct AnswerButtonLevel {
    const char* prefix;
    int buttons;
};
// The order fixes the numbering: level 1 gets 1-2, level 2 gets 3-6 and level 3 gets 7-15.
constexpr AnswerButtonLevel kLevels[] = {
    {"Level1_Button", 2}, {"Level2_Button", 4}, {"Level3_Button", 9}};
}  // namespace

int CQuestionWordListButtonScript::ButtonNumber(const std::string& objectName) {
    int first = 1;
    for (const AnswerButtonLevel& level : kLevels) {
        for (int k = 1; k <= level.buttons; ++k)
            if (objectName == level.prefix + std::to_string(k)) return first + k - 1;
        // Skips the numbers of this level: "Level2_Button3" is matched with first at 3 and gives 3
        // + 3 - 1 = 5.
        first += level.buttons;
    }
    return 0;
}

int CQuestionWordListButtonScript::AnswerPosition(const std::string& objectName) {
    if (ButtonNumber(objectName) == 0) return -1;
    // One digit is enough while no level has more than nine buttons: "Level3_Button9" gives 8.
    return objectName.back() - '1';
}

void CQuestionWordListButtonScript::Start() {
    m_bClickAnimation = false;
    m_nButtonNumber = ButtonNumber(gameObject()->name);
}

void CQuestionWordListButtonScript::Publish(eng::FieldWriter& out) const {
    CPressButton::Publish(out);
    out.Field("m_nButtonNumber", m_nButtonNumber);
}

void CQuestionWordListButtonScript::OnPointerDown() {
    CTestSceneEventManeger* state = EventManager();
    if (!state || m_bClickAnimation || state->m_bChangeTimeOverClickQuestionLock ||
        state->m_bButtonLock || state->m_nScreenType == CTestSceneEventManeger::kExitDialog)
        return;
    // A press is refused while m_IsCount is set; without a counter component it goes ahead.
    auto* counter = ComponentOn<CPronunciationCounter>("Pronunciation");
    if (counter && counter->m_IsCount) return;
    // From now on the expiring answer timer leaves the question to this button.
    state->m_bChangeButtonClickQuestionLock = true;
    ShowAnswerMarks();
    StartPressAnimation();
}

void CQuestionWordListButtonScript::ShowAnswerMarks() {
    CTestSceneEventManeger* state = EventManager();
    CQuestionList* questions = Questions();
    if (!state || !questions || state->m_nScreenType == CTestSceneEventManeger::kResult) return;
    const int index = questions->m_nQuestionCount;
    if (index < 0 || index >= questions->QuestionCount()) return;
    auto* marks = ComponentOn<CAnswerMarks>("AnswerMarks");
    if (!marks) return;
    // The buttons of a level are the children of its panel, in candidate order.
    const int right = questions->Questions()[static_cast<std::size_t>(index)].AnswerPosition();
    eng::GameObject* panel = gameObject()->parent();
    marks->ShowAnswer(gameObject(),
                      panel ? panel->Child(static_cast<std::size_t>(right)) : nullptr);
}

void CQuestionWordListButtonScript::OnPressed() {
    CTestSceneEventManeger* state = EventManager();
    CQuestionList* questions = Questions();
    if (!state || !questions) return;
    // The run can have reached the result page since pointer down, and then the press must not
    // count as an answer.
    if (questions->m_nQuestionCount >= questions->QuestionCount() ||
        state->m_nScreenType == CTestSceneEventManeger::kResult)
        return;
    questions->setSelectButtonNumber(AnswerPosition(gameObject()->name));
    questions->goNextQuestion();
}
