#pragma once
#include <vector>

// One question of a test run: the kana to find, the kana offered on the answer buttons (in
// button order) and the position the user chose.
class CQuestionStructure {
  public:
    static constexpr int kUnanswered = -1;

    // Appends NWORDNUMBER to the candidates unless it is already one; true when appended.
    bool ChuhukuCheckAndAdd(int nWordNumber);
    // Whether the chosen candidate is the answer (an unanswered question is not).
    bool CheckAnswer() const;
    void setSelectWordListButtonNumber(int nNumber) { m_nSelectWordListButtonNumber = nNumber; }
    void setAnswerNumber(int nNumber) { m_nAnswerNumber = nNumber; }
    void setQuestionType(int nType) { m_nQuestionType = nType; }
    // Shuffles the candidates in place with the app's random generator.
    void Shuffle();
    // The chosen candidate's kana index, or -1 while unanswered.
    int SelectedWordNumber() const;
    // The position of the answer among the candidates (the number of candidates if it is none).
    int AnswerPosition() const;

    int m_nQuestionType = 0;
    int m_nAnswerNumber = 0;
    int m_nSelectWordListButtonNumber = kUnanswered;
    std::vector<int> m_nWordArrayList;
};
