// What every test binary sets up once, as the app does when it starts: the widget classes
// known by name (layouts built in tests find their Text, Image and collider components), and
// the objects the wallet and the advertising manager call on the screens, which each screen
// binds when it registers.
#include <gtest/gtest.h>

#include "cards/RegisterCards.h"
#include "handwriting/RegisterHandwriting.h"
#include "menu/RegisterMainMenu.h"
#include "platform/widgets/Widgets.h"
#include "quiz/RegisterQuiz.h"

namespace {

class TestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::RegisterWidgetComponents();
        RegisterHandwritingComponents();
        RegisterCardsComponents();
        RegisterMainMenuComponents();
        RegisterQuizComponents();
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace
