#include "quiz/CQuestionStructure.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Random.h"

bool CQuestionStructure::ChuhukuCheckAndAdd(int nWordNumber) {
    if (std::find(m_nWordArrayList.begin(), m_nWordArrayList.end(), nWordNumber) !=
        m_nWordArrayList.end())
        return false;
    m_nWordArrayList.push_back(nWordNumber);
    return true;
}

int CQuestionStructure::SelectedWordNumber() const {
    const int chosen = m_nSelectWordListButtonNumber;
    if (chosen < 0 || chosen >= static_cast<int>(m_nWordArrayList.size())) return kUnanswered;
    return m_nWordArrayList[static_cast<std::size_t>(chosen)];
}

int CQuestionStructure::AnswerPosition() const {
    int position = 0;
    while (position < static_cast<int>(m_nWordArrayList.size()) &&
           m_nWordArrayList[static_cast<std::size_t>(position)] != m_nAnswerNumber)
        ++position;
    return position;
}

bool CQuestionStructure::CheckAnswer() const {
    // A position beyond the candidates (a button the level does not have) is no answer.
    const int chosen = SelectedWordNumber();
    return chosen != kUnanswered && chosen == m_nAnswerNumber;
}

void CQuestionStructure::Shuffle() {
    // Entry i swaps with one drawn from [i, n): every order is equally likely.
    const int n = static_cast<int>(m_nWordArrayList.size());
    for (int i = 0; i < n; ++i) {
        const int j = eng::Random::Range(i, n);
        std::swap(m_nWordArrayList[static_cast<std::size_t>(i)],
                  m_nWordArrayList[static_cast<std::size_t>(j)]);
    }
}
