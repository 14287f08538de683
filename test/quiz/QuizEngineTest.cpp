// The quiz engine's questions over many seeded runs, its answers and scoring rules, and the
// time texts of the time challenge.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/KanaSets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "quiz/CQuestionList.h"
#include "quiz/CQuestionStructure.h"
#include "quiz/CQuestionWordListButtonScript.h"
#include "quiz/CResultManeger.h"
#include "quiz/TimeTexts.h"

namespace {

// Checks the quiz code through its public calls, without a window or any screen. The generation
// tests seed the shared random source, call the generator many times and judge both each run on
// its own (no repeats, valid candidates) and the tallies over all runs (even spread). The other
// tests walk tables of inputs with their expected results: refused requests, chosen positions,
// button names, coins, grade pictures and time texts. Tests that provoke refusals silence the
// process-wide log and must switch it back on before they end.
struct TestKind {
    int type, level, questions;
};
// Every test the menu can start: listening levels 1-3, word levels 1-2, both time challenges.
constexpr TestKind kKinds[] = {{1, 1, 10}, {1, 2, 10}, {1, 3, 10}, {2, 1, 10},
                               {2, 2, 10}, {1, 3, 20}, {2, 2, 20}};

// Seeded once for all sets and kinds, so adding or reordering either shifts the random draws of
// those that follow. The hard rules are asserted on every question, while the spread of positions
// is judged only after all runs of one kind.
TEST(QuizEngineTest, GeneratedRunsNeverRepeatAnAnswerAndOfferItAmongDistinctCandidates) {
    constexpr int kRuns = 10000;
    eng::Random::Seed(20260105);
    for (int set = 0; set < kKanaSetCount; ++set) {
        const int kana = KanaSetSize(set);
        for (const TestKind& kind : kKinds) {
            SCOPED_TRACE("set " + std::to_string(set) + ", test " + std::to_string(kind.type) +
                         ", level " + std::to_string(kind.level) + ", " +
                         std::to_string(kind.questions) + " questions");
            // The answer takes one button beside its distractors, so level 3, with nine choices,
            // has eight distractors.
            const int choices = CQuestionList::DistractorCount(kind.level) + 1;
            std::vector<long> answerAt(static_cast<std::size_t>(choices), 0);
            std::vector<CQuestionStructure> run;
            for (int r = 0; r < kRuns; ++r) {
                // The same vector is passed in for every run, so the size check below also proves
                // that earlier questions are replaced and not added to.
                ASSERT_TRUE(CQuestionList::GenerateQuestions(kind.type, kind.level, kana,
                                                             kind.questions, run));
                ASSERT_EQ(static_cast<int>(run.size()), kind.questions);
                // Made afresh for each run: a kana may return in a later run but not within the
                // same one.
                std::set<int> answers;
                for (const CQuestionStructure& q : run) {
                    ASSERT_TRUE(answers.insert(q.m_nAnswerNumber).second) << "answer asked twice";
                    ASSERT_EQ(q.m_nQuestionType, kind.type);
                    ASSERT_EQ(static_cast<int>(q.m_nWordArrayList.size()), choices);
                    // The set does two jobs: it drops duplicates, so its size shows whether the
                    // candidates differ, and it sorts them, so its first and last entries bound
                    // them all to 0 up to kana - 1.
                    const std::set<int> distinct(q.m_nWordArrayList.begin(),
                                                 q.m_nWordArrayList.end());
                    ASSERT_EQ(static_cast<int>(distinct.size()), choices);
                    ASSERT_GE(*distinct.begin(), 0);
                    ASSERT_LT(*distinct.rbegin(), kana);
                    const auto at = std::find(q.m_nWordArrayList.begin(), q.m_nWordArrayList.end(),
                                              q.m_nAnswerNumber);
                    // Must come before the tally: an answer that was not found would give an index
                    // one past the last counter.
                    ASSERT_NE(at, q.m_nWordArrayList.end());
                    ++answerAt[static_cast<std::size_t>(at - q.m_nWordArrayList.begin())];
                    ASSERT_EQ(q.m_nSelectWordListButtonNumber, CQuestionStructure::kUnanswered);
                }
            }
            // The answer sits on every button equally often, within 4 %.
            const double expected = static_cast<double>(kRuns) * kind.questions / choices;
            // With two choices and ten questions, 10000 runs give 100000 answers and 50000
            // expected per button, so 48000 to 52000 passes.
            for (int p = 0; p < choices; ++p)
                EXPECT_NEAR(answerAt[static_cast<std::size_t>(p)] / expected, 1.0, 0.04)
                    << "button position " << p;
        }
    }
}

TEST(QuizEngineTest, EveryKanaOfTheSetIsAskedAlike) {
    // Answers are drawn from the whole set: over many runs each kana is asked about as often.
    eng::Random::Seed(7);
    const int kana = KanaSetSize(1);
    std::vector<long> asked(static_cast<std::size_t>(kana), 0);
    std::vector<CQuestionStructure> run;
    constexpr int kRuns = 20000;
    for (int r = 0; r < kRuns; ++r) {
        ASSERT_TRUE(CQuestionList::GenerateQuestions(1, 2, kana, 10, run));
        for (const CQuestionStructure& q : run)
            ++asked[static_cast<std::size_t>(q.m_nAnswerNumber)];
    }
    // The factor 10.0 matches the ten questions asked for above and keeps the division in floating
    // point. A set of 50 kana would expect 4000 each and accept 3800 to 4200.
    const double expected = kRuns * 10.0 / kana;
    for (int i = 0; i < kana; ++i)
        EXPECT_NEAR(asked[static_cast<std::size_t>(i)] / expected, 1.0, 0.05);
}

TEST(QuizEngineTest, ASetTooSmallGivesNoQuestionsInsteadOfDrawingForEver) {
    eng::Log::SetQuiet(true);
    struct Case {
        int kana, level, questions;
        bool possible;
    };
    // A request needs at least as many kana as the larger of its question count and its choices
    // per question. Nine kana at level 3 just pass, with every question offering the whole set.
    const Case cases[] = {
        {0, 1, 10, false},                    // no set loaded
        {9, 1, 10, false},                    // fewer kana than questions
        {10, 1, 10, true},                    // just enough: every kana asked once
        {20, 3, 20, true},                    // twenty questions of nine choices from twenty kana
        {8, 3, 5, false},                     // fewer kana than the nine choices of level 3
        {9, 3, 5, true},   {1, 0, 1, false},  // no second choice for an unknown level's two buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kana) + " kana, level " + std::to_string(c.level) + ", " +
                     std::to_string(c.questions) + " questions");
        // Cleared for each case, so that a line found afterwards was logged by this refusal and
        // not by the one before.
        eng::Log::ClearRecent();
        // Starts with three stale questions, so a refused call passes only if it empties the
        // vector.
        std::vector<CQuestionStructure> run(3);
        EXPECT_EQ(CQuestionList::GenerateQuestions(1, c.level, c.kana, c.questions, run),
                  c.possible);
        EXPECT_EQ(static_cast<int>(run.size()), c.possible ? c.questions : 0);
        if (!c.possible) {
            EXPECT_FALSE(eng::Log::Recent().empty());
        }
    }
    eng::Log::SetQuiet(false);
}

// A review asks exactly the kana it chose, each once, in an order that is not its weakest-first
// choice; answers the set cannot hold give no questions.
TEST(QuizEngineTest, AReviewAsksEachChosenKanaOnceInShuffledOrder) {
    eng::Random::Seed(11);
    const std::vector<int> chosen = {7, 2, 9, 0};
    std::vector<long> firstAsked(10, 0);
    std::vector<CQuestionStructure> run;
    for (int r = 0; r < 4000; ++r) {
        // ASSERT leaves the test at once, so these checks run before the log is silenced; the part
        // after that uses only EXPECT and is sure to reach the line that restores it.
        ASSERT_TRUE(CQuestionList::GenerateQuestionsFor(1, 1, 10, chosen, run));
        std::vector<int> asked;
        for (const CQuestionStructure& q : run) {
            asked.push_back(q.m_nAnswerNumber);
            ASSERT_EQ(q.m_nWordArrayList.size(), 2u);
            ASSERT_NE(q.AnswerPosition(), -1);
        }
        // Counted before the sort below, which destroys the asked order.
        ++firstAsked[static_cast<std::size_t>(asked.front())];
        std::sort(asked.begin(), asked.end());
        ASSERT_EQ(asked, (std::vector<int>{0, 2, 7, 9}));
    }
    // 4000 runs over four chosen kana make 1000 first places each, with 880 to 1120 accepted. An
    // unshuffled run would give 7 all 4000.
    for (int kana : chosen) EXPECT_NEAR(firstAsked[static_cast<std::size_t>(kana)], 1000, 120);

    eng::Log::SetQuiet(true);
    struct Case {
        const char* what;
        int kana, level;
        std::vector<int> answers;
    };
    const Case refused[] = {
        {"an answer past the set", 10, 1, {3, 10}},
        {"a negative answer", 10, 1, {-1}},
        {"a set too small for the level's nine choices", 8, 3, {1, 2}},
    };
    for (const Case& c : refused) {
        std::vector<CQuestionStructure> questions(2);
        EXPECT_FALSE(CQuestionList::GenerateQuestionsFor(1, c.level, c.kana, c.answers, questions))
            << c.what;
        EXPECT_TRUE(questions.empty()) << c.what;
    }
    eng::Log::SetQuiet(false);
}

TEST(QuizEngineTest, AnAnswerCountsOnlyWhenItsPositionHoldsTheAnswer) {
    CQuestionStructure q;
    q.setAnswerNumber(4);
    EXPECT_TRUE(q.ChuhukuCheckAndAdd(7));
    EXPECT_TRUE(q.ChuhukuCheckAndAdd(4));
    EXPECT_FALSE(q.ChuhukuCheckAndAdd(7));
    // The refused second 7 leaves no trace, so the answer 4 stays at position 1, the only right
    // choice below.
    EXPECT_EQ(q.m_nWordArrayList, (std::vector<int>{7, 4}));
    const std::pair<int, bool> choices[] = {
        {CQuestionStructure::kUnanswered, false},  // timed out
        {0, false},
        {1, true},
        {2, false},  // a button of a bigger level: no candidate there
        {8, false},
    };
    for (auto [position, right] : choices) {
        q.setSelectWordListButtonNumber(position);
        EXPECT_EQ(q.CheckAnswer(), right) << "position " << position;
    }
}

TEST(QuizEngineTest, AnswerButtonsChooseTheirPositionByName) {
    // Numbers run on across the levels: 1-2, 3-6 and 7-15. The position is the number less the
    // first of its level, so Level3_Button9 gives 15 - 7 = 8. An unknown name gives number 0 but
    // position -1, because 0 is a real position.
    const std::tuple<const char*, int, int> buttons[] = {
        {"Level1_Button1", 1, 0},      {"Level1_Button2", 2, 1},   {"Level2_Button1", 3, 0},
        {"Level2_Button4", 6, 3},      {"Level3_Button1", 7, 0},   {"Level3_Button9", 15, 8},
        {"Level1_Button3", 0, -1},     {"Level3_Button10", 0, -1}, {"Level2_Button", 0, -1},
        {"ResultModoruButton", 0, -1},
    };
    for (auto [name, number, position] : buttons) {
        EXPECT_EQ(CQuestionWordListButtonScript::ButtonNumber(name), number) << name;
        EXPECT_EQ(CQuestionWordListButtonScript::AnswerPosition(name), position) << name;
    }
}

TEST(QuizEngineTest, ResultCoinsAndGradesFollowThePoints) {
    // Each mistake costs two coins from the level's base: level 2 with three mistakes gives 180 -
    // 6 = 174.
    const std::tuple<int, int, int> coins[] = {
        {1, 0, 160}, {1, 10, 140}, {2, 3, 174},
        {3, 0, 200}, {3, 10, 180}, {0, 10, 0},  // a level without a base takes nothing away
        {4, 1, 0},
    };
    for (auto [level, mistakes, expected] : coins)
        EXPECT_EQ(CResultManeger::CoinReward(level, mistakes), expected)
            << "level " << level << ", " << mistakes << " mistakes";
    const std::pair<int, const char*> grades[] = {
        {100, "Object/yokudekimashita_90"}, {90, "Object/yokudekimashita_90"},
        {80, "Object/yokudekimashita_80"},  {70, "Object/yokudekimashita_70"},
        {60, "Object/yokudekimashita_60"},  {0, "Object/yokudekimashita_60"},
    };
    // Compares the characters of the two names, not their addresses.
    for (auto [points, picture] : grades)
        EXPECT_STREQ(CResultManeger::GradePicture(points), picture) << points << " points";
}

TEST(QuizEngineTest, TimesReadInThreeForms) {
    using eng::TimeSpan;
    // 62045 ms in all, which splits into 1 minute, 2 seconds and 45 ms; the last part is padded to
    // three digits.
    const TimeSpan t = TimeSpan::FromMinutes(1) + TimeSpan::FromMilliseconds(2045);
    EXPECT_EQ(TimeTexts::PageForm(t), "01 : 02 : 045");
    EXPECT_EQ(TimeTexts::PopupForm(t), "01:02:045");
    EXPECT_EQ(TimeTexts::PageForm(TimeSpan::FromMilliseconds(65042)), "01 : 05 : 042");
    EXPECT_EQ(TimeTexts::PenaltyForm(TimeSpan::FromSeconds(15)), "00 : 15 : 000");
    // Seconds past 59 carry into the minutes: 75 s reads as 1 minute 15.
    EXPECT_EQ(TimeTexts::PenaltyForm(TimeSpan::FromSeconds(75)), "01 : 15 : 000");
}

}  // namespace
