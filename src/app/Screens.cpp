/*
 * Holds the table that ties each scene name to the function registering its components, and hands
 * it out for start-up to walk in row order.
 */
#include "app/Screens.h"

#include "cards/RegisterCards.h"
#include "handwriting/RegisterHandwriting.h"
#include "menu/RegisterMainMenu.h"
#include "quiz/RegisterQuiz.h"
#include "title/RegisterTitle.h"

namespace {

constexpr ScreenModule kScreens[] = {
    {"LoginScene", &RegisterTitleComponents},
    {"WritePracticeScene", &RegisterHandwritingComponents},
    {"TestScene", &RegisterQuizComponents},
    {"PicturePracticeScene", &RegisterCardsComponents},
    {"MainMenuScene", &RegisterMainMenuComponents},
};

}  // namespace

// The view points at a static array, so it stays valid for the whole run.
std::span<const ScreenModule> Screens() {
    return kScreens;
}

std::span<const ScreenStandIn> ScreenStandIns() {
    return {};
}
