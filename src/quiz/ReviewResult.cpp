#include "quiz/ReviewResult.h"

#include <string>

#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"
#include "quiz/CQuestionList.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
// The chosen answer and its voice move left to leave the right of each row to the rates.
constexpr float kSelectedX = 60, kChosenVoiceX = 175;
constexpr eng::Color kImproved{0.18f, 0.55f, 0.34f, 1};  // green
constexpr eng::Color kWorse{0.80f, 0.33f, 0.20f, 1};     // brick red
constexpr eng::Color kSame{0.42f, 0.46f, 0.56f, 1};      // the list's grey

void MoveX(const std::string& name, float x) {
    if (eng::GameObject* o = ObjectNamed(name.c_str())) o->localPosition.x = x;
}
}  // namespace

namespace ReviewResult {

void Show(const CQuestionList& questions) {
    const ReviewRun& review = questions.Review();
    if (!review.Active()) return;
    MoveX("HatuonSelected_Title_Text", kSelectedX);
    MoveX("HatuonHatuon2_Title_Text", kChosenVoiceX);
    CTextManeger::SetTextObject("HatuonChange_Title_Text", "Review_Change_Title_Text");
    ScaleObject("HatuonChange_Title_Text", 1);
    std::string improved;
    const auto& asked = questions.Questions();
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::string row = "HukushuContent" + std::to_string(i);
        MoveX(row + "_Selected", kSelectedX);
        MoveX(row + "_Sound2", kChosenVoiceX);
        const int kana = asked[i].m_nAnswerNumber;
        const ReviewRun::Change change = review.ChangeOf(kana);
        const std::string cell = row + "_Change";
        SetText(cell.c_str(), ReviewRun::ChangeText(change));
        if (auto* text = ComponentOn<eng::Text>(cell.c_str()))
            text->SetColor(change.Improved() ? kImproved : change.Worse() ? kWorse : kSame);
        ScaleObject(cell.c_str(), 1);
        if (change.Improved()) improved += (improved.empty() ? "" : " ") + questions.KanaText(kana);
    }
    SetText("ReviewImproved_Text",
            improved.empty() ? CTextManeger::GetTextObject("Review_NoneImproved_Text")
                             : CTextManeger::GetTextObject("Review_Improved_Text") + improved);
    ScaleObject("ReviewImproved_Text", 1);
}

}  // namespace ReviewResult
