/*
 * Runs a quiz from drawing its questions to handing over to the result page. CreateQuestionList
 * fills the question list, setQuestion shows the entry at m_nQuestionCount and starts a counter,
 * and goNextQuestion judges that entry, records it and shows the next one or ends the run through
 * CheckLastChange. Type (1 pronunciation, 2 word) and level select the panel and the number of
 * candidates. Questions hold indexes into the lists of CNihongoList, not texts. Start has to run
 * before the rest, as it looks up the shared objects and empties the question list.
 */
#include "quiz/CQuestionList.h"

#include <algorithm>

#include "ads/CKoukokuManager.h"
#include "content/CNihongoList.h"
#include "content/CTextManeger.h"
#include "content/KanaSets.h"
#include "content/MuteIndicator.h"
#include "content/RecentMistakes.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/store/ProgressStore.h"
#include "platform/widgets/Tweens.h"
#include "platform/widgets/Widgets.h"
#include "quiz/CAnswerMarks.h"
#include "quiz/CPronunciationCounter.h"
#include "quiz/CResultManeger.h"
#include "quiz/CResultSoundButtonScript.h"
#include "quiz/CResultWorldRecordManeger.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/CTestSceneMovieDialogBox.h"
#include "quiz/CTestSceneTestExitDialog.h"
#include "quiz/CWordCounter.h"
#include "quiz/TestScene.h"
#include "quiz/TimeTexts.h"

using namespace TestScene;

namespace {
constexpr float kEffectVolume = 0.5f;
constexpr float kVoiceVolume = 1.0f;
// The effect sounds keep their own level, and are silent while the learner has switched them off
// on the menu or the handwriting screen; the voices are the questions and always play.
float EffectVolume() {
    return EffectSoundsMuted() ? 0.f : kEffectVolume;
}
// The circle takes the place of the asked kana in its example word, which would otherwise give the
// answer away.
constexpr const char* kMaskedKana = "<size=50>○</size>";
constexpr eng::Color kWrongAnswerColour{1, 1, 0, 1};

// Characters (code points) of a UTF-8 text.
int CharacterCount(const std::string& text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: a word of three kana takes nine bytes and gives 3.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty search text is found at every position, so the loop below would not end.
    if (what.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The text widget of a child of an object (a review row's cell, an answer button's label).
eng::Text* TextOfChild(eng::GameObject* parent, std::size_t child) {
    // A null parent, an absent child and a child without a text widget all give null, so callers
    // need to test just the result.
    eng::GameObject* cell = parent ? parent->Child(child) : nullptr;
    return cell ? cell->GetComponent<eng::Text>() : nullptr;
}
}  // namespace

// ---- generation ----

CQuestionList* TestScene::Questions() {
    return ComponentOn<CQuestionList>("QuestionList");
}

// Wrong candidates beside the answer: 1, 3 or 8 of them make 2, 4 or 9 choices, the button counts
// PresentPronunciationQuestion uses for levels 1, 2 and 3. Any other level falls back to two
// choices.
int CQuestionList::DistractorCount(int nLevel) {
    switch (nLevel) {
        case 2:
            return 3;
        case 3:
            return 8;
        default:
            return 1;
    }
}

bool CQuestionList::GenerateQuestions(int nType, int nLevel, int nKanaCount, int nCount,
                                      std::vector<CQuestionStructure>& questions) {
    questions.clear();
    const int distractors = DistractorCount(nLevel);
    // Unique answers need a kana per question, and every question needs its candidates.
    if (nCount > nKanaCount || distractors + 1 > nKanaCount) {
        eng::Log::Error("quiz: a set of " + std::to_string(nKanaCount) + " kana cannot give " +
                        std::to_string(nCount) + " questions of " +
                        std::to_string(distractors + 1) + " choices; no questions");
        return false;
    }
    // An answer that was already asked is drawn again. The check above makes sure there are enough
    // different kana for the loop to finish.
    while (static_cast<int>(questions.size()) < nCount) {
        // The upper bound is exclusive, as the result serves as a list index: 46 kana give 0 to
        // 45.
        const int answer = eng::Random::Range(0, nKanaCount);
        bool asked = false;
        for (const CQuestionStructure& earlier : questions)
            if (earlier.m_nAnswerNumber == answer) asked = true;
        if (asked) continue;
        questions.push_back(BuildQuestion(nType, answer, distractors, nKanaCount));
    }
    return true;
}

// Builds one question for each given kana. The answers come by value, so shuffling them leaves the
// caller's list as it was. One index out of range rejects the whole set before a question is
// built, while an empty list succeeds with no questions.
bool CQuestionList::GenerateQuestionsFor(int nType, int nLevel, int nKanaCount,
                                         std::vector<int> answers,
                                         std::vector<CQuestionStructure>& questions) {
    questions.clear();
    const int distractors = DistractorCount(nLevel);
    for (int answer : answers) {
        if (answer < 0 || answer >= nKanaCount || distractors + 1 > nKanaCount) {
            eng::Log::Error("quiz: kana " + std::to_string(answer) + " of a set of " +
                            std::to_string(nKanaCount) + " cannot be asked; no questions");
            return false;
        }
    }
    // The weakest kana come first in ANSWERS; the learner should not meet them in that order.
    for (std::size_t i = 0; i < answers.size(); ++i)
        std::swap(answers[i], answers[static_cast<std::size_t>(eng::Random::Range(
                                  static_cast<int>(i), static_cast<int>(answers.size())))]);
    for (int answer : answers)
        questions.push_back(BuildQuestion(nType, answer, distractors, nKanaCount));
    return true;
}

CQuestionStructure CQuestionList::BuildQuestion(int nType, int answer, int distractors,
                                                int nKanaCount) {
    CQuestionStructure question;
    question.setQuestionType(nType);
    question.setAnswerNumber(answer);
    // The answer goes in first, so the duplicate check keeps it from being drawn again as a wrong
    // candidate.
    question.ChuhukuCheckAndAdd(answer);
    // The counter grows only when the drawn kana was new, so 3 distractors end as 4 different
    // candidates. The loop can finish because both callers have checked that the set holds at
    // least distractors + 1 kana.
    for (int added = 0; added < distractors;)
        if (question.ChuhukuCheckAndAdd(eng::Random::Range(0, nKanaCount))) ++added;
    // Without the shuffle the answer would sit on the first button each time.
    question.Shuffle();
    return question;
}

// ---- life cycle ----

void CQuestionList::Start() {
    m_QuestionList.clear();
    // These lookups may give null on a screen without the object, which is why later methods test
    // the pointers before use.
    m_NihongoList = ComponentOn<CNihongoList>("NihongoList");
    m_TestScenEM = EventManager();
    m_nQuestionCount = 0;
    m_bResultStarted = false;
    m_MaruAudioClip = eng::AudioClip::Load("raw/ok");
    m_BatuAudioClip = eng::AudioClip::Load("raw/wrong");
    m_QuizStartAudioClip = eng::AudioClip::Load("raw/quiz_start");
    m_QuizEndAudioClip = eng::AudioClip::Load("raw/quiz_end");
    m_ClickClip = eng::AudioClip::Load("raw/click");
    m_Footer_Right_Text = ComponentOn<eng::Text>("Footer_Right_Text");
}

void CQuestionList::Publish(eng::FieldWriter& out) const {
    out.Field("m_nQuestionCount", m_nQuestionCount);
    out.Field("m_nType", m_nType);
    out.Field("m_nLevel", m_nLevel);
    out.Field("review", m_Review.Number());
    out.Field("questions", QuestionCount());
    out.Field("points", getPoint());
    out.Field("mistakes", getMachigaiCount());
    // What the tip card after the test will dwell on.
    std::string mistaken;
    for (const std::string& kana : RecentMistakes::Kana())
        mistaken += (mistaken.empty() ? "" : " ") + kana;
    out.Field("mistakenKana", mistaken);
    // Once the index has passed the last question there is no entry to describe, and the fields
    // below are left out.
    if (InRange(m_nQuestionCount)) {
        const CQuestionStructure& q = m_QuestionList[static_cast<std::size_t>(m_nQuestionCount)];
        std::string candidates;
        for (int index : q.m_nWordArrayList) {
            if (!candidates.empty()) candidates += ',';
            candidates += std::to_string(index);
        }
        out.Field("answer", q.m_nAnswerNumber);
        out.Field("candidates", candidates);
        // The button position of the answer, so scripts can answer right or wrong on purpose.
        const int position = q.AnswerPosition();
        out.Field("answerPosition", position);
        // The digits that end the names of a right and of a wrong answer button.
        const int buttons = static_cast<int>(q.m_nWordArrayList.size());
        out.Field("rightButton", position + 1);
        // The next button is a wrong one, wrapping round at the end: with 4 buttons and the answer
        // at position 3, the right button is 4 and the wrong one (3 + 1) % 4 + 1 = 1. With a
        // single candidate, 0 says there is no wrong button.
        out.Field("wrongButton", buttons > 1 ? (position + 1) % buttons + 1 : 0);
    }
}

void CQuestionList::Update(float) {
    // The footer shows a running time in a world record run alone, and not before its clock has
    // started.
    if (!m_TestScenEM || !m_TestScenEM->m_bIsWordRecord || !m_TestScenEM->m_bWorldRecordTimeStart)
        return;
    if (m_Footer_Right_Text)
        m_Footer_Right_Text->SetText(TimeTexts::PageForm(m_TestScenEM->TimeChallengeElapsed()));
}

void CQuestionList::CreateQuestionList(int nMaxQuestionCount) {
    // Type and level are copied here and used for the whole run, so a later change of the options
    // needs a new list to take effect.
    m_nType = m_TestScenEM ? m_TestScenEM->m_nTestOption : 0;
    m_nLevel = m_TestScenEM ? m_TestScenEM->m_nLevel : 0;
    const int kana = m_NihongoList ? m_NihongoList->Count() : 0;
    // A review takes its kana from m_Review for the current set and ignores nMaxQuestionCount. If
    // either generator refuses, the list stays empty and setQuestion offers the way back.
    if (m_TestScenEM && m_TestScenEM->m_bReview && m_NihongoList)
        GenerateQuestionsFor(m_nType, m_nLevel, kana,
                             m_Review.Start(m_NihongoList->SettingNumber()), m_QuestionList);
    else
        GenerateQuestions(m_nType, m_nLevel, kana, nMaxQuestionCount, m_QuestionList);
    RecentMistakes::StartRun();
}

// ---- what a kana shows and sounds like ----

bool CQuestionList::InRange(int nIndex) const {
    return nIndex >= 0 && nIndex < QuestionCount();
}

std::string CQuestionList::KanaText(int nIndex) const {
    // An unknown index gives an empty text, which callers can pass on: ReplaceAll, for one, then
    // returns the word unchanged.
    if (!m_NihongoList || nIndex < 0 || nIndex >= m_NihongoList->Count()) return "";
    const bool youon = m_TestScenEM && m_TestScenEM->IsYouon();
    return KanaOfLabel(m_NihongoList->m_strPronunciation[static_cast<std::size_t>(nIndex)], youon);
}

std::string CQuestionList::ExampleWord(int nIndex) const {
    if (!m_NihongoList || nIndex < 0 || nIndex >= m_NihongoList->Count()) return "";
    return m_NihongoList->m_strReibun[static_cast<std::size_t>(nIndex)];
}

std::string CQuestionList::VoiceName(int nIndex) const {
    if (!m_NihongoList || nIndex < 0 || nIndex >= m_NihongoList->Count()) return "";
    // Every set goes through HiraganaFileName here, unlike in WordPicture, where set 5 alone does.
    return HiraganaFileName(
        m_NihongoList->m_strNihongoFileNameList[static_cast<std::size_t>(nIndex)]);
}

std::string CQuestionList::WordPicture(int nIndex) const {
    if (!m_NihongoList || nIndex < 0 || nIndex >= m_NihongoList->Count()) return "";
    std::string file = m_NihongoList->m_strNihongoFileNameList[static_cast<std::size_t>(nIndex)];
    // Only the katakana youon set shares the pictures of its hiragana twin.
    if (m_NihongoList->SettingNumber() == 5) file = HiraganaFileName(file);
    return "ReibunImages/" + file + "_eximg";
}

// ---- presenting ----

void CQuestionList::WriteButtons(int nLevel, const std::vector<std::string>& texts,
                                 int fontSize) const {
    const std::string panelName = "Level" + std::to_string(nLevel);
    eng::GameObject* panel = ObjectNamed(panelName.c_str());
    if (!panel) return;
    // Text p goes to child p of the panel, so the buttons stand in candidate order. The pressed
    // button can be matched to a candidate only while both orders agree.
    for (std::size_t p = 0; p < texts.size(); ++p) {
        eng::GameObject* button = panel->Child(p);
        eng::Text* label = TextOfChild(button, 0);
        if (!label) {
            eng::Log::Warn("test screen: " + panelName + " has no labelled button " +
                           std::to_string(p));
            // A button without a label is skipped, and the others still get their texts.
            continue;
        }
        label->SetText(texts[p]);
        // A size of 0 keeps the font size the label already has.
        if (fontSize > 0) label->SetFontSize(fontSize);
    }
}

void CQuestionList::setQuestion() {
    // This also catches an empty list, where index 0 is already out of range.
    if (!InRange(m_nQuestionCount)) {
        OfferWayBack();
        return;
    }
    const CQuestionStructure& q = m_QuestionList[static_cast<std::size_t>(m_nQuestionCount)];
    // The buttons are about to show the next candidates: the last answer's marks go.
    if (auto* marks = ComponentOn<CAnswerMarks>("AnswerMarks")) marks->Clear();
    // The voice is loaded before the counter starts, so it is ready when the count-down ends and
    // PlaySoundNihongo is called.
    AudioLoad("raw/" + VoiceName(q.m_nAnswerNumber));
    SetText("Ribon_ToiNumber_Text", CTextManeger::GetTextObject("QuestionNumber_Text") +
                                        std::to_string(m_nQuestionCount + 1));
    if (m_nType == 2)
        PresentWordQuestion(q);
    else if (m_nType == 1)
        PresentPronunciationQuestion(q);
}

void CQuestionList::PresentWordQuestion(const CQuestionStructure& q) {
    if (auto* picture = ComponentOn<eng::Image>("WordQuestion_Image")) {
        const std::string sprite = WordPicture(q.m_nAnswerNumber);
        picture->SetSprite(sprite);
        if (sprite.empty()) eng::Log::Warn("test screen: no picture for the word question");
    }
    std::vector<std::string> texts;
    if (m_nLevel == 1) {
        // Each occurrence of the asked kana is masked: for あ, the word あめ is shown as ○め.
        SetText("WordQuestion_Text", ReplaceAll(ExampleWord(q.m_nAnswerNumber),
                                                KanaText(q.m_nAnswerNumber), kMaskedKana));
        for (int p = 0; p < 2 && p < static_cast<int>(q.m_nWordArrayList.size()); ++p)
            texts.push_back(KanaText(q.m_nWordArrayList[static_cast<std::size_t>(p)]));
        WriteButtons(1, texts, 0);
    } else if (m_nLevel == 2) {
        // The labels are written here and not by WriteButtons, which sets one font size for a
        // whole panel, while these words need a size of their own.
        eng::GameObject* panel = ObjectNamed("Level2");
        for (int p = 0; p < 4 && p < static_cast<int>(q.m_nWordArrayList.size()); ++p) {
            const std::string word = ExampleWord(q.m_nWordArrayList[static_cast<std::size_t>(p)]);
            const int characters = CharacterCount(word);
            eng::Text* label =
                TextOfChild(panel ? panel->Child(static_cast<std::size_t>(p)) : nullptr, 0);
            if (!label) continue;
            label->SetText(word);
            // Longer words get smaller letters to fit the button: up to two characters 60, three
            // 54, four or more 40.
            label->SetFontSize(characters == 3 ? 54 : (characters >= 4 ? 40 : 60));
        }
    }
    // The counter starts last, when picture, text and buttons already show the new question.
    if (auto* counter = ComponentOn<CWordCounter>("Word")) counter->StartCounterAnimation();
}

void CQuestionList::PresentPronunciationQuestion(const CQuestionStructure& q) {
    // This has to agree with CPronunciationCounter::kStartCount: the counter first writes the
    // label after a whole pulse, when it already shows 2.
    SetText("Pronunciation_Count_Text", "3");
    ScaleObject("Pronunciation_Count_Text", 1);
    // The last pulse of the previous count-down faded the label out, so its alpha has to be
    // restored as well as its scale.
    if (eng::GameObject* label = eng::Find("Pronunciation_Count_Text"))
        eng::Tweens::SetAlpha(label, 1);
    ScaleObject("SoundIcon", 0);
    // A level other than 1, 2 or 3 gives 0, and the buttons are then left untouched.
    const int buttons = m_nLevel == 3 ? 9 : (m_nLevel == 2 ? 4 : (m_nLevel == 1 ? 2 : 0));
    std::vector<std::string> texts;
    for (int p = 0; p < buttons && p < static_cast<int>(q.m_nWordArrayList.size()); ++p)
        texts.push_back(KanaText(q.m_nWordArrayList[static_cast<std::size_t>(p)]));
    // Youon are written with two characters, so the nine-button grid gets a fixed size for them;
    // other sets keep the size of the layout.
    const bool youonGrid = m_nLevel == 3 && m_TestScenEM && m_TestScenEM->IsYouon();
    if (buttons > 0) WriteButtons(m_nLevel, texts, youonGrid ? 60 : 0);
    if (auto* counter = ComponentOn<CPronunciationCounter>("Pronunciation"))
        counter->StartCounterStart();
}

void CQuestionList::OfferWayBack() {
    eng::Log::Error("quiz: no question to ask; offering the way back to the menu");
    if (!m_TestScenEM) return;
    // The screen type changes before the dialog opens, so code that reads it during the opening
    // already sees the exit dialog.
    m_TestScenEM->m_nScreenType = CTestSceneEventManeger::kExitDialog;
    if (auto* dialog = ComponentOn<CTestSceneTestExitDialog>("DialogTestSceneExit"))
        dialog->StartOpenDialogAnimation();
}

// ---- answering ----

void CQuestionList::setSelectButtonNumber(int nNumber) {
    if (!InRange(m_nQuestionCount)) return;
    // The choice is just stored here; goNextQuestion judges it, so a button has to record its
    // number before moving on.
    m_QuestionList[static_cast<std::size_t>(m_nQuestionCount)].setSelectWordListButtonNumber(
        nNumber);
}

void CQuestionList::goNextQuestion() {
    if (!InRange(m_nQuestionCount) || !m_TestScenEM) return;
    // q remains the question just answered while m_nQuestionCount moves on below.
    const CQuestionStructure q = m_QuestionList[static_cast<std::size_t>(m_nQuestionCount)];
    if (eng::GameObject* bar = ObjectNamed("TimeProgress_Time")) {
        // A button can close the question before the time is up. The tween left running would then
        // end during the next question and close that one too.
        eng::Tweens::Stop(*bar);
        bar->localScale = {0, 0, 0};
    }
    // This has to come before the index moves, as the review row is chosen by m_nQuestionCount.
    // World record runs fill no rows and store no counts.
    if (!m_TestScenEM->m_bIsWordRecord) setResultPanel(q);
    if (!q.CheckAnswer()) RecentMistakes::Add(KanaText(q.m_nAnswerNumber));
    // A retry pass jumps to the first question still wrong instead of the next one.
    // SetSaiChallenge may also find none and end the quiz, which the tests of m_bResultStarted
    // below take into account.
    if (m_TestScenEM->m_IsSChallenge)
        SetSaiChallenge();
    else
        ++m_nQuestionCount;
    // With 10 questions, closing the one at index 9 makes the index 10 and ends the run.
    if (m_nQuestionCount >= QuestionCount()) {
        CheckLastChange();
        return;
    }
    ScaleObject("Pronunciation_Count_Text", 1);
    ScaleObject("SoundIcon", 0);
    if (q.CheckAnswer()) {
        eng::Audio::PlayOneShot(m_MaruAudioClip, EffectVolume());
    } else {
        eng::Audio::PlayOneShot(m_BatuAudioClip, EffectVolume());
        // One wrong answer ends the retry pass. SetSaiChallenge may just have chosen this same
        // question again, but CheckLastChange sets m_bResultStarted, so it is not presented.
        if (m_TestScenEM->m_IsSChallenge && !m_bResultStarted) CheckLastChange();
    }
    // The buttons stay locked through the next count-down; the pronunciation counter releases them
    // when its count is over.
    m_TestScenEM->SetAnswerLocks(true);
    if (!m_bResultStarted) setQuestion();
}

void CQuestionList::CheckLastChange() {
    if (!m_TestScenEM) return;
    // Tells goNextQuestion that the run is over, so that it presents no further question.
    m_bResultStarted = true;
    CKoukokuManager* ads = Ads();
    // A review offers no retry pass: its answers set when each kana comes back, and a wrong
    // answer corrected at once would send the kana away for longer.
    if (ads && ads->CheckRewardVideoOK() && getMachigaiCount() >= 2 &&
        !m_TestScenEM->m_IsSChallenge && !m_TestScenEM->m_bIsWordRecord &&
        !m_TestScenEM->m_bReview) {
        // While the offer is open the result page has to wait, hence the return. On a screen
        // without this dialog the code falls through to the result page.
        if (auto* offer = ComponentOn<CTestSceneMovieDialogBox>("DialogBox_Movie")) {
            offer->StartOpenDialogAnimation();
            return;
        }
    }
    m_TestScenEM->SetAnswerLocks(true);
    if (m_TestScenEM->m_bIsWordRecord) {
        if (auto* page = ComponentOn<CResultWorldRecordManeger>("ResultWorldRecord"))
            page->ResultAnimationStart();
    } else if (auto* page = ComponentOn<CResultManeger>("Result")) {
        page->ResultAnimationStart();
    }
}

void CQuestionList::SetSaiChallenge() {
    // A retry pass asks again from here on; only its own end starts the result page.
    m_bResultStarted = false;
    // The smaller of the two counts keeps the scan inside the list when it is shorter than a
    // normal run.
    const int count = std::min(QuestionCount(), kNormalQuestionCount);
    for (int i = 0; i < count; ++i) {
        if (!m_QuestionList[static_cast<std::size_t>(i)].CheckAnswer()) {
            m_nQuestionCount = i;
            return;
        }
    }
    // Nothing is wrong any more, so the pass ends here. The retry flag rules out a second offer,
    // and the result page follows.
    CheckLastChange();
}

// Points are counted afresh from the stored choices, so an answer corrected in a retry pass raises
// them without further bookkeeping.
int CQuestionList::getPoint() const {
    int right = 0;
    for (const CQuestionStructure& q : m_QuestionList)
        if (q.CheckAnswer()) ++right;
    return kPointsPerAnswer * right;
}

// The count runs over the whole list, not just the questions asked so far, so it tells the final
// number of mistakes at the end of the run.
int CQuestionList::getMachigaiCount() const {
    int wrong = 0;
    for (const CQuestionStructure& q : m_QuestionList)
        if (!q.CheckAnswer()) ++wrong;
    return wrong;
}

// ---- review list and counters ----

void CQuestionList::setResultPanel(const CQuestionStructure& Question) {
    if (!m_NihongoList || Question.m_nAnswerNumber < 0 ||
        Question.m_nAnswerNumber >= m_NihongoList->Count())
        return;
    auto& store = eng::ProgressStore::Instance();
    const std::string& file =
        m_NihongoList->m_strNihongoFileNameList[static_cast<std::size_t>(Question.m_nAnswerNumber)];
    // The key is built from the kana's file name and not from its index, so the count does not
    // depend on the question's place in the run.
    const std::string asked = StoreKeys::ShutudaiCount(file);
    // Counts stop at the largest 32-bit value instead of wrapping.
    store.SetInt(asked, eng::SaturatingAdd(store.GetInt(asked, 0), 1));

    // Row names count from 0 while the number shown counts from 1: the first pronunciation
    // question fills HukushuContent0 and shows 1.
    const std::string rowName =
        (m_nType == 2 ? "WordContent" : "HukushuContent") + std::to_string(m_nQuestionCount);
    eng::GameObject* row = m_nType == 1 || m_nType == 2 ? ObjectNamed(rowName.c_str()) : nullptr;
    const int chosen = Question.SelectedWordNumber();
    // When the time ran out there is no chosen kana, and its cell is left blank.
    const bool answered = chosen != CQuestionStructure::kUnanswered;
    if (row) {
        if (eng::Text* number = TextOfChild(row, 0))
            number->SetText(std::to_string(m_nQuestionCount + 1));
        if (m_nType == 2) {
            if (eng::Text* t = TextOfChild(row, 1))
                t->SetText(ExampleWord(Question.m_nAnswerNumber));
            if (eng::Text* t = TextOfChild(row, 2)) t->SetText(answered ? ExampleWord(chosen) : "");
            eng::GameObject* cell = row->Child(3);
            auto* picture = cell ? cell->GetComponent<eng::Image>() : nullptr;
            auto* shown = ComponentOn<eng::Image>("WordQuestion_Image");
            // The picture is taken from the question still on the screen, so this has to happen
            // before setQuestion replaces it.
            if (picture && shown) picture->SetSprite(shown->sprite());
        } else {
            if (eng::Text* t = TextOfChild(row, 1)) t->SetText(KanaText(Question.m_nAnswerNumber));
            if (eng::Text* t = TextOfChild(row, 2)) t->SetText(answered ? KanaText(chosen) : "");
            eng::GameObject* answerSound = row->Child(3);
            if (auto* button =
                    answerSound ? answerSound->GetComponent<CResultSoundButtonScript>() : nullptr)
                button->setAudio(VoiceName(Question.m_nAnswerNumber));
            eng::GameObject* chosenSound = row->Child(4);
            if (chosenSound) {
                if (!answered) {
                    chosenSound->localScale = {0, 0, 0};
                } else {
                    // The scale is set back to 1 because a retry pass fills the same row again,
                    // and an earlier unanswered try may have hidden this button.
                    chosenSound->localScale = {1, 1, 1};
                    if (auto* button = chosenSound->GetComponent<CResultSoundButtonScript>())
                        button->setAudio(VoiceName(chosen));
                }
            }
        }
    }
    // Other question types have no review row, and for them the asked count above is the one thing
    // stored.
    if (m_nType != 1 && m_nType != 2) return;
    if (!Question.CheckAnswer()) {
        if (eng::Text* t = row ? TextOfChild(row, 2) : nullptr) t->SetColor(kWrongAnswerColour);
        const std::string wrong = StoreKeys::MachigaiCount(file);
        store.SetInt(wrong, eng::SaturatingAdd(store.GetInt(wrong, 0), 1));
    }
    // Right and wrong answers are both reported, and in ordinary runs as well as in reviews.
    m_Review.RecordAnswer(Question.m_nAnswerNumber, Question.CheckAnswer());
}

// ---- sounds ----

void CQuestionList::AudioLoad(const std::string& strPath) {
    m_NihongoAudioClip = eng::AudioClip::Load(strPath);
    // A failed load has still replaced the previous clip, so the voice of an earlier question is
    // not played for this one.
    if (!m_NihongoAudioClip.IsValid())
        eng::Log::Warn("test screen: no voice " + strPath + "; the question is asked silently");
}

void CQuestionList::PlaySoundNihongo() {
    eng::Audio::PlayOneShot(m_NihongoAudioClip, kVoiceVolume);
}

void CQuestionList::PlayClickSound() {
    // The click plays at the voice level, louder than the other effects, but obeys the same mute
    // switch.
    eng::Audio::PlayOneShot(m_ClickClip, EffectSoundsMuted() ? 0.f : kVoiceVolume);
}

void CQuestionList::PlaySoundQuizStartEnd(bool isStart) {
    eng::Audio::PlayOneShot(isStart ? m_QuizStartAudioClip : m_QuizEndAudioClip, EffectVolume());
}
