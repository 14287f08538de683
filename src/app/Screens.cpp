#include "app/Screens.h"

#include "app/DemoScene.h"
#include "cards/RegisterCards.h"
#include "handwriting/RegisterHandwriting.h"
#include "quiz/RegisterQuiz.h"

namespace {

constexpr ScreenModule kScreens[] = {
    {"DemoScene", &RegisterDemoComponents},
    {"WritePracticeScene", &RegisterHandwritingComponents},
    {"TestScene", &RegisterQuizComponents},
    {"PicturePracticeScene", &RegisterCardsComponents},
};

// Until the main menu exists, the demo screen stands in for it (leaving practice returns
// there).
constexpr ScreenStandIn kStandIns[] = {
    {"MainMenuScene", "DemoScene"},
};

}  // namespace

std::span<const ScreenModule> Screens() {
    return kScreens;
}

std::span<const ScreenStandIn> ScreenStandIns() {
    return kStandIns;
}
