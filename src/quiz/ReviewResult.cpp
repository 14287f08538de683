#include "quiz/ReviewResult.h"

#include <string>

#include "content/CTextManeger.h"
#include "platform/widgets/Widgets.h"
#include "quiz/QuizRun.h"
#include "quiz/TestScene.h"

using namespace TestScene;

namespace {
// A review's list makes room for the rates on the right: every column but the number moves
// left, the question and the chosen answer narrower. Rows and headers alike.
struct Column {
    const char* row;     // the row's child, after "HukushuContent" + N
    const char* header;  // its title above the list
    float x, width;      // width 0: the object keeps its own (a voice button)
};
constexpr Column kColumns[] = {
    {"_Question", "HatuonQuestion_Title_Text", -185, 100},
    {"_Sound1", "HatuonHatuon1_Title_Text", -80, 0},
    {"_Selected", "HatuonSelected_Title_Text", 40, 130},
    {"_Sound2", "HatuonHatuon2_Title_Text", 150, 0},
};
constexpr float kHeaderVoiceWidth = 80;
// Dark enough to read on the rows' white and lilac, and apart for every eye: the blue and amber
// of the answers' tick and cross, not green and red.
constexpr eng::Color kImproved{21 / 255.f, 101 / 255.f, 192 / 255.f, 1};  // blue
constexpr eng::Color kWorse{168 / 255.f, 84 / 255.f, 0, 1};               // dark amber
constexpr eng::Color kSame{79 / 255.f, 90 / 255.f, 115 / 255.f, 1};       // slate grey

void Place(const std::string& name, float x, float width) {
    eng::GameObject* o = ObjectNamed(name.c_str());
    if (!o) return;
    o->localPosition.x = x;
    if (width > 0) o->size.x = width;
}
}  // namespace

namespace ReviewResult {

void Show(const IQuizRun& questions) {
    const ReviewRun& review = questions.Review();
    if (!review.Active()) return;
    for (const Column& column : kColumns)
        Place(column.header, column.x, column.width > 0 ? column.width : kHeaderVoiceWidth);
    CTextManeger::SetTextObject("HatuonChange_Title_Text", "Review_Change_Title_Text");
    ScaleObject("HatuonChange_Title_Text", 1);
    std::string improved;
    const auto& asked = questions.Questions();
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::string row = "HukushuContent" + std::to_string(i);
        for (const Column& column : kColumns) Place(row + column.row, column.x, column.width);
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
