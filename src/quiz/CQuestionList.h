#pragma once
// The quiz engine on "QuestionList": generates the questions of a run, presents each one,
// records the answers, counts points and mistakes, fills the review list and the kana's
// counters, re-asks wrong answers in the retry pass and hands over to the result page.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/os/Audio.h"
#include "quiz/CQuestionStructure.h"
#include "quiz/QuizRun.h"
#include "quiz/RetryVideoHooks.h"
#include "quiz/ReviewRun.h"

class CNihongoList;
class CTestSceneEventManeger;
namespace eng {
class Text;
}

class CQuestionList : public eng::Component, public IQuizRun, public IRetryQuestionList {
  public:
    static constexpr int kPointsPerAnswer = 10;

    const char* ClassName() const override { return "CQuestionList"; }
    void Start() override;
    void Update(float dt) override;
    void Publish(eng::FieldWriter& out) const override;

    // Distractors per question at a level: 1, 3 or 8 (any other level: 1).
    static int DistractorCount(int nLevel);
    // NCOUNT questions over a set of NKANACOUNT kana: answers never repeat, each question holds
    // its answer and DistractorCount(NLEVEL) other kana in shuffled order. A set too small for
    // that gives no questions and false (logged) instead of drawing for ever.
    static bool GenerateQuestions(int nType, int nLevel, int nKanaCount, int nCount,
                                  std::vector<CQuestionStructure>& questions);
    // One question for each of ANSWERS (distinct kana indices), asked in shuffled order, with
    // distractors as above. False (logged, no questions) for an answer outside the set or a set
    // too small for the level's choices.
    static bool GenerateQuestionsFor(int nType, int nLevel, int nKanaCount,
                                     std::vector<int> answers,
                                     std::vector<CQuestionStructure>& questions);

    void CreateQuestionList(int nMaxQuestionCount);
    void setQuestion() override;
    void setSelectButtonNumber(int nNumber);
    void goNextQuestion() override;
    void CheckLastChange();
    void SetSaiChallenge() override;
    int getPoint() const override;
    int getMachigaiCount() const override;
    void setResultPanel(const CQuestionStructure& Question);
    void AudioLoad(const std::string& strPath);
    void PlaySoundNihongo() override;
    void PlayClickSound() override;
    void PlaySoundQuizStartEnd(bool isStart) override;

    int QuestionCount() const { return static_cast<int>(m_QuestionList.size()); }
    const std::vector<CQuestionStructure>& Questions() const override { return m_QuestionList; }
    // The review test's run; inactive in every other test.
    const ReviewRun& Review() const override { return m_Review; }

    // "raw/" + the voice of kana INDEX ("_kana" dropped in the katakana sets).
    std::string VoiceName(int nIndex) const;
    // The kana of INDEX as the buttons show it (two characters in the youon sets).
    std::string KanaText(int nIndex) const override;
    std::string ExampleWord(int nIndex) const;
    std::string WordPicture(int nIndex) const;

    eng::AudioClip m_NihongoAudioClip;
    eng::AudioClip m_MaruAudioClip, m_BatuAudioClip;
    eng::AudioClip m_QuizStartAudioClip, m_QuizEndAudioClip;
    eng::AudioClip m_ClickClip;
    std::vector<CQuestionStructure> m_QuestionList;
    CNihongoList* m_NihongoList = nullptr;
    CTestSceneEventManeger* m_TestScenEM = nullptr;
    eng::Text* m_Footer_Right_Text = nullptr;
    int m_nQuestionCount = 0;
    int m_nType = 0;
    int m_nLevel = 0;

  private:
    // The question of ANSWER with DISTRACTORS other kana of a set of NKANACOUNT, shuffled.
    static CQuestionStructure BuildQuestion(int nType, int answer, int distractors, int nKanaCount);
    bool InRange(int nIndex) const;
    void PresentWordQuestion(const CQuestionStructure& q);
    void PresentPronunciationQuestion(const CQuestionStructure& q);
    // Writes TEXTS on the first buttons under "Level" + LEVEL (font size FONTSIZE when > 0).
    void WriteButtons(int nLevel, const std::vector<std::string>& texts, int fontSize) const;
    // With nothing to ask, the screen offers the way back to the menu.
    void OfferWayBack();
    bool m_bResultStarted = false;
    ReviewRun m_Review;
};
