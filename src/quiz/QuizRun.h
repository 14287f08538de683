#pragma once
// The run in progress as the test screen's other pieces see it: its score, its mistakes and
// the steps they set off. The quiz engine on "QuestionList" owns the run; the count-downs, the
// timers and the result pages read it through this and never the engine itself, so that the
// engine drives them without their units and its including each other.
#include <string>
#include <vector>

#include "quiz/CQuestionStructure.h"
#include "quiz/ReviewRun.h"
#include "quiz/TestScene.h"

class IQuizRun {
  public:
    static constexpr int kNormalQuestionCount = 10;
    static constexpr int kTimeChallengeQuestionCount = 20;

    virtual ~IQuizRun() = default;
    virtual int getPoint() const = 0;
    virtual int getMachigaiCount() const = 0;
    // Presents the current question.
    virtual void setQuestion() = 0;
    // Takes the chosen answer (none when the time ran out) and moves on.
    virtual void goNextQuestion() = 0;
    virtual void PlaySoundNihongo() = 0;
    virtual void PlaySoundQuizStartEnd(bool isStart) = 0;
    virtual void PlayClickSound() = 0;
    // The run's questions in the order asked, a kana's text, and the review the run is (if any).
    virtual const std::vector<CQuestionStructure>& Questions() const = 0;
    virtual std::string KanaText(int nIndex) const = 0;
    virtual const ReviewRun& Review() const = 0;
};

namespace TestScene {
// The screen's run, or nullptr (logged) without its engine.
inline IQuizRun* Run() {
    return ComponentOn<IQuizRun>("QuestionList");
}
}  // namespace TestScene
