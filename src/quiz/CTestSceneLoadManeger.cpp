/*
 * Prepares the test screen in one pass: fixed labels first, then the hand-off values are copied
 * into the shared test state, and the panels, questions and best record follow from that state.
 * The order matters, since each later step reads what the earlier ones stored, and a review
 * replaces the option and level before anything is shown. The count-down starts once the questions
 * have been created, because its end asks for one. The best record comes from the progress store
 * as a time for a time challenge and as a whole number for a normal test.
 */
#include "quiz/CTestSceneLoadManeger.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/CTextManeger.h"
#include "content/ScreenHandOff.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "quiz/CQuestionList.h"
#include "quiz/CStartCounterScript.h"
#include "quiz/CTestSceneEventManeger.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
// Text widget, text id.
constexpr std::pair<const char*, const char*> kStartLabels[] = {
    {"Ribon_Test_Title_Text", "Reibun_Test_Title_Text"},
    {"Ribon_Result_Title_Text", "Ribon_Result_Title_Text"},
    {"ModoruButton_Text", "Result_Modoru_Text"},
    {"Ribon_ResultWorldRecord_Title_Text", "Ribon_Result_Title_Text"},
    {"ResultWorldRecord_ModoruButton_Text", "Result_Modoru_Text"},
    {"ResultWorldRecord_RankButton_Text", "Result_Ranking_Text"},
    {"ResultWroldRecord_Time_Title_Text", "TestScene_Shoyojikan_Text"},
    {"ResultWroldRecord_MachigaiTime_Title_Text", "TestScene_MachigaiKaisu_Text"},
    {"ResultWroldRecord_TotalTime_Title_Text", "TestScene_Sougokekka_Text"},
    {"ResultWroldRecord_BestTime_Title_Text", "TestScene_Sikokiroku_Text"},
    {"DialogBox_TestSceneExit_Title_Text", "Result_DialogBox_TestSceneExit_Title_Text"},
    {"DialogBox_TestSceneExit_Naiyou_Text", "Result_DialogBox_TestSceneExit_Naiyou_Text"},
    {"DialogBox_TestSceneExit_Button_Text", "Result_DialogBox_TestSceneExit_ExitButton_Text"},
    {"HatuonNumber_Title_Text", "Result_HatuonTitle_Number_Text"},
    {"HatuonQuestion_Title_Text", "Result_HatuonTitle_Shutudai_Text"},
    {"HatuonHatuon1_Title_Text", "Result_HatuonTitle_Hatuon_Text"},
    {"HatuonSelected_Title_Text", "Result_HatuonTitle_Selected_Text"},
    {"HatuonHatuon2_Title_Text", "Result_HatuonTitle_Hatuon_Text"},
    {"WordNumber_Title_Text", "Result_HatuonTitle_Number_Text"},
    {"WordQuestion_Title_Text", "Result_HatuonTitle_Shutudai_Text"},
    {"WordSeikai_Title_Text", "Result_HatuonTitle_Answer_Text"},
    {"WordSelected_Title_Text", "Result_HatuonTitle_Selected_Text"},
    {"UnlockAnimation_TopTitleText", "Result_Unlock_Congratulations_Text"},
    {"UnlockAnimation_Center_TopText", "Level_Text"},
    {"UnLockAnimation_Bottom_Text", "Result_Unlock_Text"},
    {"UnLockAnimation_Button_Text", "Result_Close_Text"},
    {"DialogBox_Movie_Text_Title", "Result_DialogBox_TestSceneExit_Title_Text"},
    {"DialogBox_Movie_Text_Message", "DialogBox_Movie_Text_Message_Text"},
    {"DialogBoxTwoBotton_OK_Button_Text", "DialogBox_Chousensuru_Button_Text"},
    {"DialogBoxTwoBotton_Cancle_Button_Text", "DialogBox_Chousensinai_Button_Text"},
    {"SaiChallenge_Title_Text", "Saichallengechuu_Text"},
};

// The question title: first text, the script name in the accent colour, second text.
void SetQuestionTitle(bool bHiragana, const char* firstId, const char* secondId) {
    const std::string script =
        CTextManeger::GetTextObject(bHiragana ? "Hiragana_Text" : "Katakana_Text");
    // The colour is a tag inside the string, so it applies to the script name and not to the texts
    // on either side.
    SetText("Question_Title_Text", CTextManeger::GetTextObject(firstId) + "<color=#ffd200>" +
                                       script + "</color>" + CTextManeger::GetTextObject(secondId));
    SetText("Footer_Left_Text", script);
}
}  // namespace

void CTestSceneLoadManeger::Start() {
    // The catalogue has to be loaded before the labels below are looked up; one that is already
    // loaded is kept.
    if (!CTextManeger::IsLoaded()) CTextManeger::Start();
    for (const auto& [widget, textId] : kStartLabels) CTextManeger::SetTextObject(widget, textId);
    SetTestPanel();
}

void CTestSceneLoadManeger::SetTestPanel() {
    CTestSceneEventManeger* state = EventManager();
    if (!state) return;
    const ScreenHandOff handOff = ReadHandOff();
    // Any script value but 2 starts a hiragana test, a missing key included.
    state->m_bHiragana = handOff.script.value_or(0) != 2;
    // A missing category becomes 0, for which KanaSetNumber gives -1, so setNihongoList loads
    // nothing. A missing option or level also becomes 0, which matches no test panel and no level
    // panel below.
    state->m_nCategoryNumber = handOff.category.value_or(0);
    state->m_nTestOption = handOff.testOption.value_or(0);
    state->m_nLevel = handOff.level.value_or(0);
    // Reads the script and category just stored, and has to precede CreateQuestionList so that the
    // kana are loaded by then.
    state->setNihongoList();
    // Menu option 3 makes this a time challenge, which also rules out a review in the next step.
    state->m_bIsWordRecord = handOff.menuOption.value_or(0) == 3;
    // A review is always a level-1 listening test, whatever test was handed over before it.
    state->m_bReview = !state->m_bIsWordRecord && handOff.review.value_or(0) == 1;
    if (state->m_bReview) {
        state->m_nTestOption = 1;
        state->m_nLevel = 1;
    }

    // Each branch shows its own test's panels and hides the other test's question panel. With any
    // option but 1 or 2, the panels stay as the scene has them.
    if (state->m_nTestOption == 2) {
        // Level 2 of the word test asks by picture alone: the picture moves to the horizontal
        // centre at its own height, and the question text is scaled away.
        if (state->m_nLevel == 2) {
            if (eng::GameObject* picture = ObjectNamed("WordQuestion_Image"))
                picture->localPosition = {0, picture->localPosition.y, 1};
            ScaleObject("WordQuestion_Text", 0);
        }
        SetQuestionTitle(state->m_bHiragana, "WordQuestion_Text_1", "WordQuestion_Text_2");
        ScaleObject("WordKekka", 1);
        ScaleObject("Word", 1);
        ScaleObject("Pronunciation", 0);
    } else if (state->m_nTestOption == 1) {
        SetQuestionTitle(state->m_bHiragana, "PronunciationQuestion_Text_1",
                         "PronunciationQuestion_Text_2");
        ScaleObject("HatuonKekka", 1);
        ScaleObject("Pronunciation", 1);
        ScaleObject("Word", 0);
    }
    const int level = state->m_nLevel;
    if (level >= 1 && level <= 3) {
        // Exactly one of the three level objects stays visible: level 2 gives Level1 scale 0,
        // Level2 scale 1 and Level3 scale 0 in x and y. A level outside 1-3 changes neither these
        // objects nor the footer.
        for (int l = 1; l <= 3; ++l)
            ScaleObject(("Level" + std::to_string(l)).c_str(),
                        l == level ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 1});
        SetText("Footer_Right_Text",
                state->m_bReview
                    ? CTextManeger::GetTextObject("Review_Button_Text")
                    : CTextManeger::GetTextObject("Level_Text") + std::to_string(level));
    }
    if (CQuestionList* questions = Questions()) {
        if (state->m_bIsWordRecord) {
            questions->CreateQuestionList(CQuestionList::kTimeChallengeQuestionCount);
            // Overwrites the level text set above, so it has to come after it.
            SetText("Footer_Right_Text", CTextManeger::GetTextObject("TestScene_Keikajikan_Text"));
        } else {
            questions->CreateQuestionList(CQuestionList::kNormalQuestionCount);
        }
    }
    // The end of the count-down calls setQuestion, so the question list has to exist before it
    // starts.
    if (auto* counter = ComponentOn<CStartCounterScript>("StartCounter")) counter->CounterStart();
    // Has to follow the review's change of option and level, as the name of the stored best is
    // built from them.
    CheckBestRecord();
}

// Works out the store key of this test's best and keeps it in m_strBestRecordName next to the
// value read. An empty name means that the test has no stored best; the store is then not asked.
void CTestSceneLoadManeger::CheckBestRecord() {
    CTestSceneEventManeger* state = EventManager();
    if (!state) return;
    const int set = state->KanaSetNumber();
    // Without a valid set, the title of the time-challenge result page is left alone.
    if (set >= 0)
        CTextManeger::SetTextObject("ResultWorldRecord_top_Title_Text",
                                    CTestSceneEventManeger::SetTitleId(set));
    const char letter = state->TestLetter();
    auto& store = eng::ProgressStore::Instance();
    if (state->m_bIsWordRecord) {
        state->m_strBestRecordName = letter ? StoreKeys::TimeChallengeBest(set, letter) : "";
        const float stored =
            state->m_strBestRecordName.empty() ? 0 : store.GetFloat(state->m_strBestRecordName, 0);
        // Time-challenge bests are stored as a float in milliseconds; a missing one reads as 0.
        const eng::TimeSpan best = eng::TimeSpan::FromMilliseconds(stored);
        // A best no run can reach (negative or too short, written while the clock was set back)
        // would block every honest record: it counts as none, and the next finished run
        // replaces it.
        const bool possible =
            best >= CTestSceneEventManeger::ShortestTimeChallenge(state->m_nTestOption);
        // Zero only means that no best is stored yet, so it is passed over without a warning. In
        // the listening test, whose limit is 60 s, a stored 45000 is warned about and dropped,
        // while 75000 is kept as 75 s.
        if (stored != 0 && !possible)
            eng::Log::Warn("time-challenge best " + std::to_string(stored) + " ms under \"" +
                           state->m_strBestRecordName + "\" is shorter than any run; read as none");
        // With no usable best, 59 min 59 s stands in, so that the comparison needs no special
        // case: a first run of 90 s is below it and counts as a record.
        state->m_DTTestBestRecordTime =
            possible ? best : eng::TimeSpan::FromMinutes(59) + eng::TimeSpan::FromSeconds(59);
    } else {
        // The pronunciation test has three levels and the word test two. Level 3 of the word test
        // therefore gets an empty name and a best of 0.
        const int maxLevel = letter == StoreKeys::kPronunciationTest ? 3 : 2;
        // A review keeps no best of its own and must not stand in for the level-1 test's.
        const bool levelExists =
            letter && state->m_nLevel >= 1 && state->m_nLevel <= maxLevel && !state->m_bReview;
        state->m_strBestRecordName =
            levelExists ? StoreKeys::TestBestRecord(set, letter, state->m_nLevel) : "";
        state->m_nBestRecord =
            state->m_strBestRecordName.empty() ? 0 : store.GetInt(state->m_strBestRecordName, 0);
    }
}
