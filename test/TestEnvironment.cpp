// What every test binary sets up once, as the app does when it starts: the widget classes
// known by name (layouts built in tests find their Text, Image and collider components), and
// the objects the wallet and the advertising manager call on the practice-side screens, bound
// the way each screen binds them when it registers.
#include <gtest/gtest.h>

#include "ads/RewardVideoHooks.h"
#include "cards/RegisterCards.h"
#include "content/CCoinAnimationReceiver.h"
#include "handwriting/RegisterHandwriting.h"
#include "platform/engine/ScreenHooks.h"
#include "platform/widgets/Widgets.h"

namespace {

class TestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::RegisterWidgetComponents();
        RegisterHandwritingComponents();
        RegisterCardsComponents();
        // The menu will bind its own as the other screens do.
        eng::ScreenHooks::Bind<CCoinAnimationReceiver>("MainMenuScene",
                                                       "MainMenuSceneEventManeger");
        eng::ScreenHooks::Bind<IRewardVideoScreenState>("MainMenuScene",
                                                        "MainMenuSceneEventManeger");
        eng::ScreenHooks::Bind<IRewardVideoOffer>("MainMenuScene", "CLoadManeger");
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace
